/*
 * Drives pointer, wheel and key input through a headless driver, frame by frame, and checks what a
 * game screen, a menu or a key binding gets from it. Most tests queue input, advance the driver by
 * a chosen time step, and then read what the screen's callbacks stored in the recorder. Input is
 * queued before the step that is meant to see it, so that order matters throughout. Other tests
 * ask the hit search directly. The platform flag, the pointer table and the engine clock are
 * shared state that some tests set or track by hand.
 */
#include "src/input/GameInputScreen.h"
#include "src/input/Key.h"
#include "src/input/KeysNode.h"
#include "src/input/MenuScreen.h"
#include "src/input/Pointcast.h"
#include "src/input/ScreenManager.h"
#include "src/input/TouchInputManager.h"
#include "src/foundation/variables/Float_Local.h"
#include "src/ui/widgets/Button.h"
#include "tests/input/InputReset.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;

// A game screen that records what reaches it.
struct Recorder {
    // Receives only the string "moved", so its size counts how often onNotStationary fired.
    std::vector<std::string> events;
    // One value per finished press, so checking for a size of 1 also proves that the end was
    // reported exactly once.
    std::vector<bool> clicks;
    std::vector<Vector2> drags;
    std::vector<float> zooms;
    int longClicks = 0;
};

// Builds a touch manager, a screen stack with the game screen as its only entry, and callbacks
// that write into rec. gtest constructs a new fixture for each test, so the recorder starts empty
// every time.
class PointerInput : public ::testing::Test {
protected:
    void SetUp() override {
        testing::AttachFreshInput(driver);
        auto* root = engine::SceneObject::Create("Input");
        manager = root->AddComponent<TouchInputManager>();
        screens = root->AddComponent<ScreenManager>();
        game = engine::SceneObject::Create("Game")->AddComponent<GameInputScreen>();
        game->onInputEnd = [this](const InputEndData& d) { rec.clicks.push_back(d.click); };
        game->onDrag = [this](const TouchDelta& d) { rec.drags.push_back(d.deltaPixel); };
        game->onZoom = [this](const ZoomData& d) { rec.zooms.push_back(d.zoomFactor); };
        game->onTouchLongClick = [this](const LongClickData&) { ++rec.longClicks; };
        game->onNotStationary = [this](const NotStationaryData&) { rec.events.push_back("moved"); };
        engine::Ref<GameInputScreen> g(game);
        screens->SetStack([g]() -> Screen* { return g.Get(); });
        // This single frame also moves the clock before the test body runs; the exact timing test
        // counts on there being just one.
        driver.Step(0.01f);
    }
    void TearDown() override {
        // The flag is static, so a touch test that leaves it set would send the next test's mouse
        // input down the phone path.
        TouchInputManager::phonePlatform = false;
        testing::DetachInput(driver);
    }
    // Only queues the input; the caller has to step the driver afterwards. Button 0 is the left
    // one and any other number means the right one.
    void Mouse(Vector2 at, int button, bool down) {
        Input::QueueMousePosition(at);
        Input::QueueKey(button == 0 ? KeyCode::MouseLeft : KeyCode::MouseRight, down);
    }

    engine::HeadlessDriver driver{0.01f};
    TouchInputManager* manager = nullptr;
    ScreenManager* screens = nullptr;
    GameInputScreen* game = nullptr;
    Recorder rec;
};

// The release takes one more frame than heldFrames: 18 gives 19 frames or 0.19 s, a click, while
// 21 gives 0.22 s, too long. The two short presses differ only in distance, where 30 pixels is too
// far and 10 is still a click.
TEST_F(PointerInput, ClickOnlyUnderTwoTenthsAndWithinThreshold) {
    struct Case {
        int heldFrames;  // of 0.01 s
        Vector2 release;
        bool click;
    } cases[] = {
        {18, {100, 100}, true}, {21, {100, 100}, false}, {5, {130, 100}, false}, {5, {110, 100}, true}};
    for (const Case& c : cases) {
        rec.clicks.clear();
        Mouse({100, 100}, 0, true);
        driver.Step(0.01f);
        for (int i = 0; i < c.heldFrames; ++i) driver.Step(0.01f);
        Mouse(c.release, 0, false);
        driver.Step(0.01f);
        ASSERT_EQ(rec.clicks.size(), 1u) << c.heldFrames;
        EXPECT_EQ(rec.clicks[0], c.click)
            << "held " << c.heldFrames << " frames, released at x=" << c.release.x;
    }
}

// Whether a press is a click depends on where it ends, not on how far it strayed. In the second
// case the pointer is 30 pixels off on its last path frame, yet it is released 5 pixels from the
// press and clicks.
TEST_F(PointerInput, APointerThatWanderedAwayAndCameBackStillClicks) {
    // 1920 x 880: the move threshold is 16.8 pixels. Released at 0.15 s.
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // one frame of 0.01 s each, from a press at (100, 100)
        Vector2 release;
        bool click;
        // Expected number of "moved" reports. A press gives at most one, even when the pointer
        // leaves the threshold twice.
        int firstMoves;
    };
    const Case cases[] = {
        {"out 20 px and back to 5 px", {{120, 100}, {110, 100}, {105, 100}}, {105, 100}, true, 1},
        {"out twice, raised once", {{120, 100}, {100, 100}, {100, 130}}, {100, 105}, true, 1},
        {"stayed out", {{120, 100}}, {120, 100}, false, 1},
        {"never out", {{110, 100}, {90, 105}}, {100, 100}, true, 0},
    };
    for (const Case& c : cases) {
        rec.clicks.clear();
        rec.events.clear();
        Mouse({100, 100}, 0, true);
        driver.Step(0.01f);
        int frames = 1;
        for (Vector2 at : c.path) {
            Input::QueueMousePosition(at);
            driver.Step(0.01f);
            ++frames;
        }
        // Pads every path to the same number of frames, so all releases come equally early and
        // only the distance can decide the result.
        for (; frames < 14; ++frames) driver.Step(0.01f);
        Mouse(c.release, 0, false);
        driver.Step(0.01f);
        ASSERT_EQ(rec.clicks.size(), 1u) << c.name;
        EXPECT_EQ(rec.clicks[0], c.click) << c.name;
        EXPECT_EQ(static_cast<int>(rec.events.size()), c.firstMoves) << c.name;
    }
}

// The time limit is exclusive: a press of exactly 0.2 s is no click, and the nearest shorter one
// the clock can show is. Steps of 0.01 s cannot hit that border reliably because of float
// rounding, so the release delta is searched for.
TEST_F(PointerInput, APressOfExactlyTwoTenthsIsNoClick) {
    // The engine's clock adds each frame's delta in double precision and reads back as a float. The test
    // keeps the same clock (after the fixture's single frame it is exactly a float) and picks the release
    // delta that makes the float difference exactly 0.2 s, or one float step less.
    double clock = static_cast<double>(engine::Time::unscaledTime());
    // A failed ASSERT inside the lambda leaves only the lambda, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    auto step = [&](float d) {
        driver.Step(d);
        clock += static_cast<double>(d);
        ASSERT_EQ(engine::Time::unscaledTime(), static_cast<float>(clock)) << "the clock runs as expected";
    };
    const float limit = TouchInputManager::kClickTime;
    struct Case {
        const char* name;
        bool exact;  // else the longest press the clock can show below 0.2 s
        bool click;
    };
    const Case cases[] = {{"exactly 0.2 s", true, false}, {"the last clock value below 0.2 s", false, true}};
    for (const Case& c : cases) {
        rec.clicks.clear();
        Mouse({100, 100}, 0, true);
        ASSERT_NO_FATAL_FAILURE(step(0.01f));
        const float press = static_cast<float>(clock);
        // Stays negative when the search finds no fitting delta, which the check after the loop
        // turns into a failure.
        float d = -1;
        // Walks through every float within a millionth of the limit and repeats the clock's own
        // rounding for each: add in double, round to float, subtract the press time. The exact
        // case stops at the first match, while the other keeps overwriting d and so ends with the
        // longest delta still below the limit.
        for (float t = limit - 1e-6f; t < limit + 1e-6f; t = std::nextafter(t, 1.0f)) {
            const float held = static_cast<float>(clock + static_cast<double>(t)) - press;
            if (c.exact ? held == limit : held < limit) d = t;
            if (c.exact && d > 0) break;
        }
        ASSERT_GT(d, 0) << c.name;
        Mouse({100, 100}, 0, false);
        ASSERT_NO_FATAL_FAILURE(step(d));
        const float held = engine::Time::unscaledTime() - press;
        if (c.exact)
            ASSERT_EQ(held, limit) << c.name;
        else
            ASSERT_LT(held, limit) << c.name;
        ASSERT_EQ(rec.clicks.size(), 1u) << c.name;
        EXPECT_EQ(rec.clicks[0], c.click) << c.name;
    }
}

TEST_F(PointerInput, LongClickOnceAfterHoldOnTouchOnly) {
    TouchInputManager::phonePlatform = true;
    // The table was sized for the desktop during SetUp, so switching the platform flag means
    // resizing it by hand too.
    manager->pointerStates.assign(TouchInputManager::kPhoneSlots, std::nullopt);
    Input::SetTouches({{0, engine::TouchPhase::Began, {50, 50}, {0, 0}}});
    driver.Step(0.1f);
    // Five further frames of 0.1 s hold the finger for 0.5 s in total. A count of 1 shows that
    // continued holding does not raise the event again.
    for (int i = 0; i < 5; ++i) {
        Input::SetTouches({{0, engine::TouchPhase::Stationary, {50, 50}, {0, 0}}});
        driver.Step(0.1f);
    }
    EXPECT_EQ(rec.longClicks, 1);

    // The mouse path raises none on a plain touchable.
    TouchInputManager::phonePlatform = false;
    // Lifts the finger and runs a frame before the table is rebuilt for the mouse, so the second
    // half starts without a touch.
    Input::SetTouches({});
    driver.Step(0.01f);
    manager->pointerStates.assign(TouchInputManager::kDesktopSlots, std::nullopt);
    rec.longClicks = 0;
    Mouse({10, 10}, 0, true);
    for (int i = 0; i < 6; ++i) driver.Step(0.1f);
    EXPECT_EQ(rec.longClicks, 0);
}

TEST_F(PointerInput, DragIsAveragedNegatedAndPinchZooms) {
    TouchInputManager::phonePlatform = true;
    manager->pointerStates.assign(TouchInputManager::kPhoneSlots, std::nullopt);
    Input::SetTouches(
        {{0, engine::TouchPhase::Began, {100, 100}, {}}, {1, engine::TouchPhase::Began, {200, 100}, {}}});
    driver.Step(0.01f);
    // Drops what the press frame recorded, so only the move is counted. The zoom list is not
    // cleared, which is why it holds two values below.
    rec.drags.clear();
    Input::SetTouches(
        {{0, engine::TouchPhase::Moved, {90, 100}, {}}, {1, engine::TouchPhase::Moved, {230, 100}, {}}});
    driver.Step(0.01f);
    ASSERT_EQ(rec.drags.size(), 1u);
    EXPECT_FLOAT_EQ(rec.drags[0].x, -10.0f);  // -(−10 + 30) / 2
    ASSERT_EQ(rec.zooms.size(), 2u);          // also on the press frame (no movement yet)
    EXPECT_LT(rec.zooms[1], 1.0f);            // fingers apart: zoom in

    // Five fingers, and a sixth id beyond the table is ignored.
    std::vector<engine::Touch> many;
    // Ids 0 to 5 are all reported as new, but only five are counted on the game screen.
    for (int i = 0; i < 6; ++i) many.push_back({i, engine::TouchPhase::Began, {10.0f * i, 10}, {}});
    Input::SetTouches(many);
    driver.Step(0.01f);
    EXPECT_EQ(TouchInputManager::GetTouchesCountOnElement(game), 5);
}

// The factor is 1 minus a tenth of the wheel step: a step of 1 gives 0.9 and a step of -2 gives
// 1.2.
TEST_F(PointerInput, WheelZoomFactor) {
    struct Case {
        float dy, factor;
    } cases[] = {{1, 0.9f}, {-2, 1.2f}};
    for (const Case& c : cases) {
        rec.zooms.clear();
        Input::QueueScroll({0, c.dy});
        driver.Step(0.01f);
        ASSERT_EQ(rec.zooms.size(), 1u);
        EXPECT_FLOAT_EQ(rec.zooms[0], c.factor) << c.dy;
    }
}

// Subscribing does not run the handler by itself. The first frame runs it and the second does not,
// so a handler has to be added again for a later reset.
TEST_F(PointerInput, OnResetRunsOnceNextFrame) {
    int runs = 0;
    manager->onReset += engine::Handler<>::Keyed(engine::HandlerKey(&runs), [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    driver.Step(0.01f);
    driver.Step(0.01f);
    EXPECT_EQ(runs, 1);
}

Button* MakeButton(const char* name, engine::Transform* parent, int priority) {
    auto* o = engine::SceneObject::Create(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({100, 100});
    rect->SetAnchoredPosition({100, 100});
    auto* b = o->AddComponent<Button>();
    b->layoutPriority = priority;
    return b;
}

TEST_F(PointerInput, HitOrderByPriorityThenDrawOrder) {
    auto* root = engine::SceneObject::Create("Canvas");
    // With a root of zero size the children's anchors all fall on one point, so their anchored
    // positions act as plain offsets from it.
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({0, 0});
    Button* first = MakeButton("A", root->transform(), 1);
    Button* second = MakeButton("B", root->transform(), 0);
    EXPECT_EQ(Pointcast::FindTouchable(TouchPosition{{100, 100}}), first);
    // Both priorities are now 0, so the drawing order breaks the tie.
    first->layoutPriority = 0;
    EXPECT_EQ(Pointcast::FindTouchable(TouchPosition{{100, 100}}), second);  // later sibling on top
    EXPECT_EQ(Pointcast::FindTouchable(TouchPosition{{500, 500}}), game);
}

// The border widens the half-open range on both sides, so 10 turns it into [-10, 110): -9 and 109
// hit while -11 misses.
TEST_F(PointerInput, PointInRectBorders) {
    auto* o = engine::SceneObject::Create("R");
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({100, 100});
    rect->SetAnchoredPosition({50, 50});  // covers [0, 100)
    struct Case {
        float x, border;
        bool hit;
    } cases[] = {{0, 0, true}, {100, 0, false}, {-9, 10, true}, {109, 10, true}, {-11, 10, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Pointcast::PointInRect(TouchPosition{{c.x, 50}}, o->transform(), false, c.border), c.hit)
            << "x=" << c.x << " border=" << c.border;
}

// A menu that records its opens and closes.
class TestMenu : public MenuScreen {
public:
    // Has to be set before the menu opens or closes, since both callbacks write through it
    // unconditionally.
    std::vector<std::string>* log = nullptr;
    CloseMode mode = CloseMode::Current;
    CloseMode GetCloseMode() const override { return mode; }
    void OnOpen() override { log->push_back(sceneObject()->name() + " open"); }
    void OnClose() override { log->push_back(sceneObject()->name() + " close"); }
};

TEST_F(PointerInput, ScreenStackOrderTimeScaleAndEscape) {
    std::vector<std::string> log;
    auto* a = engine::SceneObject::Create("A")->AddComponent<TestMenu>();
    auto* b = engine::SceneObject::Create("B")->AddComponent<TestMenu>();
    a->log = b->log = &log;
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // the game screen keeps time running
    a->Open();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    log.clear();
    b->Open();
    EXPECT_EQ(log, (std::vector<std::string>{"A close", "B open"}));
    log.clear();
    // With this mode Escape drops the whole stack down to the game screen. A is not opened again
    // on the way, so the log holds only B's close.
    b->mode = CloseMode::Stack;
    Input::QueueKey(KeyCode::Escape, true);
    driver.Step(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"B close"}));
    EXPECT_EQ(screens->CurrentScreen(), game);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    screens->CloseCurrent();  // one factory left: nothing happens
    EXPECT_EQ(screens->GetStackCount(), 1);
}

// While Ctrl is held, a binding on Ctrl + Z fires and one on plain Z does not, although the plain
// key still reads as held. The first key of an axis pulls towards -1 and the second towards +1, so
// E alone gives 1 and both together cancel to 0.
TEST_F(PointerInput, CtrlRuleAndKeyAxis) {
    KeysNode node;
    Key undo = Key::Ctrl(KeyCode::Z), plainZ = KeyCode::Z, q = KeyCode::Q, e = KeyCode::E;
    std::vector<std::string> fired;
    node.AddOnKeyDown(&undo, [&] { fired.push_back("undo"); });
    node.AddOnKeyDown(&plainZ, [&] { fired.push_back("z"); });
    Variables::Float_Local turn;
    node.AddAxis({&q, &e}, turn);
    Input::QueueKey(KeyCode::LeftControl, true);
    Input::QueueKey(KeyCode::Z, true);
    Input::QueueKey(KeyCode::E, true);
    driver.Step(0.01f);
    // The node belongs to no screen, so the test has to dispatch it by hand after each frame.
    node.Dispatch({});
    EXPECT_EQ(fired, std::vector<std::string>{"undo"});
    EXPECT_TRUE(plainZ.IsKey());
    EXPECT_EQ(turn.Value(), 1.0f);
    Input::QueueKey(KeyCode::Q, true);
    driver.Step(0.01f);
    node.Dispatch({});
    EXPECT_EQ(turn.Value(), 0.0f);  // both held
    EXPECT_EQ(Key::Ctrl(KeyCode::K).Text(), "Ctrl + K");
    EXPECT_EQ(Key(KeyCode::Comma).Text(), ">");
}

}  // namespace
}  // namespace Tavo
