/*
 * Edits text from typed characters, keys, the clipboard and the pointer, and shows it through a
 * label and a caret graphic. The edits work on units_ (UTF-16), with caret_ and anchor_ as indices
 * into it; text_ is its UTF-8 copy, renewed in Changed. Activation keeps the old text for Cancel
 * and starts the text input; from the next frame on, Update handles typed text first and then
 * keys, until the edit ends. Listeners run in the middle of this and may end the edit themselves,
 * so focused_ is tested again after calls that can reach them.
 */
#include "engine/ui/widgets/InputField.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Clipboard.h"
#include "engine/input/Input.h"
#include "engine/render/text/TextSettings.h"
#include "engine/ui/widgets/CaretLayout.h"
#include "engine/ui/widgets/InputCaret.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/widgets/Utf16.h"
#include "engine/ui/widgets/WidgetInput.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Held arrow and Delete keys repeat like typed keys do: after half a second, twenty times a second.
constexpr float kRepeatDelay = 0.5f;
constexpr float kRepeatInterval = 0.05f;

bool ShiftHeld() {
    return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
}
bool ControlHeld() {
    return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

InputField::InputField() = default;
InputField::~InputField() = default;

void InputField::SetText(std::string text) {
    SetTextInternal(Utf16::FromUtf8(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
    SetTextInternal(Utf16::FromUtf8(text), false);
}

// The limit cuts before the comparison, so a text that is cut down to the present one counts as no
// change and runs no callback: with limit 3 and "abc" held, setting "abcd" does nothing.
void InputField::SetTextInternal(std::u16string text, bool notify) {
    if (characterLimit_ > 0 && text.size() > static_cast<size_t>(characterLimit_))
        text.resize(Utf16::Boundary(text, static_cast<size_t>(characterLimit_)));
    const int size = static_cast<int>(text.size());
    caret_ = std::min(caret_, size);
    anchor_ = std::min(anchor_, size);
    if (text == units_) return;
    units_ = std::move(text);
    // Both indices are checked again on the new text, where a place that was between two
    // characters may fall inside a surrogate pair.
    caret_ = static_cast<int>(Utf16::Boundary(units_, static_cast<size_t>(caret_)));
    anchor_ = static_cast<int>(Utf16::Boundary(units_, static_cast<size_t>(anchor_)));
    Changed(notify);
}

// Runs after units_ has changed. The copy and the label are renewed before the callback, so a
// listener sees the new text in both; the callback comes last because it may set the text again.
void InputField::Changed(bool notify) {
    text_ = Utf16::ToUtf8(units_);
    ShowText();
    CaretMoved();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    // Sending the present text through again cuts it to the new limit and notifies only if that
    // shortened it. A limit of 0 means none.
    SetTextInternal(units_, true);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    ShowText();
}

void InputField::SetTextComponent(TextLabel* label) {
    textComponent_ = label;
    if (label) {
        // Typed '<' must show as itself, and the caret follows lines broken at "\n" only.
        label->SetRichText(false);
        label->SetWrap(false);
    }
    EnsureCaret();
    ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    ShowText();
}

void InputField::SetCaretColor(Color color) {
    caretColor_ = color;
    CaretMoved();
}

void InputField::SetSelectionColor(Color color) {
    selectionColor_ = color;
    CaretMoved();
}

void InputField::SetCaretWidth(float width) {
    caretWidth_ = width;
    CaretMoved();
}

std::string InputField::displayedText() const {
    // One star per code unit, so caret positions in the shown text and in the text agree.
    if (contentType_ == ContentType::Password) return std::string(units_.size(), '*');
    return text_;
}

void InputField::ShowText() {
    if (TextLabel* label = textComponent_.Get()) label->SetText(displayedText());
    if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(units_.empty());
}

// Avoids a second caret: it keeps the known one while that sits under this label, then looks among
// the label's children for one that is free or already ours, and only then makes one.
void InputField::EnsureCaret() {
    TextLabel* label = textComponent_.Get();
    if (!label) return;
    if (InputCaret* caret = caretGraphic_.Get();
        caret && caret->sceneObject()->parent() == label->sceneObject())
        return;
    SceneObject* host = label->sceneObject();
    for (size_t i = 0; i < host->childCount(); ++i) {
        InputCaret* existing = host->GetChild(i)->GetComponent<InputCaret>();
        // A copy of a field finds the copied caret without an owner.
        if (existing && (!existing->owner() || existing->owner() == this)) {
            existing->SetOwner(this);
            caretGraphic_ = existing;
            return;
        }
    }
    SceneObject* object = SceneObject::Create("Caret", label->transform());
    auto* rect = object->AddComponent<RectTransform>();
    const RectTransform* labelRect = label->rectTransform();
    rect->SetAnchors({0, 0}, {1, 1});
    // The same pivot as the label's gives both the same local origin, which FillCaret needs: its
    // rectangles are laid out in the label's space.
    rect->SetPivot(labelRect ? labelRect->pivot() : Vector2(0.5f, 0.5f));
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    auto* caret = object->AddComponent<InputCaret>();
    caret->SetOwner(this);
    caretGraphic_ = caret;
}

void InputField::OnCreate() {
    // A copy of a template, or a field read from a file, brings its text as UTF-8 only.
    if (Utf16::ToUtf8(units_) != text_) {
        units_.clear();
        // Loading is not an edit, so onValueChanged stays silent; the character limit still
        // applies.
        SetTextInternal(Utf16::FromUtf8(text_), false);
    }
}

void InputField::OnStart() {
    EnsureCaret();
    ShowText();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    original_ = units_;
    activatedFrame_ = Time::frameCount();
    repeatKey_ = KeyCode::None;
    // Take the focus before the text input: the field losing it stops the text input it had started.
    if (!isSelected()) Select();
    // Selecting can run code that ends this edit again; without the test, text input would start
    // for a field that is no longer being edited.
    if (!focused_) return;
    Input::StartTextInput();
    EnsureCaret();
    SelectAll();
}

// Clears focused_ before anything that can call back, so a nested call, such as one from losing
// the selection, returns at once and onEndEdit runs once for the edit.
void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    anchor_ = caret_;
    repeatKey_ = KeyCode::None;
    Input::StopTextInput();
    CaretMoved();
    onEndEdit.Invoke(text_);
    if (isSelected()) WidgetInput::SetSelected(nullptr);
}

void InputField::SetCaretPosition(int position) {
    MoveCaret(position, false);
}

void InputField::SetSelection(int anchor, int caret) {
    const int size = static_cast<int>(units_.size());
    anchor_ = static_cast<int>(Utf16::Boundary(units_, static_cast<size_t>(std::clamp(anchor, 0, size))));
    caret_ = static_cast<int>(Utf16::Boundary(units_, static_cast<size_t>(std::clamp(caret, 0, size))));
    CaretMoved();
}

void InputField::SelectAll() {
    SetSelection(0, static_cast<int>(units_.size()));
}

std::string InputField::selectedText() const {
    return Utf16::ToUtf8(std::u16string_view(units_).substr(
        static_cast<size_t>(selectionStart()), static_cast<size_t>(selectionEnd() - selectionStart())));
}

// With `extend` the anchor stays and the selection grows or shrinks; without it the selection
// collapses to the caret. Targets outside the text are clamped.
void InputField::MoveCaret(int to, bool extend) {
    const int size = static_cast<int>(units_.size());
    caret_ = static_cast<int>(Utf16::Boundary(units_, static_cast<size_t>(std::clamp(to, 0, size))));
    if (!extend) anchor_ = caret_;
    CaretMoved();
}

// Restarts the blink, so the caret is visible right after a move. The mesh is redrawn even if the
// position is the same, since the colour and width setters come through here too.
void InputField::CaretMoved() {
    blinkStart_ = Time::unscaledTime();
    caretShown_ = true;
    if (InputCaret* caret = caretGraphic_.Get()) caret->SetVerticesDirty();
}

// Returns the character to insert, or 0 to drop it. `at` is the index it would take, and units_
// must already hold the characters accepted before it, which Insert arranges.
char16_t InputField::Validate(char16_t c, size_t at) const {
    const bool leadingMinus = !units_.empty() && units_[0] == u'-';
    switch (contentType_) {
        case ContentType::Standard:
        case ContentType::Password:
            if (c == u'\n') return lineType_ == LineType::MultiLineNewline ? c : 0;
            return (c < 0x20 || c == 0x7F) ? 0 : c;
        case ContentType::IntegerNumber:
        case ContentType::DecimalNumber:
            // Nothing may go in front of a leading minus: with "-5", a digit typed at 0 is dropped
            // and one typed at 1 is taken.
            if (IsDigit(c)) return at == 0 && leadingMinus ? 0 : c;
            if (c == u'-') return at == 0 && !leadingMinus ? c : 0;
            if (c == u'.' && contentType_ == ContentType::DecimalNumber)
                return units_.find(u'.') == std::u16string::npos && !(at == 0 && leadingMinus) ? c : 0;
            return 0;
        case ContentType::Alphanumeric:
            return IsDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ? c : 0;
    }
    return 0;
}

// Leaves Changed to the callers, who run it once after the whole edit, so replacing a selection
// gives one notification and not two.
void InputField::DeleteSelection() {
    const int start = selectionStart();
    units_.erase(static_cast<size_t>(start), static_cast<size_t>(selectionEnd() - start));
    caret_ = anchor_ = start;
}

void InputField::Insert(std::u16string_view typed) {
    // Checked against the text as it will be once the selection is gone; nothing changes when none of
    // it may go in.
    const std::u16string before = units_;
    const int caretBefore = caret_, anchorBefore = anchor_;
    if (anchor_ != caret_) DeleteSelection();
    std::u16string accepted;
    for (size_t i = 0; i < typed.size(); ++i) {
        const char16_t c = typed[i];
        const bool pair =
            Utf16::IsHighSurrogate(c) && i + 1 < typed.size() && Utf16::IsLowSurrogate(typed[i + 1]);
        if (pair) {
            // Pairs are taken or dropped whole and bypass Validate, which sees one code unit at a
            // time.
            if (contentType_ == ContentType::Standard || contentType_ == ContentType::Password) {
                accepted += c;
                accepted += typed[i + 1];
            }
            ++i;
            continue;
        }
        if (Utf16::IsHighSurrogate(c) || Utf16::IsLowSurrogate(c)) continue;
        // Pasting "1.2.3" into an empty decimal field takes '1', '.' and '2', drops the second '.'
        // and takes '3', which gives "1.23".
        const size_t at = static_cast<size_t>(caret_) + accepted.size();
        // Rules that look at the text see what was accepted so far.
        units_.insert(static_cast<size_t>(caret_), accepted);
        const char16_t ok = Validate(c, at);
        units_.erase(static_cast<size_t>(caret_), accepted.size());
        if (ok) accepted += ok;
    }
    // The selection is already gone here, so what it held makes room: with limit 5 and "ell"
    // selected in "hello", 3 code units fit. Boundary keeps the cut from splitting a pair.
    if (characterLimit_ > 0) {
        const size_t room = static_cast<size_t>(characterLimit_) > units_.size()
                                ? static_cast<size_t>(characterLimit_) - units_.size()
                                : 0;
        if (accepted.size() > room) accepted.resize(Utf16::Boundary(accepted, room));
    }
    if (accepted.empty()) {
        units_ = before;
        caret_ = caretBefore;
        anchor_ = anchorBefore;
        return;
    }
    units_.insert(static_cast<size_t>(caret_), accepted);
    caret_ += static_cast<int>(accepted.size());
    anchor_ = caret_;
    Changed(true);
}

void InputField::Backspace() {
    if (anchor_ != caret_) {
        DeleteSelection();
    } else {
        if (caret_ == 0) return;
        int from = caret_ - 1;
        // One press removes a whole surrogate pair: with the caret at 2 after a single pair,
        // `from` goes from 1 to 0 and both units are erased.
        if (from > 0 && Utf16::IsLowSurrogate(units_[static_cast<size_t>(from)]) &&
            Utf16::IsHighSurrogate(units_[static_cast<size_t>(from - 1)]))
            --from;
        units_.erase(static_cast<size_t>(from), static_cast<size_t>(caret_ - from));
        caret_ = anchor_ = from;
    }
    Changed(true);
}

void InputField::DeleteForward() {
    if (anchor_ != caret_) {
        DeleteSelection();
    } else {
        const int size = static_cast<int>(units_.size());
        if (caret_ >= size) return;
        int to = caret_ + 1;
        if (to < size && Utf16::IsHighSurrogate(units_[static_cast<size_t>(caret_)]) &&
            Utf16::IsLowSurrogate(units_[static_cast<size_t>(to)]))
            ++to;
        units_.erase(static_cast<size_t>(caret_), static_cast<size_t>(to - caret_));
    }
    Changed(true);
}

void InputField::Copy() const {
    // A password never leaves its field.
    if (anchor_ == caret_ || contentType_ == ContentType::Password) return;
    const std::u16string_view units(units_);
    const auto start = static_cast<size_t>(selectionStart());
    Clipboard::SetText(Utf16::ToUtf8(units.substr(start, static_cast<size_t>(selectionEnd()) - start)));
}

void InputField::Paste() {
    std::u16string pasted = Utf16::FromUtf8(Clipboard::GetText());
    // A pasted line break would end a single-line entry: it is dropped there, and a Windows line break
    // is one break in a multi-line field.
    const bool singleLine = lineType_ == LineType::SingleLine;
    std::erase_if(pasted, [singleLine](char16_t c) { return c == u'\r' || (singleLine && c == u'\n'); });
    // The field's own rules decide what goes in, as for typed text.
    if (!pasted.empty()) Insert(pasted);
}

void InputField::Submit() {
    // onSubmit runs before onEndEdit and while the field is still focused. If its listener ends
    // the edit, the call below does nothing.
    onSubmit.Invoke(text_);
    DeactivateInputField();
}

void InputField::Cancel() {
    // Put back before the edit ends, so onEndEdit gets the restored text; onValueChanged runs only
    // if it differs.
    SetTextInternal(original_, true);
    DeactivateInputField();
}

// Gathers plain characters into a run, so they go in with one Insert and one notification, and
// flushes the run before a backspace or Return to keep the typed order. "ab\bc" inserts "ab",
// deletes the 'b' and then inserts "c".
void InputField::HandleTyped(std::string_view typed) {
    if (typed.empty()) return;
    const std::u16string units = Utf16::FromUtf8(typed);
    std::u16string run;
    // Submit or a listener may end the edit midway; the rest of the typed text is then dropped.
    for (size_t i = 0; i < units.size() && focused_; ++i) {
        const char16_t c = units[i];
        if (c != u'\b' && c != u'\n' && c != u'\r') {
            run += c;
            continue;
        }
        if (!run.empty()) {
            Insert(run);
            run.clear();
        }
        if (c == u'\b') {
            Backspace();
        } else {
            if (c == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') ++i;  // one Return
            if (lineType_ == LineType::MultiLineNewline)
                Insert(u"\n");
            else
                Submit();
        }
    }
    if (focused_ && !run.empty()) Insert(run);
}

// Only the key pressed last repeats: pressing Right while Left is held hands the repeat over to
// Right. A key held from time 0 fires at 0, about 0.5, 0.55 and so on, at most once per call.
bool InputField::KeyPressedOrRepeated(KeyCode key) {
    const float now = Time::unscaledTime();
    if (Input::GetKeyDown(key)) {
        repeatKey_ = key;
        nextRepeat_ = now + kRepeatDelay;
        return true;
    }
    if (repeatKey_ != key) return false;
    if (!Input::GetKey(key)) {
        repeatKey_ = KeyCode::None;
        return false;
    }
    if (now < nextRepeat_) return false;
    // Counted from now and not from the time that was due, so a slow frame is not followed by a
    // burst of repeats.
    nextRepeat_ = now + kRepeatInterval;
    return true;
}

void InputField::HandleKeys() {
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Cancel();
        return;
    }
    const bool shift = ShiftHeld();
    if (ControlHeld() && Input::GetKeyDown(KeyCode::A)) SelectAll();
    if (ControlHeld() && Input::GetKeyDown(KeyCode::C)) Copy();
    if (ControlHeld() && Input::GetKeyDown(KeyCode::V)) Paste();
    if (KeyPressedOrRepeated(KeyCode::LeftArrow)) {
        // Without Shift, an arrow first collapses a selection to the side it points to and goes no
        // further.
        if (!shift && anchor_ != caret_)
            MoveCaret(selectionStart(), false);
        else if (caret_ > 0)
            MoveCaret(static_cast<int>(Utf16::Boundary(units_, static_cast<size_t>(caret_ - 1))), shift);
    }
    if (KeyPressedOrRepeated(KeyCode::RightArrow)) {
        if (!shift && anchor_ != caret_) {
            MoveCaret(selectionEnd(), false);
        } else if (caret_ < static_cast<int>(units_.size())) {
            const bool pair = Utf16::IsHighSurrogate(units_[static_cast<size_t>(caret_)]);
            MoveCaret(caret_ + (pair ? 2 : 1), shift);
        }
    }
    const bool multiLine = lineType_ != LineType::SingleLine;
    // multiLine is tested first, so in a single-line field the up and down arrows do not take the
    // repeat from a held left or right arrow.
    if (multiLine && KeyPressedOrRepeated(KeyCode::UpArrow))
        MoveCaret(Layout().IndexOnOtherLine(caret_, -1), shift);
    if (multiLine && KeyPressedOrRepeated(KeyCode::DownArrow))
        MoveCaret(Layout().IndexOnOtherLine(caret_, 1), shift);
    if (Input::GetKeyDown(KeyCode::Home) || Input::GetKeyDown(KeyCode::End)) {
        const CaretLayout layout = Layout();
        const bool home = Input::GetKeyDown(KeyCode::Home);
        // Without a label there is no layout, and Home and End go to the ends of the whole text
        // instead of the caret's line.
        if (layout.lines().empty()) {
            MoveCaret(home ? 0 : static_cast<int>(units_.size()), shift);
        } else {
            const CaretLayout::Line& line = layout.lines()[static_cast<size_t>(layout.LineOf(caret_))];
            MoveCaret(home ? line.begin : line.end, shift);
        }
    }
    if (KeyPressedOrRepeated(KeyCode::Delete)) DeleteForward();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // What was typed before the field took the focus is not for it.
    if (Time::frameCount() != activatedFrame_) {
        HandleTyped(Input::inputString());
        if (focused_) HandleKeys();
    }
    if (!focused_) return;
    bool shown = true;
    // Visible in the first half of each period: at rate 2 a period lasts 0.5 seconds and the caret
    // shows for 0.25 of them. A rate of 0 or less keeps it on.
    if (blinkRate_ > 0) shown = std::fmod((Time::unscaledTime() - blinkStart_) * blinkRate_, 1.0f) < 0.5f;
    if (shown != caretShown_) {
        caretShown_ = shown;
        if (InputCaret* caret = caretGraphic_.Get()) caret->SetVerticesDirty();
    }
}

// Built anew on each call, so it fits the present text, settings and rectangle. Without a label it
// has no lines, which callers must allow for.
CaretLayout InputField::Layout() const {
    const TextLabel* label = textComponent_.Get();
    if (!label || !label->rectTransform()) return {};
    return CaretLayout::Build(Utf16::FromUtf8(displayedText()), label->settings(),
                              label->rectTransform()->rect());
}

int InputField::IndexAtScreen(const PointerEvent& e) const {
    const TextLabel* label = textComponent_.Get();
    Vector2 local;
    if (!label || !label->rectTransform() ||
        !label->rectTransform()->ScreenPointToLocal(e.position, e.camera, local))
        return caret_;
    return static_cast<int>(Utf16::Boundary(units_, static_cast<size_t>(Layout().IndexAt(local))));
}

void InputField::OnPointerDown(const PointerEvent& e) {
    ActivateInputField();
    if (!focused_) return;
    const int index = IndexAtScreen(e);
    // On the press that activates the field, this replaces the full selection just made. With
    // Shift held the anchor stays, which after that first press is 0.
    MoveCaret(index, ShiftHeld());
}

void InputField::OnDrag(const PointerEvent& e) {
    if (focused_) MoveCaret(IndexAtScreen(e), true);
}

void InputField::FillCaret(UIMesh& mesh) {
    if (!focused_) return;
    const CaretLayout layout = Layout();
    UIMesh::Batch& batch = mesh.Use(nullptr);
    const auto quad = [&batch](Rect r, Color c) { UIMesh::AddRect(batch, r, Rect(0, 0, 1, 1), c); };
    // A selection is drawn in place of the caret, so blinking does not show while there is one.
    if (anchor_ != caret_) {
        for (const Rect& r : layout.Selection(selectionStart(), selectionEnd())) quad(r, selectionColor_);
        return;
    }
    if (!caretShown_) return;
    float height = 0;
    const Vector2 foot = layout.CaretAt(caret_, &height);
    quad(Rect(foot.x - caretWidth_ * 0.5f, foot.y, caretWidth_, height), caretColor_);
}

}  // namespace engine
