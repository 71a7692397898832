/*
 * Opens the message, options and loading menus over a root screen on a headless engine, then
 * checks their widgets, callback counts and the screen stack. Opening and closing through code
 * takes effect within the call, while key presses and elapsed time need driver steps. Loops over
 * cases reuse one menu instance, so a case has to be back at the root screen before the next one
 * starts, and leftovers from an earlier open would show.
 */
#include "src/input/ScreenManager.h"
#include "src/ui/menus/LoadingMenu.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuOpenState.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "tests/ui/menus/MenuTestScene.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;

// The shared menus over a root screen.
class MenuFramework : public testing::MenuTestScene {
protected:
    void SetUp() override {
        engine::UIFields::Register();
        BuildScreens(driver);
        BuildMenus();
        driver.Step();
    }

    // The lambda owns its copy of the string, so the message can ask for the text again after the
    // caller's temporary is gone, as when it returns from under another screen.
    MessageMenu::TextFunction Text(std::string text) {
        return [text] { return text; };
    }

    engine::HeadlessDriver driver{0.01f};
};

TEST_F(MenuFramework, RegistryTakesTheMenusOfTheCreatedComponent) {
    EXPECT_EQ(Menu::read.Get(), message);
    EXPECT_EQ(Menu::options.Get(), options);
    EXPECT_EQ(Menu::loading.Get(), loading);
}

TEST_F(MenuFramework, ShowReportKeepsTheFirstFiveThousandUnits) {
    const std::string emoji = "\xF0\x9F\x9A\x80";  // one character of two UTF-16 units
    struct Case {
        std::string report;
        std::string shown;
    };
    // The limit counts UTF-16 units while the strings hold UTF-8 bytes. 4999 letters plus the
    // emoji make 5001 units, and a cut at 5000 would split the pair, so the whole emoji goes. 4998
    // letters plus the emoji make exactly 5000 units, so it stays although it ends at byte 5002,
    // and only the f is dropped.
    const std::vector<Case> cases = {
        {std::string(6000, 'a'), std::string(5000, 'a')},
        {std::string(12, 'b'), std::string(12, 'b')},
        {std::string(5000, 'c'), std::string(5000, 'c')},
        {std::string(4999, 'd') + emoji, std::string(4999, 'd')},
        {std::string(4998, 'e') + emoji + "f", std::string(4998, 'e') + emoji},
        {"", ""},
    };
    for (const Case& c : cases) {
        message->ShowReport(c.report, nullptr);
        EXPECT_EQ(message->text->text(), c.shown) << "length " << c.report.size();
        EXPECT_TRUE(message->background->enabled());
        EXPECT_TRUE(message->closeButtonBlack->activeSelf());
        EXPECT_EQ(message->text->alignment(), engine::TextAlignment::MiddleCenter);
        screens->CloseStack();
    }
}

TEST_F(MenuFramework, MessageLooksFollowBackgroundAndCentring) {
    struct Case {
        bool background, center;
    };
    // The background flag also picks the close button: black with the background, translucent
    // without it, never both. The mixed pairs show that centring is independent of that choice.
    for (Case c : {Case{true, true}, Case{false, false}, Case{true, false}, Case{false, true}}) {
        message->Open(Text("hi"), CloseMode::Current, c.background, c.center);
        EXPECT_TRUE(message->holder->activeSelf());
        EXPECT_EQ(message->background->enabled(), c.background);
        EXPECT_EQ(message->closeButtonBlack->activeSelf(), c.background);
        EXPECT_EQ(message->closeButtonTranslucent->activeSelf(), !c.background);
        EXPECT_EQ(message->text->alignment(),
                  c.center ? engine::TextAlignment::MiddleCenter : engine::TextAlignment::MiddleLeft);
        message->Close();
        EXPECT_FALSE(message->holder->activeSelf());
    }
}

TEST_F(MenuFramework, MessageCloseCallbackRunsOnCloseAndWhenCovered) {
    struct Case {
        const char* name;
        int covers;  // screens opened over the message and closed again
        int expected;
    };
    // Being covered counts as a close, so the callback runs once per covering screen and once more
    // at the end: two covers give 2 + 1 = 3 calls. A callback passed here has to tolerate repeated
    // runs.
    for (Case c : {Case{"closed", 0, 1}, Case{"covered once", 1, 2}, Case{"covered twice", 2, 3}}) {
        int calls = 0;
        message->Open(
            Text("note"), [&calls] { ++calls; }, CloseMode::Current, true, true);
        for (int i = 0; i < c.covers; ++i) {
            options->Open();  // the plain open of a menu screen
            options->Close();
        }
        EXPECT_EQ(message->text->text(), "note") << c.name;  // text rebuilt on return
        message->Close();
        EXPECT_EQ(calls, c.expected) << c.name;
        EXPECT_EQ(screens->CurrentScreen(), base) << c.name;
    }
}

// With no screen stack in the scene the box cannot show; its waiter must not wait for ever.
TEST_F(MenuFramework, WithoutAScreenStackAMessageRunsItsCloseActionAtOnce) {
    // The screens pointer must not be used after this, so the rest of the test goes through
    // message alone; TearDown needs only the driver.
    engine::DestroyImmediate(screens->sceneObject());
    ASSERT_FALSE(ScreenManager::main);
    int calls = 0;
    message->Open(
        Text("nowhere to show"), [&calls] { ++calls; }, CloseMode::Current, true, true);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(message->holder->activeSelf());
    MessageMenu::MessageSink([&calls] { ++calls; })->Log("from translations");
    EXPECT_EQ(calls, 2);
}

TEST_F(MenuFramework, StackModeClosesTheWholeStackOnCloseAndEscape) {
    for (bool escape : {false, true}) {
        options->Open();
        message->Open(Text("x"), CloseMode::Stack, true, true);
        // Root, options and message make 3. Closing just the message would leave 2, so ending at 1
        // shows that everything above the root went.
        ASSERT_EQ(screens->GetStackCount(), 3);
        if (escape) {
            PressEscape();
        } else {
            message->Close();
        }
        EXPECT_EQ(screens->GetStackCount(), 1) << "escape " << escape;
        EXPECT_EQ(screens->CurrentScreen(), base);
    }
}

TEST_F(MenuFramework, LogShowsTheTextAndSinkRunsCloseAction) {
    message->Log("Cannot do that");
    EXPECT_EQ(message->text->text(), "Cannot do that");
    message->Close();
    int closed = 0;
    auto sink = MessageMenu::MessageSink([&closed] { ++closed; });
    sink->Log("from translations");
    EXPECT_EQ(message->text->text(), "from translations");
    EXPECT_EQ(screens->CurrentScreen(), message);
    message->Close();
    EXPECT_EQ(closed, 1);
}

TEST_F(MenuFramework, OptionsCloseButtonFollowsItsMode) {
    struct Case {
        CancelButtonMode mode;
        bool active;
        std::string text;
    };
    // The same menu serves the three modes in turn, so each open has to set the button afresh:
    // Cancel must show what None has hidden.
    for (const Case& c :
         {Case{CancelButtonMode::None, false, ""}, Case{CancelButtonMode::Cancel, true, "Cancel"},
          Case{CancelButtonMode::Close, true, "Close"}}) {
        screens->OpenScreen(options->CreateDelegate(CloseMode::Current, c.mode, nullptr, nullptr, {}));
        EXPECT_EQ(options->closeButton->sceneObject()->activeSelf(), c.active);
        EXPECT_EQ(options->closeButtonText->Text(), c.text);
        options->Close();
    }
}

TEST_F(MenuFramework, OptionsContentIsBuiltFromElementsAndRebuiltOnReturn) {
    std::vector<std::string> built;
    int opened = 0, closed = 0;
    std::vector<MenuElement> elements = {
        [&built](SceneObject* parent) {
            built.push_back("title");
            SceneObject::Create("Title", parent->transform());
        },
        nullptr,  // skipped
        [&built](SceneObject* parent) {
            built.push_back("button");
            SceneObject::Create("Button", parent->transform());
        },
    };
    screens->OpenScreen(options->CreateDelegate(
        CloseMode::Current, CancelButtonMode::None, [&opened] { ++opened; }, [&closed] { ++closed; },
        elements));
    ASSERT_TRUE(options->content);
    // Valid only while this content exists. Covering the menu drops the content and the return
    // builds a new one, which is why the element functions run twice, the open callback twice, and
    // the close callback once before Escape and once with it.
    SceneObject* first = options->content->sceneObject();
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->parent(), options->contentHolder->sceneObject());
    ASSERT_EQ(first->childCount(), 2u);
    EXPECT_EQ(first->GetChild(0)->name(), "Title");
    EXPECT_TRUE(options->holder->sceneObject()->activeSelf());

    message->Open(Text("over"), CloseMode::Current, true, true);
    EXPECT_FALSE(options->content);
    EXPECT_FALSE(options->holder->sceneObject()->activeSelf());
    message->Close();
    ASSERT_TRUE(options->content);
    EXPECT_EQ(built, (std::vector<std::string>{"title", "button", "title", "button"}));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(closed, 1);

    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    driver.Step();
    EXPECT_EQ(screens->CurrentScreen(), base);
    EXPECT_EQ(closed, 2);
}

TEST(LoadingMenuDots, SuffixCyclesThroughZeroToThreeVisibleDots) {
    // Each suffix holds three dots, the pending ones drawn fully transparent, so the label keeps
    // its width while the dots advance. The index wraps by k % 4: k = 5 shows one dot, like k = 1.
    const char* expected[] = {"<color=#00000000>...</color>", ".<color=#00000000>..</color>",
                              "..<color=#00000000>.</color>", "..."};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(LoadingMenu::DotsSuffix(k), expected[k % 4]) << k;
}

TEST_F(MenuFramework, LoadingDotsStepOnRealTimeWhilePaused) {
    // With no close condition the menu stays until code closes it. Opening sets timeScale to 0, so
    // the dots cannot run on scaled time. The title's own trailing dots are cut first, or they
    // would add to the animated ones.
    loading->Open("Loading...", nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(loading->menuHolder->activeSelf());
    EXPECT_EQ(loading->baseText, "Loading");
    std::vector<std::string> seen = {loading->text->text()};
    for (int frame = 0; frame < 100; ++frame) {
        driver.Step();
        if (loading->text->text() != seen.back()) seen.push_back(loading->text->text());
    }
    ASSERT_GE(seen.size(), 4u);
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(seen[k], "Loading" + LoadingMenu::DotsSuffix(static_cast<int>(k)));
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    driver.Step();
    EXPECT_EQ(screens->CurrentScreen(), loading);  // Escape does nothing
    loading->AsLoadingScreen("Loading...")->Close();
    EXPECT_EQ(screens->CurrentScreen(), base);
    EXPECT_FALSE(loading->menuHolder->activeSelf());
}

TEST_F(MenuFramework, LoadingClosesWithinOneStepOfItsCondition) {
    struct Case {
        float doneAfter;  // real seconds after opening
    };
    // A condition that already holds closes the menu inside Open, so the zero case needs no frame.
    // For 0.31 the menu must close between 0.31 and 0.31 + kDotSeconds + 0.03: one dot interval
    // may pass before it reacts, plus three frames of slack.
    for (Case c : {Case{0.0f}, Case{0.05f}, Case{0.31f}, Case{1.0f}}) {
        float elapsed = 0;
        loading->Open("Wait", [&elapsed, c] { return elapsed >= c.doneAfter; });
        if (c.doneAfter == 0) {
            EXPECT_EQ(screens->CurrentScreen(), base);
            continue;
        }
        float closedAt = -1;
        // The clock moves after Step, so the condition sees each new value one frame later. 200
        // steps cap the wait at 2 s; a menu that stays open leaves closedAt at -1 and fails the
        // lower bound.
        for (int frame = 0; frame < 200 && closedAt < 0; ++frame) {
            driver.Step();
            elapsed += 0.01f;
            if (screens->CurrentScreen() == base) closedAt = elapsed;
        }
        EXPECT_GE(closedAt, c.doneAfter) << c.doneAfter;
        EXPECT_LE(closedAt, c.doneAfter + LoadingMenu::kDotSeconds + 0.03f) << c.doneAfter;
        EXPECT_FALSE(loading->menuHolder->activeSelf());
    }
}

TEST_F(MenuFramework, MenuOpenStateClosesOnlyAnOpenMenu) {
    // Declared before state, so it is destroyed after it. Invoking this list is how state learns
    // that the menu has closed, after which Close no longer reaches the callback.
    engine::HandlerList<> onClose;
    int closes = 0;
    MenuOpenState state([&closes] { ++closes; }, onClose);
    EXPECT_TRUE(state.isOpen());
    state.Close();
    EXPECT_EQ(closes, 1);
    onClose.Invoke();
    EXPECT_FALSE(state.isOpen());
    state.Close();
    EXPECT_EQ(closes, 1);
    MenuOpenState none;
    EXPECT_FALSE(none.isOpen());
    none.Close();
}

}  // namespace
}  // namespace Tavo
