/*
 * Drives text entry from queued key and text events through to the finished string, with a base
 * menu lying under the input on a screen manager. Opening an input takes the label's text as the
 * buffer and makes the input the current screen; closing it reports the text and brings the base
 * menu back. Events are queued first and take effect in the next driver step, so the order of
 * queueing and stepping matters in each test. The later tests cover the touch keyboard and the
 * text box that forwards to whichever kind of input its object has.
 */
#include "src/input/ScreenManager.h"
#include "src/input/TouchInputManager.h"
#include "src/ui/widgets/MobileTextInput.h"
#include "src/ui/widgets/TextBox.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/widgets/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Input;
using engine::KeyCode;

// A base menu with a text input above it, both under one screen manager.
class TextEntry : public ::testing::Test {
protected:
    // Input and the time scale are shared by the whole process, so both are brought to a known
    // state before the screens are built.
    void SetUp() override {
        Input::Reset();
        Input::Attach(driver.engine());
        engine::Time::SetTimeScale(1);
        auto* root = engine::SceneObject::Create("Screens");
        screens = root->AddComponent<ScreenManager>();
        base = engine::SceneObject::Create("Base")->AddComponent<BaseMenu>();
        base->pauseWhileOpen = false;  // game time runs under the base menu
        engine::Ref<BaseMenu> b(base);
        // The stack is given as a function that yields the base menu; this is the screen the tests
        // expect once an input closes.
        screens->SetStack([b]() -> Screen* { return b.Get(); });
        input = MakeInput("Input");
        driver.Step();
    }
    void TearDown() override {
        // The flag is static; left on, it would put the following tests on the touch keyboard.
        TouchInputManager::phonePlatform = false;
        Input::Detach(driver.engine());
        Input::Reset();
    }

    // The least a menu needs to stand at the bottom of the stack; its open and close hooks do
    // nothing.
    struct BaseMenu : MenuScreen {
        CloseMode GetCloseMode() const override { return CloseMode::None; }
        void OnOpen() override {}
        void OnClose() override {}
    };

    // Builds an input whose label sits inside a holder that starts hidden; opening the input shows
    // the holder and finishing hides it again.
    MobileTextInput* MakeInput(const char* name) {
        auto* o = engine::SceneObject::Create(name);
        auto* holder = engine::SceneObject::Create("Holder", o->transform());
        holder->SetActive(false);
        auto* label =
            engine::SceneObject::Create("Text", holder->transform())->AddComponent<engine::TextLabel>();
        auto* in = o->AddComponent<MobileTextInput>();
        in->holder = holder;
        in->textField = label;
        // Collects the finished texts in order, so a test can check both the text and that it was
        // reported just once.
        in->onInputFinished = [this](const std::string& t) { finished.push_back(t); };
        return in;
    }
    void Key(KeyCode key, bool down) { Input::QueueKey(key, down); }
    // One Backspace press as the window reports it: the key and a "\b" in the typed text.
    void PressBackspace() {
        // The key stays down until a test queues its release, and the repeat tests rely on that.
        Key(KeyCode::Backspace, true);
        Input::QueueText("\b");
    }
    std::string Buffer() const { return input->Text(); }

    engine::HeadlessDriver driver{0.01f};
    ScreenManager* screens = nullptr;
    BaseMenu* base = nullptr;
    MobileTextInput* input = nullptr;
    std::vector<std::string> finished;
};

TEST_F(TextEntry, TypingInsertsAtCursorAndReturnFinishes) {
    input->textField->SetText("ac");
    input->Open();
    EXPECT_TRUE(input->holder->activeSelf());
    // Opening puts the cursor behind the existing text, here after "ac".
    EXPECT_EQ(input->cursorPosition, 2);
    // Moves the cursor from 2 to 1, between "a" and "c", so the "b" lands in the middle and leaves
    // the cursor at 2.
    Key(KeyCode::LeftArrow, true);
    driver.Step();
    Key(KeyCode::LeftArrow, false);
    Input::QueueText("b\r\n");  // line breaks never go into a single-line text
    driver.Step();
    EXPECT_EQ(Buffer(), "abc");
    EXPECT_EQ(input->cursorPosition, 2);
    EXPECT_NE(input->textField->text().find('|'), std::string::npos);  // the cursor shows
    Key(KeyCode::Return, true);
    driver.Step();
    EXPECT_EQ(screens->CurrentScreen(), base);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], "abc");
    // The label ends with the plain text, without the cursor bar it showed during entry.
    EXPECT_EQ(input->textField->text(), "abc");
    EXPECT_FALSE(input->holder->activeSelf());
    // The buffer exists only during entry; an empty optional differs from an entry whose text is
    // empty.
    EXPECT_FALSE(input->text.has_value());
}

TEST_F(TextEntry, EscapeDoesNotCloseAndMultilineReturnBreaksLine) {
    input->multiline = true;
    input->Open();
    Input::QueueText("x");
    // Escape arrives in the same frame as the "x": the letter is kept and the screen stays open.
    Key(KeyCode::Escape, true);
    driver.Step();
    Key(KeyCode::Escape, false);
    Key(KeyCode::Return, true);
    driver.Step();
    EXPECT_EQ(screens->CurrentScreen(), input);
    EXPECT_EQ(Buffer(), "x\n");
}

TEST_F(TextEntry, HeldBackspaceDeletesOnceThenRepeatsAndStopsAtStart) {
    input->textField->SetText("abcdefghijkl");  // 12
    input->Open();
    PressBackspace();
    driver.Step();
    // Checked between repeat times (0.5 s, then every 0.05 s after the press), held all along.
    struct Case {
        float at;  // seconds since the press
        int length;
    } cases[] = {{0.0f, 11}, {0.2f, 11}, {0.47f, 11}, {0.525f, 10}, {0.575f, 9}, {0.675f, 7}, {2.0f, 0}};
    // Time since the frame that handled the press, so the case at 0 s is checked without a further
    // step.
    float now = 0;
    for (const Case& c : cases) {
        // Half a frame of slack keeps rounding in the summed time from adding a step too many.
        while (now + 0.005f < c.at) {
            driver.Step();
            now += 0.01f;
        }
        EXPECT_EQ(static_cast<int>(Buffer().size()), c.length) << "at " << c.at;
    }
    EXPECT_EQ(input->cursorPosition, 0);
    Input::QueueText("z");  // typing still works after the repeat has run dry
    driver.Step();
    EXPECT_EQ(Buffer(), "z");
}

TEST_F(TextEntry, ReleasingBackspaceStopsTheRepeat) {
    input->textField->SetText("abcdef");
    input->Open();
    PressBackspace();
    driver.Step();
    Key(KeyCode::Backspace, false);
    // One second, well past the 0.5 s after which a held key would begin to repeat.
    for (int i = 0; i < 100; ++i) driver.Step();
    EXPECT_EQ(Buffer(), "abcde");
}

TEST_F(TextEntry, ArrowRepeatStopsAtEnds) {
    input->textField->SetText("abcdef");
    input->Open();
    Key(KeyCode::LeftArrow, true);
    // A second of holding is enough to cross six characters, so the cursor has to stop at 0 and,
    // on the way back, at 6.
    for (int i = 0; i < 100; ++i) driver.Step();
    EXPECT_EQ(input->cursorPosition, 0);
    Key(KeyCode::LeftArrow, false);
    Key(KeyCode::RightArrow, true);
    for (int i = 0; i < 100; ++i) driver.Step();
    EXPECT_EQ(input->cursorPosition, 6);
    // Typing shows that the cursor really stands at the end and not just that its number says so.
    Input::QueueText("!");
    driver.Step();
    EXPECT_EQ(Buffer(), "abcdef!");
}

// "ab" plus the rocket is 2 + 2 = 4 units. With a limit of 3 the rocket is dropped whole, since
// half a pair would not be a valid character. A limit of 0 lets nothing in; it does not mean
// unlimited.
TEST_F(TextEntry, CharacterLimitCountsUtf16UnitsAndKeepsPairsWhole) {
    struct Case {
        const char* typed;
        int limit;
        const char* kept;
    } cases[] = {{"abcdef", 4, "abcd"},
                 {"ab\xF0\x9F\x9A\x80", 3, "ab"},  // the rocket needs two units
                 {"ab\xF0\x9F\x9A\x80", 4, "ab\xF0\x9F\x9A\x80"},
                 {"abc", 0, ""}};
    for (const Case& c : cases) {
        input->textField->SetText("");
        input->characterLimit = c.limit;
        input->Open();
        Input::QueueText(c.typed);
        driver.Step();
        EXPECT_EQ(Buffer(), c.kept) << c.typed << " limit " << c.limit;
        // Ends this entry, so that the next case opens afresh on the emptied label with its own
        // limit.
        input->Close();
    }
}

// The rocket is four bytes in UTF-8 and two units in UTF-16, yet one press must remove it as one
// character.
TEST_F(TextEntry, BackspaceRemovesASurrogatePairWhole) {
    input->textField->SetText("a\xF0\x9F\x9A\x80");
    input->Open();
    PressBackspace();
    driver.Step();
    EXPECT_EQ(Buffer(), "a");
}

TEST_F(TextEntry, CursorBlinksWithoutShiftingTheText) {
    input->textField->SetText("ab");
    input->Open();
    std::vector<std::string> shown;
    // 80 frames are 0.8 s, long enough to catch the cursor both shown and hidden.
    for (int i = 0; i < 80; ++i) {
        driver.Step();
        shown.push_back(input->textField->text());
    }
    EXPECT_NE(std::find(shown.begin(), shown.end(), "ab|"), shown.end());
    // In the hidden phase the bar stays in the text with zero alpha. Taking it out would change
    // the text's width and make it jump at each blink.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "ab<color=#ffffff00>|</color>"), shown.end());
}

TEST_F(TextEntry, TouchKeyboardCutsToLimitAndClosesWhenDismissed) {
    // Set before opening, so that this entry runs on the touch keyboard.
    TouchInputManager::phonePlatform = true;
    input->characterLimit = 3;
    input->textField->SetText("a");
    input->Open();
    Input::QueueText("bcde");
    driver.Step();
    // "a" plus "bcde" is cut to the limit of 3 during entry, not just when it finishes.
    EXPECT_EQ(Buffer(), "abc");
    EXPECT_EQ(input->textField->text(), "abc");  // no cursor on the touch keyboard
    Input::StopTextInput();                      // the player dismisses the keyboard
    driver.Step();
    EXPECT_EQ(screens->CurrentScreen(), base);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], "abc");
    auto* box = input->sceneObject()->AddComponent<TextBox>();
    // The entry is over by now, and the text box still answers with the final text.
    EXPECT_EQ(box->Text(), "abc");
}

TEST_F(TextEntry, OpeningASecondInputClosesTheFirst) {
    MobileTextInput* second = MakeInput("Second");
    input->textField->SetText("first");
    input->Open();
    second->Open();
    EXPECT_EQ(screens->CurrentScreen(), second);
    // The first input is finished, not dropped: its text is reported as the second one opens.
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], "first");
    second->Close();
    EXPECT_EQ(screens->CurrentScreen(), base);  // the first is not reopened
}

TEST_F(TextEntry, TextBoxUsesWhicheverTheObjectCarries) {
    auto* plain = engine::SceneObject::Create("Plain")->AddComponent<TextBox>();
    // With neither kind of input on the object there is no text, which is told apart from an empty
    // one; setting and opening do nothing.
    EXPECT_FALSE(plain->Text().has_value());
    plain->SetText("ignored");
    plain->Open();
    EXPECT_EQ(plain->GetScreenMenu(), nullptr);

    auto* fieldObject = engine::SceneObject::Create("Field");
    auto* field = fieldObject->AddComponent<engine::InputField>();
    auto* fieldBox = fieldObject->AddComponent<TextBox>();
    fieldBox->SetText("typed");
    EXPECT_EQ(fieldBox->Text(), "typed");
    engine::Time::SetTimeScale(0);  // prompts pause the game before they open their text box
    fieldBox->Open();
    // Focus comes after a delay in real time, as game time stands still here. 5 frames make 0.05
    // s, and the 10 after them bring it to 0.15 s, past the 0.1 s delay.
    driver.StepFrames(5);
    EXPECT_FALSE(field->isFocused());  // 0.1 s of real time not yet passed
    driver.StepFrames(10);
    EXPECT_TRUE(field->isFocused());
    engine::Time::SetTimeScale(1);

    // On an object with a mobile input the box keeps no state of its own: holder, text, opening
    // and closing all act on that input.
    auto* box = input->sceneObject()->AddComponent<TextBox>();
    EXPECT_EQ(box->GetScreenMenu(), input);
    auto* other = engine::SceneObject::Create("Other");
    box->SetHolder(other);
    EXPECT_EQ(input->holder.Get(), other);
    box->SetText("set");
    EXPECT_EQ(input->textField->text(), "set");
    box->Open();
    EXPECT_EQ(screens->CurrentScreen(), input);
    EXPECT_EQ(box->Text(), "set");
    box->Close();
    EXPECT_EQ(screens->CurrentScreen(), base);
}

}  // namespace
}  // namespace Tavo
