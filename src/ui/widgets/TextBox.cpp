#include "src/ui/widgets/TextBox.h"

#include "src/ui/widgets/MobileTextInput.h"
#include "src/ui/widgets/UITween.h"

#include "engine/ui/widgets/InputField.h"

namespace Tavo {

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
        engine::Ref<engine::InputField> field = inputField;
        UITween::CallDelayed(kSelectDelay, [field] {
            if (field) field->ActivateInputField();
        });
    }
}

void TextBox::Close() {
    Lookup();
    if (mobileTextBox) mobileTextBox->Close();
}

MenuScreen* TextBox::GetScreenMenu() {
    Lookup();
    return mobileTextBox.Get();
}

}  // namespace Tavo
