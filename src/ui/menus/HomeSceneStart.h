#pragma once
#include "engine/core/Behaviour.h"

namespace Tavo {

// Sets up the player's language when the home scene starts, which asks for one on the very first start.
// Stands in for the home menu's own start-up until that menu exists.
class HomeSceneStart : public engine::Behaviour {
protected:
    void OnStart() override;
};

}  // namespace Tavo
