#pragma once
#include "src/input/MenuScreen.h"
#include "src/ui/menus/CancelButtonMode.h"
#include "src/ui/menus/MenuElement.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <vector>

namespace engine {
class RectTransform;
class Transform;
}

namespace Tavo {

class Button;
class SizesItself;
class ScrollElement;
class TextAdapter;

// The generic popup built from element functions. Its content is rebuilt from them each time it becomes
// current and destroyed each time it stops being current.
class OptionsMenu : public MenuScreen {
public:
    // Template fields.
    engine::Ref<engine::RectTransform> holder;
    engine::Ref<Button> closeButton;
    engine::Ref<TextAdapter> closeButtonText;
    engine::Ref<engine::RectTransform> holderTemplate;
    engine::Ref<engine::RectTransform> contentHolder;
    // Scrolls the content when it is taller than the room on the screen; may be absent.
    engine::Ref<ScrollElement> scroll;

    engine::Ref<engine::RectTransform> content;
    std::function<void()> onOpen;
    std::function<void()> onClose;
    CloseMode escapeMode = CloseMode::Current;

    ScreenFactory CreateDelegate(CloseMode escape, CancelButtonMode cancelButton,
                                 std::function<void()> onOpenAction, std::function<void()> onCloseAction,
                                 std::vector<MenuElement> elements);

    void OnOpen() override;
    void OnClose() override;
    CloseMode GetCloseMode() const override { return escapeMode; }
    // A window resized or a phone turned under the open menu: its labels and panel fit the new screen.
    void LateUpdate() override;

private:
    void FitPanelToScreen();
    engine::Transform* Panel() const;  // the frame's parent: scaled as a whole on a narrow screen
    engine::Vector2 ScreenSize() const;

    engine::Vector2 fittedTo_;  // the screen's size the open content was last fitted to

    std::vector<SizesItself*> sizedNow_;  // kept between openings: no new list each time
};

}  // namespace Tavo
