/*
 * Edits one text while the screen is open, from the device keyboard or from hardware keys. OnOpen
 * copies the label into text, ProcessInput runs one of two steps that change and redraw it, and
 * OnClose writes the result back, clears the state and reports it. The touch step rebuilds text
 * from keyboardText_, while the hardware step edits text at cursorPosition. Held keys go on in
 * routines that change text and cursor between those steps, and the next ShowText draws the
 * outcome.
 */
#include "src/ui/widgets/MobileTextInput.h"

#include "src/input/ScreenManager.h"
#include "src/input/TouchInputManager.h"

#include "engine/core/RoutineWaits.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/widgets/Utf16.h"

#include <algorithm>
#include <cmath>

namespace Tavo {

namespace {

using engine::Input;
using engine::KeyCode;
namespace Utf16 = engine::Utf16;

// Cuts to `limit` code units without splitting a surrogate pair.
void Cut(std::u16string& s, int limit) {
    // A negative limit counts as 0 and leaves an empty text.
    const size_t max = static_cast<size_t>(std::max(limit, 0));
    if (s.size() > max) s.resize(Utf16::Boundary(s, max));
}

// Code units of the character before `index` (2 for a surrogate pair).
int UnitsBefore(const std::u16string& s, int index) {
    // A lone surrogate counts as one unit, so the cursor can still step over it.
    if (index >= 2 && Utf16::IsLowSurrogate(s[index - 1]) && Utf16::IsHighSurrogate(s[index - 2])) return 2;
    return index > 0 ? 1 : 0;
}

// Mirror of UnitsBefore for the character that starts at index; 0 at the end of the text.
int UnitsAfter(const std::u16string& s, int index) {
    const int size = static_cast<int>(s.size());
    if (index + 1 < size && Utf16::IsHighSurrogate(s[index]) && Utf16::IsLowSurrogate(s[index + 1])) return 2;
    return index < size ? 1 : 0;
}

}  // namespace

std::string MobileTextInput::Text() const {
    if (text) return Utf16::ToUtf8(*text);
    return textField ? textField->text() : std::string();
}

void MobileTextInput::SetText(const std::optional<std::string>& value) {
    const std::string v = value.value_or(std::string());
    if (text) {
        *text = Utf16::FromUtf8(v);
        // The keyboard's copy must follow, or the next TouchKeyboardStep would put the old text
        // back.
        keyboardText_ = *text;
    }
    if (textField) textField->SetText(v);
}

void MobileTextInput::Open() {
    ScreenManager* manager = ScreenManager::main.Get();
    // Reopening the current one would report its text as finished; like any menu it stays as it is.
    if (manager && manager->CurrentScreen() != this &&
        dynamic_cast<MobileTextInput*>(manager->CurrentScreen()))
        manager->CloseCurrent();
    MenuScreen::Open();
}

void MobileTextInput::OnOpen() {
    if (toggleHolderActive && holder) holder->SetActive(true);
    if (textField) textField->SetRichText(true);
    text = Utf16::FromUtf8(textField ? textField->text() : std::string());
    cursorPosition = static_cast<int>(text->size());
    // No auto-correction, not secure, no placeholder: SDL's text input offers none of these; the limit is
    // applied here, not by the keyboard.
    keyboardText_ = *text;
    keyboardOpen_ = true;
    Input::StartTextInput();
}

void MobileTextInput::OnClose() {
    // The repeat routines act on text, which is reset below, so they are stopped first.
    for (RepeatKind kind : {RepeatKind::Backspace, RepeatKind::Left, RepeatKind::Right}) StopRepeat(kind);
    if (toggleHolderActive && holder) holder->SetActive(false);
    const std::string finalText = text ? Utf16::ToUtf8(*text) : Text();
    // Also removes the cursor bar and its colour tag, which ShowText may have left in the label.
    if (textField) textField->SetText(finalText);
    text.reset();
    keyboardText_.clear();
    if (keyboardOpen_) Input::StopTextInput();
    keyboardOpen_ = false;
    // Called last, when text is already reset and the label holds the final text, so Text() gives
    // the callback the same result.
    if (onInputFinished) onInputFinished(finalText);
}

void MobileTextInput::ProcessInput() {
    if (TouchInputManager::phonePlatform)
        TouchKeyboardStep();
    else
        HardwareKeyboardStep();
}

void MobileTextInput::TouchKeyboardStep() {
    if (!text) return;
    // The device keyboard edits its own text; Return ends a single-line entry like its done button.
    if (keyboardOpen_) {
        for (char16_t c : Utf16::FromUtf8(Input::inputString())) {
            if (c == u'\b') {
                // UnitsBefore gives 0 for an empty text, so a backspace there changes nothing.
                keyboardText_.resize(keyboardText_.size() -
                                     UnitsBefore(keyboardText_, static_cast<int>(keyboardText_.size())));
            } else if (c == u'\n' && !multiline) {
                keyboardOpen_ = false;
                Input::StopTextInput();
                break;
            } else if (c != u'\r') {
                keyboardText_ += c;
            }
        }
    }
    // Reached both after Return above and when text input has stopped by other means.
    if (!keyboardOpen_ || !Input::textInputActive()) {
        Close();
        return;
    }
    *text = keyboardText_;
    Cut(*text, characterLimit);
    ShowText(false);
}

void MobileTextInput::HardwareKeyboardStep() {
    if (!text) return;
    std::u16string& buffer = *text;
    ClampCursor();
    std::u16string typed = Utf16::FromUtf8(Input::inputString());
    // Return and Backspace are handled by key code below; left in the typed text they would also
    // be inserted as characters.
    std::erase_if(typed, [](char16_t c) { return c == u'\n' || c == u'\r' || c == u'\b'; });
    buffer.insert(static_cast<size_t>(cursorPosition), typed);
    cursorPosition += static_cast<int>(typed.size());

    // The first deletion happens at once and the routine adds the later ones. Any repeat still
    // running is stopped first, so two never delete side by side.
    if (Input::GetKeyDown(KeyCode::Backspace) && cursorPosition > 0) {
        StopRepeat(RepeatKind::Backspace);
        DeleteBeforeCursor();
        StartRepeat(RepeatKind::Backspace);
    } else if (Input::GetKeyUp(KeyCode::Backspace)) {
        StopRepeat(RepeatKind::Backspace);
    }
    if (Input::GetKeyDown(KeyCode::LeftArrow) && cursorPosition > 0) {
        StopRepeat(RepeatKind::Left);
        cursorPosition -= UnitsBefore(buffer, cursorPosition);
        StartRepeat(RepeatKind::Left);
    } else if (Input::GetKeyUp(KeyCode::LeftArrow)) {
        StopRepeat(RepeatKind::Left);
    }
    if (Input::GetKeyDown(KeyCode::RightArrow) && cursorPosition < static_cast<int>(buffer.size())) {
        StopRepeat(RepeatKind::Right);
        cursorPosition += UnitsAfter(buffer, cursorPosition);
        StartRepeat(RepeatKind::Right);
    } else if (Input::GetKeyUp(KeyCode::RightArrow)) {
        StopRepeat(RepeatKind::Right);
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        if (!multiline) {
            // Closing runs OnClose, which resets the string that buffer refers to, so nothing may
            // use buffer after this.
            Close();
            return;
        }
        buffer.insert(static_cast<size_t>(cursorPosition), 1, u'\n');
        ++cursorPosition;
    }
    // The cut takes from the end, wherever the typing happened: with a limit of 3, typing x after
    // the a of abc gives axbc and then axb.
    Cut(buffer, characterLimit);
    ShowText(true);
}

void MobileTextInput::DeleteBeforeCursor() {
    ClampCursor();
    const int n = UnitsBefore(*text, cursorPosition);
    text->erase(static_cast<size_t>(cursorPosition - n), static_cast<size_t>(n));
    cursorPosition -= n;
}

void MobileTextInput::ClampCursor() {
    const int size = text ? static_cast<int>(text->size()) : 0;
    // SetText and Cut can shorten the text without moving the cursor, so it is brought back into
    // range before each use as an index.
    cursorPosition = std::clamp(cursorPosition, 0, size);
}

void MobileTextInput::ShowText(bool withCursor) {
    if (!textField || !text) return;
    if (!withCursor) {
        textField->SetText(Utf16::ToUtf8(*text));
        return;
    }
    ClampCursor();
    // The hidden bar keeps its width, so the text does not shift while the cursor blinks.
    const bool visible = std::fmod(engine::Time::unscaledTime(), kBlinkPeriod) > kBlinkPeriod / 2;
    const size_t at = static_cast<size_t>(cursorPosition);
    // With abcd and the cursor at 2, the label reads ab|cd while the bar is visible.
    textField->SetText(Utf16::ToUtf8(std::u16string_view(*text).substr(0, at)) +
                       (visible ? "|" : "<color=#ffffff00>|</color>") +
                       Utf16::ToUtf8(std::u16string_view(*text).substr(at)));
}

void MobileTextInput::StartRepeat(RepeatKind kind) {
    Repeat& r = repeats_[static_cast<int>(kind)];
    r.running = true;
    r.handle = StartRoutine(RepeatRoutine(kind));
}

void MobileTextInput::StopRepeat(RepeatKind kind) {
    Repeat& r = repeats_[static_cast<int>(kind)];
    // The flag keeps StopRoutine away from a handle that was never started or whose routine has
    // ended.
    if (r.running) StopRoutine(r.handle);
    r.running = false;
}

// Checks text and cursor afresh on each call, since the screen may have closed or the text changed
// during the wait.
bool MobileTextInput::RepeatStep(RepeatKind kind) {
    if (!text) return false;
    ClampCursor();
    switch (kind) {
        case RepeatKind::Backspace:
            if (cursorPosition == 0) return false;
            DeleteBeforeCursor();
            return true;
        case RepeatKind::Left:
            if (cursorPosition == 0) return false;
            cursorPosition -= UnitsBefore(*text, cursorPosition);
            return true;
        case RepeatKind::Right:
            if (cursorPosition >= static_cast<int>(text->size())) return false;
            cursorPosition += UnitsAfter(*text, cursorPosition);
            return true;
    }
    return false;
}

engine::Routine MobileTextInput::RepeatRoutine(RepeatKind kind) {
    // A key held for 0.6 seconds acts at once on the press, then at about 0.5, 0.55 and 0.6
    // seconds.
    co_await engine::RealSeconds{kRepeatDelay};
    while (RepeatStep(kind)) co_await engine::RealSeconds{kRepeatInterval};
    // The routine ended by itself, at the edge of the text or with the text gone, so a later
    // StopRepeat has nothing to stop.
    repeats_[static_cast<int>(kind)].running = false;
}

}  // namespace Tavo
