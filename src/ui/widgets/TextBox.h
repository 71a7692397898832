#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace engine {
class InputField;
class SceneObject;
}  // namespace engine

namespace Tavo {

class MenuScreen;
class MobileTextInput;

// A text field that edits through a MobileTextInput on the same object or through the toolkit's input
// field, whichever the object carries.
class TextBox : public engine::Behaviour {
public:
    static constexpr float kSelectDelay = 0.1f;  // real seconds before the input field takes the keys

    void SetHolder(engine::SceneObject* holder);
    // Null when the object carries neither.
    std::optional<std::string> Text();
    void SetText(const std::string& text);
    void Open();
    void Close();
    MenuScreen* GetScreenMenu();

private:
    void Lookup();

    bool looked_ = false;
    engine::Ref<MobileTextInput> mobileTextBox;
    engine::Ref<engine::InputField> inputField;
};

}  // namespace Tavo
