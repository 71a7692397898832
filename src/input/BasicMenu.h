#pragma once
#include "src/input/MenuScreen.h"

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tavo {

// A plain menu that shows one holder object while open.
class BasicMenu : public MenuScreen {
public:
    engine::Ref<engine::SceneObject> menuHolder;
    bool closeAnyway = false;  // Close hides the holder even when the menu is not current

    CloseMode GetCloseMode() const override { return CloseMode::Current; }
    void OnOpen() override;
    void OnClose() override;
    void Close() override;
};

}  // namespace Tavo
