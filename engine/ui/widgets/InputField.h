#pragma once
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/ui/widgets/InputContentType.h"
#include "engine/ui/widgets/InputLineType.h"
#include "engine/ui/widgets/Selectable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class CaretLayout;
class Graphic;
class InputCaret;
class TextLabel;
class UIMesh;

// A text the player edits: pressing it (or ActivateInputField) starts editing and the device's text
// input (the on-screen keyboard on phones); typed characters go in at the caret, replacing the selection.
// "\b" deletes backwards, Return submits a single-line field (or starts a new line in a
// MultiLineNewline one), Escape gives up and restores the text from before. Arrow keys, Home and End
// move the caret, with Shift they extend the selection; Delete deletes forwards; Ctrl+A selects all.
// The text shows in `textComponent` (plain, unwrapped: lines break at "\n" only), the placeholder
// graphic while the text is empty.
//
// Lengths, the character limit and caret positions count UTF-16 code units, so a character outside the
// Basic Multilingual Plane counts as two (and the caret never stands inside it).
class InputField final : public Selectable {
public:
    using ContentType = InputContentType;
    using LineType = InputLineType;

    InputField();
    ~InputField() override;

    const std::string& text() const { return text_; }
    // Cut to the character limit; onValueChanged runs when the text changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // 0: no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type);
    LineType lineType() const { return lineType_; }
    void SetLineType(LineType type) { lineType_ = type; }

    TextLabel* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(TextLabel* label);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    Color caretColor() const { return caretColor_; }
    void SetCaretColor(Color color);
    Color selectionColor() const { return selectionColor_; }
    void SetSelectionColor(Color color);
    float caretWidth() const { return caretWidth_; }  // canvas units
    void SetCaretWidth(float width);
    // Blinks per second; 0 keeps the caret on.
    float caretBlinkRate() const { return blinkRate_; }
    void SetCaretBlinkRate(float rate) { blinkRate_ = rate; }

    bool isFocused() const { return focused_; }
    // Starts editing with the whole text selected; characters typed from the next frame go in.
    void ActivateInputField();
    // Ends editing (onEndEdit).
    void DeactivateInputField();

    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);  // collapses the selection
    int selectionAnchor() const { return anchor_; }
    // Selects [anchor, caret) or [caret, anchor).
    void SetSelection(int anchor, int caret);
    int selectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    int selectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    void SelectAll();
    std::string selectedText() const;
    // The text as the label shows it (stars for a password).
    std::string displayedText() const;

    // After every change of the text, with the new text.
    HandlerList<const std::string&> onValueChanged;
    // Return in a field that submits, before editing ends.
    HandlerList<const std::string&> onSubmit;
    // Editing ended: submitted, given up, or the focus went elsewhere.
    HandlerList<const std::string&> onEndEdit;

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnSelect() override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }

    // For its caret graphic: the caret or the selection, in the text label's local space.
    void FillCaret(UIMesh& mesh);

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnDisable() override;

private:
    friend class UIFields;
    void SetTextInternal(std::u16string text, bool notify);
    void Changed(bool notify);
    void Insert(std::u16string_view typed);
    void DeleteSelection();
    void Backspace();
    void DeleteForward();
    void Copy() const;
    void Paste();
    void Submit();
    void Cancel();
    void HandleTyped(std::string_view typed);
    void HandleKeys();
    bool KeyPressedOrRepeated(KeyCode key);
    void MoveCaret(int to, bool extend);
    char16_t Validate(char16_t c, size_t at) const;
    void ShowText();
    void CaretMoved();
    int IndexAtScreen(const PointerEvent& e) const;
    CaretLayout Layout() const;
    void EnsureCaret();

    std::u16string units_;
    std::string text_;
    std::u16string original_;  // before editing, for Escape
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    Ref<TextLabel> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<InputCaret> caretGraphic_;
    Color caretColor_{0.2f, 0.2f, 0.2f, 1};
    Color selectionColor_{0.66f, 0.81f, 1.0f, 0.75f};
    float caretWidth_ = 2;
    float blinkRate_ = 0.85f;

    bool focused_ = false;
    bool startedTextInput_ = false;
    std::int64_t activatedFrame_ = -1;
    int caret_ = 0;
    int anchor_ = 0;
    float blinkStart_ = 0;
    bool caretShown_ = true;
    KeyCode repeatKey_ = KeyCode::None;
    float nextRepeat_ = 0;
};

}  // namespace engine
