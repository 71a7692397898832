/*
 * Queues mouse, key and text input and checks how an input field turns it into text, caret, focus
 * and events. The fixture puts a field with a label and a hint on the canvas, and its handlers
 * write one line per event into the log inherited from WidgetFixture. Queued input takes effect
 * when the driver steps, so the input helpers queue first and step afterwards. A field that has
 * just gained the focus ignores text from that same frame, which is why tests call Activate before
 * typing.
 */
#include "engine/ui/widgets/InputField.h"

#include "engine/input/Clipboard.h"

#include "tests/engine/ui/widgets/WidgetFixture.h"
#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

using engine::InputField;
using engine::KeyCode;
using engine::TextLabel;
using engine::Vector2;

namespace {

class InputFieldTest : public uitest::WidgetFixture {
protected:
    // Builds the whole hierarchy before the first step, so that the field has its label and hint
    // when it first runs a frame. Both text rects are anchored from {0, 0} to {1, 1} and so span
    // the field.
    InputFieldTest() {
        // 200 x 40 in the middle of the screen: x 100..300, y 130..170.
        auto* rect = uitest::MakeBox(canvas->transform(), "Field", {200, 40});
        rect->sceneObject()->AddComponent<engine::Image>();
        field = rect->sceneObject()->AddComponent<InputField>();
        auto* textRect =
            uitest::MakeRect(rect->transform(), "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        label = textRect->sceneObject()->AddComponent<TextLabel>();
        auto* hintRect =
            uitest::MakeRect(rect->transform(), "Hint", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        hint = hintRect->sceneObject()->AddComponent<TextLabel>();
        hint->SetText("Name");
        field->SetTextComponent(label);
        field->SetPlaceholder(hint);
        // The three handlers share the fixture's address as owner, and the number keeps their keys
        // apart. The prefix written to the log lets a test check the order across different
        // events.
        field->onValueChanged += engine::Handler<const std::string&>::Keyed(
            engine::HandlerKey(this, 1), [this](const std::string& t) { log.push_back("changed " + t); });
        field->onSubmit += engine::Handler<const std::string&>::Keyed(
            engine::HandlerKey(this, 2), [this](const std::string& t) { log.push_back("submit " + t); });
        field->onEndEdit += engine::Handler<const std::string&>::Keyed(
            engine::HandlerKey(this, 3), [this](const std::string& t) { log.push_back("end " + t); });
        driver.Step();
    }

    // Focus, then the frame in which typing starts to count.
    void Activate() {
        field->ActivateInputField();
        driver.Step();
    }

    InputField* field = nullptr;
    TextLabel* label = nullptr;
    TextLabel* hint = nullptr;
};

}  // namespace

TEST_F(InputFieldTest, TakesTypedTextWithACharacterLimit) {
    field->SetCharacterLimit(5);
    Activate();
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(engine::Input::textInputActive());
    // Type hands over the whole string in one frame, so the cut to five characters shows up as a
    // single "changed Hello".
    Type("Hello, world");
    EXPECT_EQ(field->text(), "Hello");
    EXPECT_EQ(label->text(), "Hello");
    EXPECT_FALSE(hint->enabled());
    // The field is full, so this changes nothing and adds no line to the log.
    Type("!");
    EXPECT_EQ(field->text(), "Hello");
    // A backspace arrives as a character in the typed text, not as a key.
    Type("\b");
    EXPECT_EQ(field->text(), "Hell");
    // "Hell" has room for one more character: the o goes in and the exclamation mark is dropped.
    Type("o!");
    EXPECT_EQ(field->text(), "Hello");
    EXPECT_EQ(log, (std::vector<std::string>{"changed Hello", "changed Hell", "changed Hello"}));
    EXPECT_EQ(field->caretPosition(), 5);

    // The limit counts UTF-16 code units: an emoji is two, and it never goes in half.
    field->SetText("");
    // Lowered only after the text is emptied, so the cases below start from nothing.
    field->SetCharacterLimit(3);
    // The literal is split because a hex escape takes every hex digit that follows, and b is one.
    Type(
        "a\xF0\x9F\x9A\x80"
        "b");  // a, rocket, b
    EXPECT_EQ(field->text(), "a\xF0\x9F\x9A\x80");
    // The a counts one and the rocket two, so the caret stands at 3 although the UTF-8 string is
    // five bytes long.
    EXPECT_EQ(field->caretPosition(), 3);
    // One backspace takes both units of the rocket, never half of it.
    Type("\b");
    EXPECT_EQ(field->text(), "a");
    field->SetText("");
    // "ab" uses two of the three units. The rocket needs two, so it is left out whole.
    Type("ab\xF0\x9F\x9A\x80");
    EXPECT_EQ(field->text(), "ab");

    // A text set from code is cut to the limit too.
    field->SetText("abcdef");
    EXPECT_EQ(field->text(), "abc");
}

TEST_F(InputFieldTest, IgnoresWhatWasTypedBeforeItHadTheFocus) {
    // Type also steps the driver, so this text is used up in a frame where nothing has the focus.
    Type("early");
    // Typed in the frame the press focuses the field: still not for it.
    engine::Input::QueueText("same frame");
    // Press steps once, which delivers the text queued above and the mouse press in the same
    // frame.
    Press({200, 150});
    // Without the focus the empty text below would prove nothing, so the test stops here if it is
    // missing.
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "");
    Release({200, 150});
    Type("late");
    EXPECT_EQ(field->text(), "late");
}

TEST_F(InputFieldTest, ContentTypesFilterWhatIsTyped) {
    // The field keeps text and the label draws shown. They differ only in the password row, where
    // each character becomes an asterisk.
    struct Row {
        InputField::ContentType type;
        const char* typed;
        const char* text;
        const char* shown;
    };
    // In "-12a3-" the leading minus and the digits stay while the a and the second minus go,
    // leaving "-123". In "-1.2.5x" only the first point counts, leaving "-1.25". The accented
    // letter in the alphanumeric row is dropped like the punctuation.
    const Row rows[] = {
        {InputField::ContentType::Standard, "a\tb<i>", "ab<i>", "ab<i>"},
        {InputField::ContentType::IntegerNumber, "-12a3-", "-123", "-123"},
        {InputField::ContentType::IntegerNumber, "4-5", "45", "45"},
        {InputField::ContentType::DecimalNumber, "-1.2.5x", "-1.25", "-1.25"},
        {InputField::ContentType::Alphanumeric, "ab c_1!\xC3\xA9", "abc1", "abc1"},
        {InputField::ContentType::Password, "s3cret", "s3cret", "******"},
    };
    for (const Row& row : rows) {
        field->SetText("");
        field->SetContentType(row.type);
        Activate();
        Type(row.typed);
        EXPECT_EQ(field->text(), row.text) << "typed " << row.typed;
        EXPECT_EQ(label->text(), row.shown) << "typed " << row.typed;
        // Ends the edit so that the next row's Activate starts a new one.
        field->DeactivateInputField();
    }
    // A minus goes only in front, and nothing goes in front of it.
    field->SetContentType(InputField::ContentType::IntegerNumber);
    field->SetText("-5");
    Activate();
    // Activate selects the whole text. Without this move the 7 would replace "-5" instead of
    // trying to go in front of it.
    field->SetCaretPosition(0);
    Type("7-");
    EXPECT_EQ(field->text(), "-5");
}

TEST_F(InputFieldTest, PasteGoesThroughTheFieldsRulesAndCopyTakesTheSelection) {
    // Presses Control and the key in one frame and releases both in the next, so that a following
    // chord counts as a new press.
    const auto chord = [this](engine::KeyCode key) {
        engine::Input::QueueKey(engine::KeyCode::LeftControl, true);
        engine::Input::QueueKey(key, true);
        driver.Step();
        engine::Input::QueueKey(key, false);
        engine::Input::QueueKey(engine::KeyCode::LeftControl, false);
        driver.Step();
    };
    struct Row {
        const char* name;
        InputField::ContentType type;
        InputField::LineType lines;
        int limit;
        const char* before;  // all of it selected when the field takes the focus
        const char* pasted;
        const char* text;
    };
    using Type = InputField::ContentType;
    using Lines = InputField::LineType;
    // Most rows start with Standard text and no limit and vary one rule. "Rocket\r\n2\n" loses its
    // breaks on a single line, while a multi-line field turns "\r\n" into one "\n". In the row
    // that pastes "abc" over a selected "7", no character is allowed, so the selection stays
    // instead of being deleted.
    const Row rows[] = {
        {"plain", Type::Standard, Lines::SingleLine, 0, "", "Rocket 2", "Rocket 2"},
        {"replaces the selection", Type::Standard, Lines::SingleLine, 0, "Old", "Rocket 2", "Rocket 2"},
        {"line breaks dropped on one line", Type::Standard, Lines::SingleLine, 0, "", "Rocket\r\n2\n",
         "Rocket2"},
        {"one break per Windows break", Type::Standard, Lines::MultiLineNewline, 0, "", "a\r\nb", "a\nb"},
        {"digits only", Type::IntegerNumber, Lines::SingleLine, 0, "", "-12 ab3", "-123"},
        {"cut at the limit", Type::Standard, Lines::SingleLine, 4, "", "Rocket 2", "Rock"},
        {"nothing allowed changes nothing", Type::IntegerNumber, Lines::SingleLine, 0, "7", "abc", "7"},
        {"an empty clipboard", Type::Standard, Lines::SingleLine, 0, "Keep", "", "Keep"},
    };
    for (const Row& row : rows) {
        field->SetContentType(row.type);
        field->SetLineType(row.lines);
        // Set before the text, because SetText cuts to the limit in force. A limit of 0 means
        // none: "Rocket 2" goes in whole.
        field->SetCharacterLimit(row.limit);
        field->SetText(row.before);
        engine::Clipboard::SetText(row.pasted);
        Activate();
        chord(engine::KeyCode::V);
        EXPECT_EQ(field->text(), row.text) << row.name;
        EXPECT_TRUE(field->isFocused()) << row.name << ": a pasted line break does not submit";
        field->DeactivateInputField();
    }

    field->SetContentType(Type::Standard);
    field->SetLineType(Lines::SingleLine);
    field->SetCharacterLimit(0);
    field->SetText("Rocket 2");
    Activate();  // selects everything
    // Emptied first, so the text found afterwards can only come from the copy.
    engine::Clipboard::SetText("");
    chord(engine::KeyCode::C);
    EXPECT_EQ(engine::Clipboard::GetText(), "Rocket 2");
    field->SetCaretPosition(3);  // no selection: nothing to copy
    // A marker: copying without a selection has to leave the clipboard as it is, not empty it.
    engine::Clipboard::SetText("kept");
    chord(engine::KeyCode::C);
    EXPECT_EQ(engine::Clipboard::GetText(), "kept");
    field->DeactivateInputField();

    field->SetContentType(Type::Password);
    field->SetText("s3cret");
    // Selects the whole password, so the content type alone is what keeps the copy from happening.
    Activate();
    chord(engine::KeyCode::C);
    EXPECT_EQ(engine::Clipboard::GetText(), "kept") << "a password is never copied";
    field->DeactivateInputField();
}

TEST_F(InputFieldTest, ReturnSubmitsEscapeGivesUp) {
    Activate();
    // On a single line the line break submits instead of going into the text, and the change is
    // reported before the submit and the end.
    Type("abc\n");
    // One frame's typing is one change.
    EXPECT_EQ(log, (std::vector<std::string>{"changed abc", "submit abc", "end abc"}));
    log.clear();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(engine::Input::textInputActive());
    EXPECT_EQ(engine::WidgetInput::selected(), nullptr);

    Activate();  // the whole text is selected: typing replaces it
    Type("xyz");
    EXPECT_EQ(field->text(), "xyz");
    // Escape brings back the text from the start of this edit, "abc", and the end event carries
    // that text, not "xyz".
    Key(KeyCode::Escape);
    EXPECT_EQ(field->text(), "abc");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(log.back(), "end abc");

    field->SetLineType(InputField::LineType::MultiLineNewline);
    Activate();
    // With this line type the same line break becomes part of the text and the focus stays.
    Type("one\ntwo");
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "one\ntwo");
}

TEST_F(InputFieldTest, CaretAndSelectionFollowTheKeys) {
    field->SetText("hello");
    Activate();
    EXPECT_EQ(field->selectedText(), "hello");
    Key(KeyCode::RightArrow);  // collapses the selection at its end
    EXPECT_EQ(field->caretPosition(), 5);
    EXPECT_EQ(field->selectedText(), "");
    // Key handles one key at a time, so Shift is queued on its own and stays down over both arrow
    // presses. The caret goes from 5 to 3 and selects "lo".
    engine::Input::QueueKey(KeyCode::LeftShift, true);
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);
    engine::Input::QueueKey(KeyCode::LeftShift, false);
    EXPECT_EQ(field->selectedText(), "lo");
    // Typing replaces the selection: "hel" and "p" give "help".
    Type("p");
    EXPECT_EQ(field->text(), "help");
    Key(KeyCode::Home);
    EXPECT_EQ(field->caretPosition(), 0);
    // Delete takes the character after the caret, here the h.
    Key(KeyCode::Delete);
    EXPECT_EQ(field->text(), "elp");
    Key(KeyCode::End);
    Type("\b\b");
    EXPECT_EQ(field->text(), "e");
    engine::Input::QueueKey(KeyCode::LeftControl, true);
    Key(KeyCode::A);
    engine::Input::QueueKey(KeyCode::LeftControl, false);
    // Control+A has selected the text, so one backspace empties the field and the hint comes back.
    Type("\b");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->enabled());
}

TEST_F(InputFieldTest, HeldArrowsRepeatAfterADelay) {
    // Long enough that the caret can't reach the end and stop there, which would hide a repeat too
    // many.
    field->SetText("abcdefghijklmnopqrstuvwxyz");
    Activate();
    Key(KeyCode::Home);
    // Only the press is queued, so the key counts as held through every step until the release
    // below.
    engine::Input::QueueKey(KeyCode::RightArrow, true);
    driver.Step(0.1f);  // pressed: one step
    EXPECT_EQ(field->caretPosition(), 1);
    driver.Step(0.3f);  // held 0.3 s
    EXPECT_EQ(field->caretPosition(), 1);
    driver.Step(0.25f);  // 0.55 s: past the delay
    EXPECT_EQ(field->caretPosition(), 2);
    // Past the delay, each frame of 0.06 s moves the caret once: 2 + 4 = 6.
    for (int i = 0; i < 4; ++i) driver.Step(0.06f);
    EXPECT_EQ(field->caretPosition(), 6);
    engine::Input::QueueKey(KeyCode::RightArrow, false);
    // Another 0.6 s without the key must not move the caret.
    driver.Step(0.3f);
    driver.Step(0.3f);
    EXPECT_EQ(field->caretPosition(), 6);
}

TEST_F(InputFieldTest, PressingFocusesAndPressingElsewhereEndsTheEdit) {
    Click({200, 150});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(engine::WidgetInput::selected(), field);
    Type("hi");
    EXPECT_EQ(field->text(), "hi");
    // This point lies outside the field, which spans x 100..300 and y 130..170.
    Click({20, 20});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(log.back(), "end hi");
    Type("more");
    EXPECT_EQ(field->text(), "hi");

    // Not interactable: a press does nothing.
    field->SetInteractable(false);
    Click({200, 150});
    EXPECT_FALSE(field->isFocused());
    // Disabled while editing: editing ends.
    field->SetInteractable(true);
    Click({200, 150});
    ASSERT_TRUE(field->isFocused());
    // No step follows: disabling ends the edit and stops text input within the call itself.
    field->SetEnabled(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(engine::Input::textInputActive());
}

TEST_F(InputFieldTest, APanelOverTheFieldTakesThePress) {
    // The centred panel covers x 150..250 and y 100..200. The first click at x 200 hits it, while
    // the one at x 290 lands on the uncovered part of the field.
    auto* panel = uitest::MakeBox(canvas->transform(), "Panel", {100, 100})->sceneObject();
    panel->AddComponent<engine::Image>();
    Click({200, 150});
    EXPECT_FALSE(field->isFocused());
    Click({290, 150});  // beside the panel, still on the field
    EXPECT_TRUE(field->isFocused());
}
