/*
 * Checks the input rules piece by piece: key axes and dispatch order, pointcast areas, raycast
 * targets, screen size tracking and references to touchables. Many tests put a rule into a table
 * of cases and run the rows through one loop, with the row's values in the failure message. Tests
 * that need frames own a headless driver: they queue input or change the scene, call Step, and
 * only then look at the result. Lists such as Pointcast::touchables, the global key actions, Input
 * and Display are static and outlive a test, so fixtures and test bodies clear, restore or detach
 * them.
 */
#include "src/app/Base.h"
#include "src/foundation/variables/Float_Local.h"
#include "src/input/GameInputScreen.h"
#include "src/input/InputKey.h"
#include "src/input/Key.h"
#include "src/input/KeysNode.h"
#include "src/input/Pointcast.h"
#include "src/input/PointcastArea.h"
#include "src/input/RaycastTarget.h"
#include "src/input/Raycastable.h"
#include "src/input/ScreenManager.h"
#include "src/input/ScreenTracker.h"
#include "src/input/TouchInputManager.h"
#include "src/input/TouchableRef.h"
#include "src/ui/widgets/Button.h"
#include "tests/input/InputReset.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::ScreenOrientation;
using engine::Vector2;

// A key whose three states the test sets by hand.
struct FakeKey : InputKey {
    // The flags are independent and nothing resets them between dispatches: a key set to held
    // stays held until the test clears it.
    bool down = false, held = false, up = false;
    bool IsKeyDown() const override { return down; }
    bool IsKey() const override { return held; }
    bool IsKeyUp() const override { return up; }
};

// A touchable that is no engine object.
struct PlainTouchable : Touchable {
    // The test that uses this type only compares its address, so the bodies do nothing and the
    // return values carry no meaning there.
    void OnInputStart(const InputStartData&) override {}
    void OnMouseExit() override {}
    void OnLongClick(const LongClickData&) override {}
    void OnInputStay(const InputStayData&) override {}
    bool PointcastElement(const TouchPosition&) override { return true; }
    void OnMouseEnter() override {}
    void OnDrag(const TouchDelta&) override {}
    void OnZoom(const ZoomData&) override {}
    void OnNotStationary(const NotStationaryData&) override {}
    void OnInputEnd(const InputEndData&) override {}
    std::vector<int> GetPriority() override { return {}; }
};

// ---- key axes and dispatch

TEST(KeyAxisRules, OutputIsAnyPositiveHeldMinusAnyNegativeHeldOverEveryPair) {
    KeysNode node;
    FakeKey q, e, a, d;
    Variables::Float_Local turn;
    // The pair is given as {negative, positive}: q ends up in negativeKeys and e in positiveKeys.
    // The call hands back the very variable it was given.
    EXPECT_EQ(&node.AddAxis({&q, &e}, turn), &turn);
    node.AddAxis({&a, &d}, turn);  // a second pair feeds the same variable
    node.AddAxis({&q, &e}, turn);  // the same pair again adds no duplicates
    // Entries go by output variable, so all three calls land in the one entry of turn, and its key
    // lists grow in the order of adding.
    ASSERT_EQ(node.axis.size(), 1u);
    const KeyAxis& axis = node.axis.front().second;
    EXPECT_EQ(axis.negativeKeys, (std::vector<InputKey*>{&q, &a}));
    EXPECT_EQ(axis.positiveKeys, (std::vector<InputKey*>{&e, &d}));
    EXPECT_EQ(axis.output, &turn);

    // Keys of different pairs cancel too: q and d held give 1 - 1 = 0. Several keys on one side
    // count once: q and a held give -1, not -2.
    struct Case {
        bool q, e, a, d;
        float output;
    } cases[] = {
        {false, false, false, false, 0}, {false, true, false, false, 1}, {true, false, false, false, -1},
        {true, true, false, false, 0},   {false, false, false, true, 1}, {false, false, true, false, -1},
        {true, false, false, true, 0},   {true, false, true, false, -1}, {false, true, false, true, 1},
        {true, true, true, true, 0},
    };
    for (const Case& c : cases) {
        q.held = c.q, e.held = c.e, a.held = c.a, d.held = c.d;
        // Only the held state counts: a key that merely went down or up this frame does not move the axis.
        q.down = e.down = a.down = d.down = true;
        q.up = e.up = a.up = d.up = true;
        // The empty argument means there are no shared key-down actions, so this dispatch has only
        // the axis to update.
        node.Dispatch({});
        EXPECT_EQ(turn.Value(), c.output) << "q=" << c.q << " e=" << c.e << " a=" << c.a << " d=" << c.d;
    }
}

TEST(KeyAxisRules, EachVariableHasItsOwnAxisAndListenersHearOnlyChanges) {
    KeysNode node;
    FakeKey left, right, down, up;
    Variables::Float_Local horizontal, vertical;
    node.AddAxis({&left, &right}, horizontal);
    node.AddAxis({&down, &up}, vertical);
    std::vector<float> heard;
    horizontal +=
        engine::Handler<float>::Keyed(engine::HandlerKey(&heard), [&](float v) { heard.push_back(v); });
    heard.clear();  // subscribing runs the handler once at once

    right.held = true;
    // The key stays held for three frames, but the value is 1 after the first and does not change
    // again, so the listener hears it once.
    for (int frame = 0; frame < 3; ++frame) node.Dispatch({});
    EXPECT_EQ(horizontal.Value(), 1.0f);
    EXPECT_EQ(vertical.Value(), 0.0f) << "keys of one axis do not move another";
    left.held = true;  // both held: back to 0
    node.Dispatch({});
    node.Dispatch({});
    right.held = false;
    node.Dispatch({});
    left.held = false;
    node.Dispatch({});
    // Seven dispatches give four entries: 1 for right alone over three frames, 0 for both keys
    // over two frames, -1 when right is let go while left is still held, and 0 when nothing is
    // held.
    EXPECT_EQ(heard, (std::vector<float>{1, 0, -1, 0}));
}

TEST(KeysNodeDispatch, RunsGlobalThenDownThenHeldThenUpThenAxes) {
    KeysNode node;
    FakeKey a, b;
    a.down = a.held = a.up = true;
    b.down = b.held = b.up = true;
    std::vector<std::string> log;
    const auto note = [&log](std::string what) { return [&log, what] { log.push_back(what); }; };

    // Added out of order on purpose: the phase decides first, then the key's first use, then add order.
    Variables::Float_Local axis;
    node.AddAxis({&b, &a}, axis);  // both held: settles at 0, so hold only the positive one
    // With b released and a still held, the axis goes from 0 to 1 in the dispatch below, which
    // gives its listener something to log.
    b.held = false;
    axis += engine::Handler<float>::Keyed(engine::HandlerKey(&log),
                                          [&](float v) { log.push_back("axis " + std::to_string(int(v))); });
    // Drops the entry that subscribing has just logged, so the list holds only what the dispatch
    // does.
    log.clear();
    node.AddOnKeyUp(&a, note("up a"));
    node.AddOnKey(&a, note("held a"));
    node.AddOnKeyDown(&b, note("down b1"));
    node.AddOnKeyDown(&a, note("down a1"));
    node.AddOnKeyDown(&b, note("down b2"));
    KeyActionMap<std::function<void()>> global;
    global.GetOrAdd(&a) = note("global a");
    global.GetOrAdd(&b);  // a key without an action is skipped

    node.Dispatch(global);
    // b is the first key to get a down action, so both of its actions run before "down a1",
    // although "down b2" was added after it. Within the held and up phases only a has an action.
    // The axis comes last, after every action has run.
    EXPECT_EQ(log, (std::vector<std::string>{"global a", "down b1", "down b2", "down a1", "held a", "up a",
                                             "axis 1"}));

    // Each phase asks only its own state.
    struct Case {
        // "global a" appears only in the row where a went down: the shared map reacts to the down
        // state, just as the node's own down actions do.
        bool down, held, up;
        std::vector<std::string> expected;
    } cases[] = {
        {true, false, false, {"global a", "down a1"}},
        {false, true, false, {"held a"}},
        {false, false, true, {"up a"}},
        {false, false, false, {}},
    };
    // b would log its two down actions in every row, so it is silenced and the rows show a alone.
    b.down = b.up = false;
    for (const Case& c : cases) {
        a.down = c.down, a.held = c.held, a.up = c.up;
        log.clear();
        node.Dispatch(global);
        // The axis listener is still subscribed and a.held changes between rows: the value falls
        // to 0 in the first, rises to 1 in the second and falls again in the third. Those entries
        // are removed, so a row compares only the key actions.
        std::erase_if(log, [](const std::string& s) { return s.rfind("axis", 0) == 0; });
        EXPECT_EQ(log, c.expected) << "down=" << c.down << " held=" << c.held << " up=" << c.up;
    }
}

// The game screen dispatches its node with the shared key-down actions, from real key presses.
TEST(KeysNodeDispatch, TheCurrentGameScreenRunsTheSharedActionsBeforeItsOwn) {
    engine::HeadlessDriver driver{0.01f};
    Input::Reset();
    Input::Attach(driver.engine());
    // Emptied first, so that nothing another test registered can take part in this one.
    Pointcast::touchables.clear();
    auto* screens = engine::SceneObject::Create("Screens")->AddComponent<ScreenManager>();
    auto* game = engine::SceneObject::Create("Game")->AddComponent<GameInputScreen>();
    engine::Ref<GameInputScreen> g(game);
    // The stack takes a function that returns the screen. The lambda holds its own copy of the
    // reference and does not depend on the local g.
    screens->SetStack([g]() -> Screen* { return g.Get(); });
    driver.Step();

    std::vector<std::string> log;
    Key m = KeyCode::M;
    game->keysNode.AddOnKeyDown(&m, [&] { log.push_back("screen"); });
    // The global actions are static. The test works on an emptied set, so that only its own
    // actions can show up in the log, and keeps a copy to put back.
    const auto saved = Screen::globalKeyDownActions;
    Screen::globalKeyDownActions.clear();
    Screen::AddOnKeyDown(&m, [&] { log.push_back("global 1"); });
    Screen::AddOnKeyDown(&m, [&] { log.push_back("global 2"); });  // combined after the first

    // Queued input is read by the next step, so press and release get a frame each. The release
    // adds nothing to the log, because all three actions wait for the key going down.
    Input::QueueKey(KeyCode::M, true);
    driver.Step();
    Input::QueueKey(KeyCode::M, false);
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"global 1", "global 2", "screen"}));

    // The actions added above hold a reference to the local log, so they must be gone before the
    // test returns. The check before this is an EXPECT, which does not leave the function when it
    // fails, so this line is still reached.
    Screen::globalKeyDownActions = saved;
    testing::DetachInput(driver);
}

// ---- pointcast areas

class PointcastAreas : public ::testing::Test {
protected:
    // Emptied on both sides of a test. TearDown runs before the driver member is destroyed, so
    // objects of the test may still exist when the list is cleared.
    void SetUp() override { Pointcast::touchables.clear(); }
    void TearDown() override { Pointcast::touchables.clear(); }

    // A rect of `size` centred at `at` in its parent's space.
    static engine::RectTransform* Rect(const char* name, engine::Transform* parent, Vector2 size,
                                       Vector2 at) {
        auto* rect = engine::SceneObject::Create(name, parent)->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return rect;
    }

    engine::HeadlessDriver driver{0.01f};
};

TEST_F(PointcastAreas, MinimumEdgesAreInsideAndMaximumEdgesOutside) {
    auto* plain = Rect("Area", nullptr, {100, 100}, {50, 50});  // covers [0, 100) on both axes
    auto* area = plain->sceneObject()->AddComponent<PointcastArea>();
    // The area has found the rect on its own object without being given one.
    EXPECT_EQ(area->areaRect.Get(), plain);
    // The same rectangle under a moved parent scaled by 2: the point is taken into the area's own space.
    auto* parent = engine::SceneObject::Create("Scaled");
    // World x is 200 + 2 * local x, so local 0 to 100 becomes 200 to 400. World y has no offset
    // and becomes 0 to 200.
    parent->transform()->SetLocalPosition({200, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    auto* scaled = Rect("Scaled Area", parent->transform(), {100, 100}, {50, 50})
                       ->sceneObject()
                       ->AddComponent<PointcastArea>();  // covers [200, 400) x [0, 200)
    // In the scaled area, (399, 199) is local (99.5, 99.5) and inside, while x = 400 is local 100,
    // the excluded edge. The point (100, 50) is local x = -50 and outside, which a test against
    // the unscaled size alone would not show.
    struct Case {
        PointcastArea* area;
        Vector2 point;
        bool inside;
    } cases[] = {
        {area, {0, 50}, true},       {area, {99.99f, 50}, true},    {area, {100, 50}, false},
        {area, {-0.01f, 50}, false}, {area, {50, 0}, true},         {area, {50, 100}, false},
        {area, {0, 0}, true},        {area, {100, 100}, false},     {area, {50, -0.01f}, false},
        {scaled, {200, 0}, true},    {scaled, {399, 199}, true},    {scaled, {400, 100}, false},
        {scaled, {300, 200}, false}, {scaled, {199.9f, 10}, false}, {scaled, {100, 50}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.area->Pointcast(c.point), c.inside)
            << c.area->sceneObject()->name() << " at " << c.point.x << "," << c.point.y;
}

TEST_F(PointcastAreas, AButtonIsHitOnlyWhereEveryActiveAndEnabledAreaAgrees) {
    // Outer covers x in [0, 200), inner x in [100, 300), both y in [0, 200); the button under both covers
    // [-100, 300) on both axes.
    auto* outerRect = Rect("Outer", nullptr, {200, 200}, {100, 100});
    auto* outer = outerRect->sceneObject()->AddComponent<PointcastArea>();
    // Positions add up from the parent's centre: outer is centred at (100, 100), inner at (200,
    // 100), and the button back at (100, 100) with a half size of 200.
    auto* innerRect = Rect("Inner", outerRect->transform(), {200, 200}, {100, 0});
    auto* inner = innerRect->sceneObject()->AddComponent<PointcastArea>();
    auto* buttonRect = Rect("Button", innerRect->transform(), {400, 400}, {-100, 0});
    auto* button = buttonRect->sceneObject()->AddComponent<Button>();
    // The misses in the table mean something only if the button itself could be hit, so this must
    // hold before the loop starts.
    ASSERT_TRUE(button->isActiveAndEnabled());

    // The areas are looked up once, disabled ones included: the first row starts with the inner one off,
    // and turning it on later still counts.
    struct Case {
        // x = 250 lies in the inner area only, so it is a hit just when the outer one is off. With
        // both on, x = 200 misses because it is the outer area's excluded edge. With both off, the
        // button's own rect still limits it: 350 is beyond its right edge at 300.
        bool outerOn, innerOn;
        float x;
        bool hit;
    } cases[] = {
        {true, false, 50, true},   {true, false, 150, true},   {true, false, 250, false},
        {true, true, 50, false},   {true, true, 100, true},    {true, true, 150, true},
        {true, true, 199, true},   {true, true, 200, false},   {true, true, 250, false},
        {false, true, 50, false},  {false, true, 250, true},   {false, false, 50, true},
        {false, false, 250, true}, {false, false, 350, false},
    };
    for (const Case& c : cases) {
        outer->SetEnabled(c.outerOn);
        inner->SetEnabled(c.innerOn);
        const TouchPosition at{{c.x, 100}};
        EXPECT_EQ(button->PointcastElement(at), c.hit)
            << "outer " << c.outerOn << " inner " << c.innerOn << " x=" << c.x;
        // The search must agree with the button's own answer. No other touchable lies under the
        // point, so a miss has to come back as null.
        EXPECT_EQ(Pointcast::FindTouchable(at), c.hit ? button : nullptr)
            << "outer " << c.outerOn << " inner " << c.innerOn << " x=" << c.x;
    }

    // An area on the button's own object counts as well: it cuts off the button's widened border.
    outer->SetEnabled(false);
    inner->SetEnabled(false);
    auto* bordered = Rect("Bordered", nullptr, {100, 100}, {600, 100})->sceneObject();
    auto* own = bordered->AddComponent<PointcastArea>();
    auto* wide = bordered->AddComponent<Button>();
    // The rect covers x 550 to 650 and the border widens it to 500 to 700. x = 690 is therefore
    // inside the widened button but outside its area, and becomes a hit once the area is disabled.
    wide->border = 50;
    EXPECT_TRUE(wide->PointcastElement(TouchPosition{{600, 100}}));
    EXPECT_FALSE(wide->PointcastElement(TouchPosition{{690, 100}}));
    own->SetEnabled(false);
    EXPECT_TRUE(wide->PointcastElement(TouchPosition{{690, 100}}));
}

// ---- raycast targets

class RaycastTargets : public ::testing::Test {
protected:
    // The list is static, and the tests below compare it as a whole, so one leftover entry would
    // break them.
    void SetUp() override { Raycastable::raycastables.clear(); }
    void TearDown() override { Raycastable::raycastables.clear(); }

    // The rect goes on before the Raycastable, so it is already there when that component is
    // added. Without it the object has no rect at all, which is the case where GetRect returns
    // null.
    static Raycastable* Make(const char* name, bool withRect = true) {
        auto* o = engine::SceneObject::Create(name);
        if (withRect) o->AddComponent<engine::RectTransform>();
        return o->AddComponent<Raycastable>();
    }

    engine::HeadlessDriver driver{0.01f};
};

TEST_F(RaycastTargets, TheListHoldsEnabledInstancesInEnablingOrder) {
    Raycastable* a = Make("A");
    Raycastable* b = Make("B");
    Raycastable* c = Make("C");
    using List = std::vector<Raycastable*>;
    EXPECT_EQ(Raycastable::raycastables, (List{a, b, c}));
    b->SetEnabled(false);
    EXPECT_EQ(Raycastable::raycastables, (List{a, c}));
    b->SetEnabled(true);
    EXPECT_EQ(Raycastable::raycastables, (List{a, c, b})) << "re-enabled goes last";
    // Switching off the whole object counts like disabling the component. c stood before b in {a,
    // c, b} and comes back behind it, giving {a, b, c}.
    c->sceneObject()->SetActive(false);
    EXPECT_EQ(Raycastable::raycastables, (List{a, b}));
    c->sceneObject()->SetActive(true);
    EXPECT_EQ(Raycastable::raycastables, (List{a, b, c}));

    // A destroyed one never stays behind, whether destroyed at once or at the end of the frame.
    engine::DestroyImmediate(a->sceneObject());
    EXPECT_EQ(Raycastable::raycastables, (List{b, c}));
    // This destroys the component and not its object, and it takes effect at the end of the frame,
    // hence the step before the check.
    engine::Destroy(b);
    driver.Step();
    EXPECT_EQ(Raycastable::raycastables, (List{c}));
}

TEST_F(RaycastTargets, SkipFlagAndRectOfPlainTargetsAndButtons) {
    Raycastable* plain = Make("Plain");
    Raycastable* noRect = Make("No Rect", false);
    auto* buttonObject = engine::SceneObject::Create("Button");
    auto* buttonRect = buttonObject->AddComponent<engine::RectTransform>();
    auto* button = buttonObject->AddComponent<Button>();
    struct Case {
        RaycastTarget* target;
        // Points at the public field of the concrete type, while the answer is read through the
        // RaycastTarget interface. Both values are tried, so an implementation that returns a
        // constant cannot pass.
        bool* flag;
        const engine::RectTransform* rect;
    } cases[] = {
        {plain, &plain->skipRaycast, plain->sceneObject()->GetComponent<engine::RectTransform>()},
        {noRect, &noRect->skipRaycast, nullptr},
        {button, &button->skipRaycast, buttonRect},
    };
    for (const Case& c : cases) {
        for (bool skip : {false, true}) {
            *c.flag = skip;
            EXPECT_EQ(c.target->SkipRaycast(), skip);
        }
        EXPECT_EQ(c.target->GetRect(), c.rect);
    }
}

// ---- screen size and orientation

class ScreenTracking : public ::testing::Test {
protected:
    // The display size is global, so it is put back for whichever test runs next.
    void TearDown() override { engine::Display::Reset(); }
    engine::HeadlessDriver driver{0.01f};
};

TEST_F(ScreenTracking, SizeAndOrientationFollowTheScreenEveryFrame) {
    auto* tracker = engine::SceneObject::Create("Base")->AddComponent<ScreenTracker>();
    // The tracker can be reached through Base as soon as the component is added, before any frame
    // has run.
    EXPECT_EQ(Base::screenTracker.Get(), tracker);
    struct Case {
        // Only a width strictly greater than the height is landscape: 1000 x 1000 is portrait and
        // one more pixel of width turns it. Zero sizes follow the same comparison, so 1 x 0 is
        // landscape and 0 x 0 is portrait.
        int width, height;
        ScreenOrientation orientation;
    } cases[] = {
        {1000, 1000, ScreenOrientation::Portrait}, {1001, 1000, ScreenOrientation::LandscapeLeft},
        {1000, 1001, ScreenOrientation::Portrait}, {1920, 880, ScreenOrientation::LandscapeLeft},
        {540, 960, ScreenOrientation::Portrait},   {1, 0, ScreenOrientation::LandscapeLeft},
        {0, 0, ScreenOrientation::Portrait},
    };
    for (const Case& c : cases) {
        engine::Display::SetSize(c.width, c.height);
        // The tracker takes over the new size during a frame, so its values are checked only after
        // a step.
        driver.Step();
        EXPECT_EQ(tracker->size.Value().x, static_cast<float>(c.width));
        EXPECT_EQ(tracker->size.Value().y, static_cast<float>(c.height));
        EXPECT_EQ(tracker->orientation.Value(), c.orientation) << c.width << " x " << c.height;
        EXPECT_EQ(tracker->Portrait(), c.orientation == ScreenOrientation::Portrait)
            << c.width << " x " << c.height;
    }
}

TEST_F(ScreenTracking, ListenersHearOnlyChanges) {
    // The size is set before the tracker exists and one frame runs before anyone subscribes, so
    // the listeners start from a settled landscape state.
    engine::Display::SetSize(1920, 880);
    auto* tracker = engine::SceneObject::Create("Base")->AddComponent<ScreenTracker>();
    driver.Step();
    std::vector<ScreenOrientation> orientations;
    std::vector<Vector2> sizes;
    tracker->orientation += engine::Handler<ScreenOrientation>::Keyed(
        engine::HandlerKey(&orientations), [&](ScreenOrientation o) { orientations.push_back(o); });
    tracker->size += engine::Handler<const Vector2&>::Keyed(engine::HandlerKey(&sizes),
                                                            [&](const Vector2& s) { sizes.push_back(s); });
    // Subscribing has already run each handler once with the current value. Those entries are not
    // changes and are dropped.
    orientations.clear();
    sizes.clear();

    driver.StepFrames(3);                 // nothing changed
    engine::Display::SetSize(1600, 900);  // still landscape
    driver.StepFrames(3);
    engine::Display::SetSize(900, 1600);
    driver.StepFrames(3);
    // 1600 x 900 changes the size but stays landscape, and 900 x 1600 changes both. Nine frames
    // therefore give one orientation and two sizes.
    EXPECT_EQ(orientations, std::vector<ScreenOrientation>{ScreenOrientation::Portrait});
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].x, 1600.0f);
    EXPECT_EQ(sizes[1].y, 1600.0f);
}

// ---- touchables held across frames

TEST(TouchableRefs, ADestroyedComponentReadsAsAbsentAPlainTouchableStays) {
    engine::HeadlessDriver driver{0.01f};
    // A default reference holds nothing and converts to false.
    EXPECT_FALSE(TouchableRef());
    EXPECT_EQ(TouchableRef().Get(), nullptr);

    // The engine does not track this object, so a reference has no way to notice its end. It has
    // to outlive plainRef, which it does by being declared first.
    PlainTouchable plain;
    const TouchableRef plainRef(&plain);
    EXPECT_EQ(plainRef.Get(), &plain);

    auto* now = engine::SceneObject::Create("Now")->AddComponent<Button>();
    auto* later = engine::SceneObject::Create("Later")->AddComponent<Button>();
    // The copy is made while the button is alive, and the destruction below must still reach it:
    // it follows the object, not the state at the time of copying.
    const TouchableRef nowRef(now), laterRef(later), copy = nowRef;
    EXPECT_EQ(nowRef.Get(), now);
    engine::DestroyImmediate(now->sceneObject());
    EXPECT_FALSE(nowRef);
    EXPECT_FALSE(copy);
    // Destroy only marks the component. Until the step below ends the frame, the reference still
    // returns it.
    engine::Destroy(later);
    EXPECT_EQ(laterRef.Get(), later) << "present until the end of the frame";
    driver.Step();
    EXPECT_EQ(laterRef.Get(), nullptr);
    EXPECT_EQ(plainRef.Get(), &plain);
}

// A button destroyed while it is pressed gets no more events, and its release goes nowhere else.
TEST(TouchableRefs, AButtonDestroyedWhilePressedIsNeverCalledAgain) {
    engine::HeadlessDriver driver{0.01f};
    testing::AttachFreshInput(driver);
    auto* root = engine::SceneObject::Create("Input");
    root->AddComponent<TouchInputManager>();
    auto* screens = root->AddComponent<ScreenManager>();
    auto* game = engine::SceneObject::Create("Game")->AddComponent<GameInputScreen>();
    std::vector<std::string> gameEvents;
    // The game screen lies behind everything, so a press or release that fell through the button
    // would show up in this log.
    game->onInputStart = [&](const InputStartData&) { gameEvents.push_back("start"); };
    game->onInputEnd = [&](const InputEndData&) { gameEvents.push_back("end"); };
    engine::Ref<GameInputScreen> g(game);
    screens->SetStack([g]() -> Screen* { return g.Get(); });
    driver.Step();

    struct Case {
        const char* name;
        bool atOnce;
    } cases[] = {{"destroyed at once", true}, {"destroyed at frame end", false}};
    for (const Case& c : cases) {
        auto* o = engine::SceneObject::Create("Button");
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({100, 100});
        rect->SetAnchoredPosition({100, 100});
        auto* button = o->AddComponent<Button>();
        int clicks = 0;
        // The handler refers to the clicks of this row. That is fine because the button is gone,
        // in both cases, before the row ends.
        button->onClick += engine::Handler<>::Keyed(engine::HandlerKey(&clicks), [&] { ++clicks; });
        gameEvents.clear();

        // The button is 100 wide and centred here, covering 50 to 150 on both axes, so the press
        // lands in its middle.
        Input::QueueMousePosition({100, 100});
        Input::QueueKey(KeyCode::MouseLeft, true);
        driver.Step();
        // Proves that the press reached the button. Had it missed, the count of zero clicks below
        // would hold for the wrong reason.
        ASSERT_TRUE(button->IsKey()) << c.name;
        // In the first case the button is already gone when the next frame starts. In the second
        // it is still there during that frame, with the mouse held, and goes at its end. In both
        // it is missing when the release arrives.
        if (c.atOnce)
            engine::DestroyImmediate(o);
        else
            engine::Destroy(o);
        driver.Step();  // held over the destroyed button
        Input::QueueKey(KeyCode::MouseLeft, false);
        driver.Step();
        EXPECT_EQ(clicks, 0) << c.name;
        // The press belonged to the button, so the game screen must not get an end without a
        // start.
        EXPECT_TRUE(gameEvents.empty()) << c.name;
    }

    // The next press, on empty space, reaches the game screen as usual.
    Input::QueueKey(KeyCode::MouseLeft, true);
    // The pointer has not moved from (100, 100). The spot is empty now because the buttons of both
    // rows are destroyed.
    driver.Step();
    Input::QueueKey(KeyCode::MouseLeft, false);
    driver.Step();
    EXPECT_EQ(gameEvents, (std::vector<std::string>{"start", "end"}));

    // Input is detached while the driver is still alive, as the local driver ends only with the
    // test.
    testing::DetachInput(driver);
    engine::Display::Reset();
}

}  // namespace
}  // namespace Tavo
