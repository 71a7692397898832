#include "engine/input/KeyCode.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

struct Entry {
    KeyCode key;
    std::string_view name;
};

// Ascending by number.
constexpr Entry kKeys[] = {
    {KeyCode::None, "None"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Clear, "Clear"},
    {KeyCode::Return, "Return"},
    {KeyCode::Pause, "Pause"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},
    {KeyCode::Exclaim, "Exclaim"},
    {KeyCode::DoubleQuote, "DoubleQuote"},
    {KeyCode::Hash, "Hash"},
    {KeyCode::Dollar, "Dollar"},
    {KeyCode::Percent, "Percent"},
    {KeyCode::Ampersand, "Ampersand"},
    {KeyCode::Quote, "Quote"},
    {KeyCode::LeftParen, "LeftParen"},
    {KeyCode::RightParen, "RightParen"},
    {KeyCode::Asterisk, "Asterisk"},
    {KeyCode::Plus, "Plus"},
    {KeyCode::Comma, "Comma"},
    {KeyCode::Minus, "Minus"},
    {KeyCode::Period, "Period"},
    {KeyCode::Slash, "Slash"},
    {KeyCode::Digit0, "Digit0"},
    {KeyCode::Digit1, "Digit1"},
    {KeyCode::Digit2, "Digit2"},
    {KeyCode::Digit3, "Digit3"},
    {KeyCode::Digit4, "Digit4"},
    {KeyCode::Digit5, "Digit5"},
    {KeyCode::Digit6, "Digit6"},
    {KeyCode::Digit7, "Digit7"},
    {KeyCode::Digit8, "Digit8"},
    {KeyCode::Digit9, "Digit9"},
    {KeyCode::Colon, "Colon"},
    {KeyCode::Semicolon, "Semicolon"},
    {KeyCode::Less, "Less"},
    {KeyCode::Equals, "Equals"},
    {KeyCode::Greater, "Greater"},
    {KeyCode::Question, "Question"},
    {KeyCode::At, "At"},
    {KeyCode::LeftBracket, "LeftBracket"},
    {KeyCode::Backslash, "Backslash"},
    {KeyCode::RightBracket, "RightBracket"},
    {KeyCode::Caret, "Caret"},
    {KeyCode::Underscore, "Underscore"},
    {KeyCode::BackQuote, "BackQuote"},
    {KeyCode::A, "A"},
    {KeyCode::B, "B"},
    {KeyCode::C, "C"},
    {KeyCode::D, "D"},
    {KeyCode::E, "E"},
    {KeyCode::F, "F"},
    {KeyCode::G, "G"},
    {KeyCode::H, "H"},
    {KeyCode::I, "I"},
    {KeyCode::J, "J"},
    {KeyCode::K, "K"},
    {KeyCode::L, "L"},
    {KeyCode::M, "M"},
    {KeyCode::N, "N"},
    {KeyCode::O, "O"},
    {KeyCode::P, "P"},
    {KeyCode::Q, "Q"},
    {KeyCode::R, "R"},
    {KeyCode::S, "S"},
    {KeyCode::T, "T"},
    {KeyCode::U, "U"},
    {KeyCode::V, "V"},
    {KeyCode::W, "W"},
    {KeyCode::X, "X"},
    {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"},
    {KeyCode::LeftCurlyBracket, "LeftCurlyBracket"},
    {KeyCode::Pipe, "Pipe"},
    {KeyCode::RightCurlyBracket, "RightCurlyBracket"},
    {KeyCode::Tilde, "Tilde"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::Keypad0, "Keypad0"},
    {KeyCode::Keypad1, "Keypad1"},
    {KeyCode::Keypad2, "Keypad2"},
    {KeyCode::Keypad3, "Keypad3"},
    {KeyCode::Keypad4, "Keypad4"},
    {KeyCode::Keypad5, "Keypad5"},
    {KeyCode::Keypad6, "Keypad6"},
    {KeyCode::Keypad7, "Keypad7"},
    {KeyCode::Keypad8, "Keypad8"},
    {KeyCode::Keypad9, "Keypad9"},
    {KeyCode::KeypadPeriod, "KeypadPeriod"},
    {KeyCode::KeypadDivide, "KeypadDivide"},
    {KeyCode::KeypadMultiply, "KeypadMultiply"},
    {KeyCode::KeypadMinus, "KeypadMinus"},
    {KeyCode::KeypadPlus, "KeypadPlus"},
    {KeyCode::KeypadEnter, "KeypadEnter"},
    {KeyCode::KeypadEquals, "KeypadEquals"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::Insert, "Insert"},
    {KeyCode::Home, "Home"},
    {KeyCode::End, "End"},
    {KeyCode::PageUp, "PageUp"},
    {KeyCode::PageDown, "PageDown"},
    {KeyCode::F1, "F1"},
    {KeyCode::F2, "F2"},
    {KeyCode::F3, "F3"},
    {KeyCode::F4, "F4"},
    {KeyCode::F5, "F5"},
    {KeyCode::F6, "F6"},
    {KeyCode::F7, "F7"},
    {KeyCode::F8, "F8"},
    {KeyCode::F9, "F9"},
    {KeyCode::F10, "F10"},
    {KeyCode::F11, "F11"},
    {KeyCode::F12, "F12"},
    {KeyCode::F13, "F13"},
    {KeyCode::F14, "F14"},
    {KeyCode::F15, "F15"},
    {KeyCode::Numlock, "Numlock"},
    {KeyCode::CapsLock, "CapsLock"},
    {KeyCode::ScrollLock, "ScrollLock"},
    {KeyCode::RightShift, "RightShift"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::RightControl, "RightControl"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::RightAlt, "RightAlt"},
    {KeyCode::LeftAlt, "LeftAlt"},
    {KeyCode::RightCommand, "RightCommand"},
    {KeyCode::LeftCommand, "LeftCommand"},
    {KeyCode::LeftWindows, "LeftWindows"},
    {KeyCode::RightWindows, "RightWindows"},
    {KeyCode::AltGr, "AltGr"},
    {KeyCode::Help, "Help"},
    {KeyCode::Print, "Print"},
    {KeyCode::SysReq, "SysReq"},
    {KeyCode::Break, "Break"},
    {KeyCode::Menu, "Menu"},
    {KeyCode::MouseLeft, "MouseLeft"},
    {KeyCode::MouseRight, "MouseRight"},
    {KeyCode::MouseMiddle, "MouseMiddle"},
    {KeyCode::MouseX1, "MouseX1"},
    {KeyCode::MouseX2, "MouseX2"},
};

constexpr std::array<KeyCode, std::size(kKeys)> MakeCodes() {
    std::array<KeyCode, std::size(kKeys)> codes{};
    for (size_t i = 0; i < std::size(kKeys); ++i) codes[i] = kKeys[i].key;
    return codes;
}

constexpr auto kCodes = MakeCodes();

const Entry* Find(KeyCode key) {
    const auto* it = std::lower_bound(std::begin(kKeys), std::end(kKeys), key,
                                      [](const Entry& e, KeyCode k) { return e.key < k; });
    return it != std::end(kKeys) && it->key == key ? it : nullptr;
}

}  // namespace

std::span<const KeyCode> AllKeyCodes() {
    return kCodes;
}

std::string_view KeyCodeName(KeyCode key) {
    const Entry* e = Find(key);
    return e ? e->name : std::string_view{};
}

bool TryParseKeyCode(std::string_view name, KeyCode& out) {
    for (const Entry& e : kKeys)
        if (e.name == name) {
            out = e.key;
            return true;
        }
    return false;
}

bool IsKeyCode(int value) {
    return Find(static_cast<KeyCode>(value)) != nullptr;
}

}  // namespace engine
