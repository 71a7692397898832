#include "src/ui/menus/KeybindingElement.h"

#include "src/input/BasicMenu.h"
#include "src/input/ScreenManager.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/widgets/ButtonPC.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UI.h"

#include <string>
#include <utility>

namespace Tavo {

using engine::Input;
using engine::KeyCode;

void KeybindingElement::Initialize(engine::SceneObject* holder, Key* key, const Key& defaultKey,
                                   std::function<void()> onChange) {
    holder_ = holder;
    key_ = key;
    default_ = defaultKey;
    onChange_ = std::move(onChange);
    ShowKey();
    // Initialized again (a reused row) it still opens once per click.
    if (!subscribed_ && button) {
        button->onClick += engine::Handler<>::Bind(this, &KeybindingElement::OpenCapture);
        subscribed_ = true;
    }
}

void KeybindingElement::OpenCapture() {
    ScreenManager* screens = ScreenManager::main.Get();
    if (!screens) return;
    engine::Ref<KeybindingElement> self(this);
    screens->OpenScreen([self]() -> Screen* { return self.Get(); });
}

engine::SceneObject* KeybindingElement::Holder() const {
    if (engine::SceneObject* holder = holder_.Get()) return holder;
    // Rows built before the menu registry was created had no holder to take.
    BasicMenu* settings = Menu::settings.Get();
    return settings ? settings->menuHolder.Get() : nullptr;
}

void KeybindingElement::OnOpen() {
    SetText("-");
    if (engine::SceneObject* holder = Holder()) holder->SetActive(true);
}

void KeybindingElement::OnClose() {
    if (engine::SceneObject* holder = Holder()) holder->SetActive(false);
}

void KeybindingElement::ProcessInput() {
    const bool controlUp = Input::GetKeyUp(KeyCode::LeftControl);
    if (!Input::anyKeyDown() && !controlUp) return;

    // Control alone is bound on its release: held, it may still become Ctrl + another key.
    KeyCode taken = KeyCode::None;
    bool found = false;
    for (KeyCode code : engine::AllKeyCodes()) {
        if (controlUp || (code != KeyCode::LeftControl && Input::GetKeyDown(code))) {
            taken = code;
            found = true;
            break;
        }
    }
    if (!found) return;
    // Escape and the two main mouse buttons keep their own jobs; capture goes on.
    if (taken == KeyCode::Escape || taken == KeyCode::MouseLeft || taken == KeyCode::MouseRight) return;
    if (!key_) return;

    key_->ctrl = Input::GetKey(KeyCode::LeftControl);
    key_->key = controlUp ? KeyCode::LeftControl : taken;
    engine::Ref<KeybindingElement> self(this);
    if (onChange_) onChange_();
    if (!self) return;
    ShowKey();
    if (ScreenManager* screens = ScreenManager::main.Get()) screens->CloseCurrent();
}

void KeybindingElement::ResetToDefault() {
    if (!key_) return;
    key_->key = default_.key;
    key_->ctrl = default_.ctrl;
    if (onChange_) onChange_();
    ShowKey();
}

void KeybindingElement::ShowKey() {
    if (key_) SetText(key_->Text());
}

void KeybindingElement::SetText(const std::string& value) {
    engine::TextLabel* label = text.Get();
    if (!label || label->text() == value) return;
    label->SetText(value);
    // The button fits its text, and the row places its buttons by their sizes: the button first, then the
    // row, or the row would place it by its old width.
    auto* own = engine::RectTransform::Of(transform());
    if (!own || !sceneObject()->activeInHierarchy()) return;
    engine::UI::RebuildLayoutNow(own);
    if (engine::Transform* parent = transform()->parent())
        engine::UI::RebuildLayoutNow(engine::RectTransform::Of(parent));
}

}  // namespace Tavo
