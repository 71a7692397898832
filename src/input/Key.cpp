/*
 * Answers whether a binding is pressed, held or released from the engine's input, and names keys
 * for display. Control matters for the press alone: a key that went down with Control still
 * reports held and released after Control is let go.
 */
#include "src/input/Key.h"

#include "engine/input/Input.h"

namespace Tavo {

using engine::Input;
using engine::KeyCode;

bool Key::HoldingControl() const {
    // An equality, so it is also false when Control is held but not asked for.
    return Input::GetKey(KeyCode::LeftControl) == ctrl;
}

bool Key::IsKeyDown() const {
    return Input::GetKeyDown(key) && HoldingControl();
}

bool Key::IsKey() const {
    return Input::GetKey(key);
}

bool Key::IsKeyUp() const {
    return Input::GetKeyUp(key);
}

std::string Key::KeyName(KeyCode code) {
    switch (code) {
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            return "Enter";
        case KeyCode::Comma:
            return ">";
        case KeyCode::Period:
            return "<";
        case KeyCode::LeftBracket:
            return "[";
        case KeyCode::RightBracket:
            return "]";
        case KeyCode::UpArrow:
            return "Up";
        case KeyCode::DownArrow:
            return "Down";
        case KeyCode::RightArrow:
            return "Right";
        case KeyCode::LeftArrow:
            return "Left";
        case KeyCode::LeftShift:
        case KeyCode::RightShift:
            return "Shift";
        default:
            return std::string(engine::KeyCodeName(code));
    }
}

std::string Key::Text() const {
    // Key::Ctrl(KeyCode::Return) gives "Ctrl + Enter"; without ctrl it is "Enter".
    return (ctrl ? "Ctrl + " : "") + KeyName(key);
}

}  // namespace Tavo
