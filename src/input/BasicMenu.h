#pragma once
#include "src/input/MenuScreen.h"

#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class SceneObject;
}

namespace Tavo {

class ScrollElement;

// A plain menu that shows one holder object while open.
class BasicMenu : public MenuScreen {
public:
    engine::Ref<engine::SceneObject> menuHolder;
    bool closeAnyway = false;  // Close hides the holder even when the menu is not current
    // Optional: a list that starts at its top each time the menu is opened, yet keeps its place when the
    // menu comes back from a screen opened over it (a key capture, the language list).
    engine::Ref<ScrollElement> scroll;
    // The scene's check on leaving: true keeps the menu open, by any way out (the check tells the player why).
    std::function<bool()> refuseClose;

    CloseMode GetCloseMode() const override { return CloseMode::Current; }
    void Open() override;
    void OnOpen() override;
    void OnClose() override;
    void Close() override;
};

}  // namespace Tavo
