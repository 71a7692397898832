#include "src/ui/menus/OptionsMenu.h"

#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/layout/PanelScreenFit.h"
#include "src/ui/layout/SizesItself.h"
#include "src/ui/menus/ButtonBuilder.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/templates/CloneObject.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace Tavo {

ScreenFactory OptionsMenu::CreateDelegate(CloseMode escape, CancelButtonMode cancelButton,
                                          std::function<void()> onOpenAction,
                                          std::function<void()> onCloseAction,
                                          std::vector<MenuElement> elements) {
    engine::Ref<OptionsMenu> self(this);
    return [self, escape, cancelButton, onOpenAction, onCloseAction, elements]() -> Screen* {
        OptionsMenu* menu = self.Get();
        if (!menu) return nullptr;
        if (engine::RectTransform* pattern = menu->holderTemplate.Get()) {
            engine::Transform* parent =
                menu->contentHolder ? menu->contentHolder->sceneObject()->transform() : nullptr;
            engine::SceneObject* copy = engine::CloneObject(*pattern->sceneObject(), parent);
            menu->content = copy ? engine::RectTransform::Of(*copy) : nullptr;
            if (copy) copy->SetActive(true);
        }
        if (engine::RectTransform* built = menu->content.Get()) {
            for (const MenuElement& element : elements)
                if (element) element(built->sceneObject());
            // A list of buttons fills its frame: dragging one of them scrolls the list too (a drag is no
            // click).
            if (ScrollElement* scroll = menu->scroll.Get()) {
                for (Button* button : built->sceneObject()->GetComponentsInChildren<Button>(true))
                    scroll->RegisterScrolling(button);
                scroll->holding = 0;  // presses of the last content's buttons ended with it
                scroll->ResetPosition();
            }
        }
        menu->onOpen = onOpenAction;
        menu->onClose = onCloseAction;
        menu->escapeMode = escape;
        if (Button* button = menu->closeButton.Get())
            button->sceneObject()->SetActive(cancelButton != CancelButtonMode::None);
        if (TextAdapter* label = menu->closeButtonText.Get()) {
            Tavo_Translation& texts = TranslationState::current();
            label->SetText(cancelButton == CancelButtonMode::Cancel  ? std::string(texts.Cancel())
                           : cancelButton == CancelButtonMode::Close ? std::string(texts.Close())
                                                                     : std::string());
        }
        return menu;
    };
}

void OptionsMenu::OnOpen() {
    if (auto* h = holder.Get()) h->sceneObject()->SetActive(true);
    // The new content's size syncs would give their buttons a common size only at their start, the next
    // frame, after the frame around them measured the buttons: its paired rows would show cut at the sides
    // for a frame. They size their buttons now, once the content is shown.
    if (engine::RectTransform* built = content.Get()) SizesItself::SizeAllNow(*built->sceneObject(), sizedNow_);
    if (onOpen) onOpen();
    // After the open action, which may change the content.
    FitPanelToScreen();
}

void OptionsMenu::LateUpdate() {
    engine::RectTransform* built = content.Get();
    if (!built || !holder || !holder->sceneObject()->activeInHierarchy() || ScreenSize() == fittedTo_) return;
    // Labels take their share of the screen at the panel's full size, as when the menu opens.
    if (engine::Transform* panel = Panel()) panel->SetLocalScale({1, 1, 1});
    ButtonBuilder::RefitLabels(*built->sceneObject());
    SizesItself::SizeAllNow(*built->sceneObject(), sizedNow_);
    FitPanelToScreen();
}

engine::Transform* OptionsMenu::Panel() const {
    engine::RectTransform* holderRect = contentHolder ? engine::RectTransform::Of(contentHolder->transform()) : nullptr;
    engine::Transform* frame = holderRect ? holderRect->transform()->parent() : nullptr;
    return frame ? frame->parent() : nullptr;
}

engine::Vector2 OptionsMenu::ScreenSize() const {
    const engine::RectTransform* screen = engine::RectTransform::Of(transform());
    return screen ? engine::Vector2{screen->rect().width, screen->rect().height} : engine::Vector2{};
}

// Paired rows make a panel wider than a narrow phone's screen.
void OptionsMenu::FitPanelToScreen() {
    engine::Transform* panel = Panel();
    engine::RectTransform* panelRect = panel ? engine::RectTransform::Of(panel) : nullptr;
    const engine::RectTransform* screen = engine::RectTransform::Of(transform());
    if (!panelRect || !screen) return;
    fittedTo_ = ScreenSize();
    PanelScreenFit::ScaleIntoScreen(*panelRect, *screen);
}

void OptionsMenu::OnClose() {
    // Hidden at once: the destroy waits for the frame's end, and a menu opened over this one in the same
    // frame would otherwise be measured and drawn together with it.
    if (engine::RectTransform* built = content.Get()) {
        built->sceneObject()->SetActive(false);
        engine::Destroy(built->sceneObject());
    }
    content = nullptr;
    if (auto* h = holder.Get()) h->sceneObject()->SetActive(false);
    if (std::function<void()> action = onClose) action();
}

}  // namespace Tavo
