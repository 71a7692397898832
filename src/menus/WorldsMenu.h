#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tavo {

class BasicMenu;

// The home screen's list of the player's worlds, in the worlds folder's display order.
class WorldsMenu : public engine::Behaviour {
public:
    // Copies the worlds menu and the world creation dialog under `parent` (the home screen's safe area)
    // and returns the screen that Play opens; null when the templates are missing (logged).
    static BasicMenu* AddToHome(engine::Transform& parent);
};

}  // namespace Tavo
