/*
 * Forwards text and opening to the MobileTextInput, the input field or both, found once on first
 * use. Reads prefer the MobileTextInput, while SetText and Open reach each one present. Opening
 * the input field is delayed through a routine, but the MobileTextInput opens immediately.
 */
#include "src/ui/widgets/TextBox.h"

#include "src/ui/widgets/MobileTextInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineWaits.h"
#include "engine/ui/widgets/InputField.h"

namespace Tavo {

namespace {

engine::Routine Select(engine::Ref<engine::InputField> field) {
    co_await engine::RealSeconds{TextBox::kSelectDelay};
    // The field is tested only after the wait, since it may have been destroyed in the meantime.
    if (field) field->ActivateInputField();
}

}  // namespace

void TextBox::Lookup() {
    if (looked_) return;
    looked_ = true;
    mobileTextBox = GetComponent<MobileTextInput>();
    inputField = GetComponent<engine::InputField>();
}

void TextBox::SetHolder(engine::SceneObject* holder) {
    Lookup();
    if (mobileTextBox) mobileTextBox->holder = holder;
}

std::optional<std::string> TextBox::Text() {
    Lookup();
    if (mobileTextBox) return mobileTextBox->Text();
    if (inputField) return inputField->text();
    return std::nullopt;
}

void TextBox::SetText(const std::string& text) {
    Lookup();
    if (mobileTextBox) mobileTextBox->SetText(text);
    if (inputField) inputField->SetText(text);
}

void TextBox::Open() {
    Lookup();
    if (mobileTextBox) mobileTextBox->Open();
    if (inputField) {
        // Real time: the prompts that open a text box pause the game first, and game time would never
        // get there.
        if (engine::Engine* engine = engine::Engine::main()) engine->routines().Start(Select(inputField));
    }
}

// Acts on the MobileTextInput alone; an input field is left as it is.
void TextBox::Close() {
    Lookup();
    if (mobileTextBox) mobileTextBox->Close();
}

MenuScreen* TextBox::GetScreenMenu() {
    Lookup();
    // The MobileTextInput is itself the menu screen, and the result is null when the object has
    // none.
    return mobileTextBox.Get();
}

}  // namespace Tavo
