#pragma once
#include "src/input/MenuScreen.h"

#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class SceneObject;
}

namespace Tavo {

// A plain menu that shows one holder object while open.
class BasicMenu : public MenuScreen {
public:
    engine::Ref<engine::SceneObject> menuHolder;
    bool closeAnyway = false;  // Close hides the holder even when the menu is not current
    // The scene's check on leaving: true keeps the menu open, by any way out (the check tells the player why).
    std::function<bool()> refuseClose;

    CloseMode GetCloseMode() const override { return CloseMode::Current; }
    void OnOpen() override;
    void OnClose() override;
    void Close() override;
};

}  // namespace Tavo
