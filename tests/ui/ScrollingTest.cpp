/*
 * Checks a scroll element that moves content inside a 200 × 200 frame, by reading where the
 * content's corner stands after a call or a frame. Some tests call the element directly, others go
 * through a button, a game screen or, in the last one, the input manager. Moves past an end are
 * damped at once, while spring-back and momentum run in later frames and are suspended by held
 * pointers. SetUp first steps through the start-up reset, which would otherwise overwrite the
 * positions that tests place.
 */
#include "src/foundation/util/RubberbandUtility.h"
#include "src/input/GameInputScreen.h"
#include "src/input/Pointcast.h"
#include "src/input/ScreenManager.h"
#include "src/input/TouchInputManager.h"
#include "src/ui/util/RectUtils.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ScrollButton.h"
#include "src/ui/widgets/ScrollElement.h"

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
#include <cmath>

namespace Tavo {
namespace {

using engine::Vector2;

constexpr float kFrame = 0.01f;

// A 200 × 200 frame centred at (500, 400) holding a vertical list 300 units taller than it.
class Scrolling : public ::testing::Test {
protected:
    void SetUp() override {
        // Scroll physics follows real time, so a paused game must not stop it.
        engine::Time::SetTimeScale(0);
        auto* frameObject = engine::SceneObject::Create("Frame");
        frame = frameObject->AddComponent<engine::RectTransform>();
        frame->SetSizeDelta({200, 200});
        frame->SetAnchoredPosition({500, 400});
        auto* contentObject = engine::SceneObject::Create("Content", frameObject->transform());
        content = contentObject->AddComponent<engine::RectTransform>();
        content->SetSizeDelta({200, 500});
        scroll = contentObject->AddComponent<ScrollElement>();
        scroll->horizontal = true;
        scroll->vertical = true;
        scroll->clampType = ClampType::Mask;
        driver.StepFrames(ScrollElement::kResetFrames);
    }
    void TearDown() override { engine::Time::SetTimeScale(1); }

    // With 300 units of free space the corner runs from 0 at percent 0 to −300 at percent 1. Read
    // in units, overshoot shows directly: −325 is 25 units past the far end.
    float CornerY() const { return RectUtils::GetCornerPosition(content).y; }
    // Mask: percent 0 puts the corner at 0, so a positive corner is overshoot past that end.
    void PlaceAtPercentY(float y) { scroll->SetPercentPosition({0.5f, y}); }

    engine::HeadlessDriver driver{kFrame};
    engine::RectTransform* frame = nullptr;
    engine::RectTransform* content = nullptr;
    ScrollElement* scroll = nullptr;
};

TEST_F(Scrolling, GeometryPerClampType) {
    struct Case {
        ClampType clamp;
        Vector2 contentSize;
        int border;
        // For Mask this is content less frame less border, 500 − 200 − 30 = 270; for Window it is
        // frame less content less border, 200 − 50 − 10 = 140.
        Vector2 free;
        // Reading takes the border off: a Mask corner of −135 reads as (135 − 30) / 270, about
        // 0.389. An axis with no free space reads 0 instead of dividing by zero.
        Vector2 written, readBack;
        Vector2 corner;
    } cases[] = {
        // Mask: corner = -percent × free.
        {ClampType::Mask, {200, 500}, 0, {0, 300}, {0.5f, 0.25f}, {0, 0.25f}, {0, -75}},
        // The border is not added back on writing: reads smaller by border / free.
        {ClampType::Mask, {200, 500}, 30, {-30, 270}, {0, 0.5f}, {1, 0.5f - 30.0f / 270}, {0, -135}},
        // Window: corner = percent × free.
        {ClampType::Window, {50, 100}, 0, {150, 100}, {1, 0.5f}, {1, 0.5f}, {150, 50}},
        {ClampType::Window, {50, 100}, 10, {140, 90}, {1, 1}, {1 - 10.0f / 140, 1 - 10.0f / 90}, {140, 90}},
        {ClampType::None, {50, 100}, 0, {0, 0}, {1, 1}, {0, 0}, {-999, -999}},
    };
    for (const Case& c : cases) {
        content->SetSizeDelta(c.contentSize);
        scroll->clampType = c.clamp;
        scroll->border = c.border;
        // A corner that none of the percentages would produce, so the None case can show that
        // nothing was written.
        RectUtils::SetCornerPosition(content, {-999, -999});
        scroll->SetPercentPosition(c.written);
        EXPECT_EQ(scroll->FreeMoveSpace(), c.free) << static_cast<int>(c.clamp) << " border " << c.border;
        EXPECT_NEAR(RectUtils::GetCornerPosition(content).x, c.corner.x, 1e-3f);
        EXPECT_NEAR(RectUtils::GetCornerPosition(content).y, c.corner.y, 1e-3f);
        EXPECT_NEAR(scroll->PercentPosition().x, c.readBack.x, 1e-5f) << static_cast<int>(c.clamp);
        EXPECT_NEAR(scroll->PercentPosition().y, c.readBack.y, 1e-5f) << static_cast<int>(c.clamp);
    }
}

TEST_F(Scrolling, RubberBandResistsMoreTheFartherPastTheEnd) {
    // One step from the end: the share of the 100-unit allowance still free scales the step.
    struct Case {
        float pull;       // units past the end asked for
        // A step is scaled by the share left at the point it would reach: 30 × (1 − 30 / 100) =
        // 21. From 100 on the share is 0 and the content stays put; −40 leads inwards and is taken
        // in full.
        float overshoot;  // units taken
    } cases[] = {{10, 9}, {30, 21}, {50, 25}, {100, 0}, {250, 0}, {-40, -40}};
    for (const Case& c : cases) {
        PlaceAtPercentY(0);
        // No frame runs between moves, so the spring cannot pull the content back while the
        // resistance is measured.
        scroll->Move({0, c.pull});
        EXPECT_NEAR(CornerY(), c.overshoot, 1e-3f) << "pull " << c.pull;
    }
    // Past the other end alike.
    PlaceAtPercentY(1);
    scroll->Move({0, -50});
    EXPECT_NEAR(CornerY(), -300 - 25, 1e-3f);

    // Small steps: each gains less and the total never reaches the allowance.
    PlaceAtPercentY(0);
    float last = 0, lastGain = 1e9f;
    for (int i = 0; i < 500; ++i) {
        // By the rule of the table the gains run 9, 8.1, 7.29 and so on. The total heads for 90,
        // from where a step of 10 would end at the full 100, so the bound of 85 below leaves some
        // room.
        scroll->Move({0, 10});
        const float gain = CornerY() - last;
        ASSERT_LE(gain, lastGain + 1e-4f) << "step " << i;
        ASSERT_LT(CornerY(), ScrollElement::kRubberBandUnits + 1e-3f) << "step " << i;
        last = CornerY();
        lastGain = gain;
    }
    EXPECT_GT(last, 85);
}

TEST_F(Scrolling, SpringBackTakesAQuarterSecondPerHundredUnitsOfOvershoot) {
    struct Case {
        float startPercent, end;
    } cases[] = {{-50.0f / 300, 0}, {1 + 50.0f / 300, 1}, {-20.0f / 300, 0}, {1 + 90.0f / 300, 1}};
    for (const Case& c : cases) {
        PlaceAtPercentY(c.startPercent);
        // Speeds left by the previous case would change the glide, so both start at zero like the
        // reference's v.
        scroll->springVelocityY = 0;
        scroll->velocity = {0, 0};
        // Reference glide: smoothing time 0.25 s × overshoot / 100 units, re-evaluated each frame.
        float expected = c.startPercent, v = 0;
        for (int frameIndex = 0; frameIndex < 200; ++frameIndex) {
            // An overshoot of 50 units gives a smoothing time of 0.25 × 50 / 100 = 0.125 s, and
            // less as the content nears the end. At exactly 0 the reference is left as it is,
            // which avoids smoothing over zero seconds.
            const float overshoot = std::fabs(expected - c.end) * 300;
            if (overshoot > 0)
                expected = RubberbandUtility::SmoothDamp(expected, c.end, v, 0.25f * overshoot / 100, kFrame);
            driver.Step();
            ASSERT_NEAR(scroll->PercentPosition().y, expected, 1e-4f)
                << "start " << c.startPercent << " frame " << frameIndex;
        }
        EXPECT_NEAR(scroll->PercentPosition().y, c.end, 1e-4f);
        EXPECT_EQ(RectUtils::GetCornerPosition(content).x, 0);  // the full-width axis is left alone
    }
}

TEST_F(Scrolling, MomentumDecaysByFrameTimeOverDecayTime) {
    struct Case {
        float decayTime, step;
    } cases[] = {{0.1f, 2}, {0.05f, 3}, {0.2f, -1.5f}, {0, 2}, {-1, 2}};
    for (const Case& c : cases) {
        scroll->momentumDecayTime = c.decayTime;
        // The middle leaves 150 units to each side. The longest glide here, 1.5 × 21, is about 32
        // units, so no end is reached and the spring stays out of it.
        PlaceAtPercentY(0.5f);
        scroll->DragDirect({0, c.step});
        EXPECT_FLOAT_EQ(scroll->velocity.y, c.step / kFrame);
        float corner = CornerY(), v = c.step / kFrame;
        for (int frameIndex = 0; frameIndex < 120; ++frameIndex) {
            // With a decay time of 0.1 s the speed is divided by 1.1 each frame: 200, 181.8,
            // 165.3. The glide ends once the speed is 1 unit/s or less, here after 56 frames; a
            // decay time of 0 or below gives no glide.
            if (c.decayTime > 0 && v * v > 1) {
                corner += v * kFrame;
                v /= 1 + kFrame / c.decayTime;
            }
            driver.Step();
            ASSERT_NEAR(CornerY(), corner, 2e-3f) << "decay " << c.decayTime << " frame " << frameIndex;
        }
        if (c.decayTime > 0) {
            EXPECT_LE(scroll->velocity.y * scroll->velocity.y, 1);
        }
        scroll->velocity = {0, 0};
    }
}

TEST_F(Scrolling, ContentThatFitsStaysAtBackupPivot) {
    struct Case {
        ClampType clamp;
        Vector2 contentSize;
        // The share of the negative free space at which fitting content rests. In the Window case,
        // y has 200 − 250 = −50, and 0.2 × −50 = −10.
        Vector2 backup;
        Vector2 corner;  // of the backup pivot on the fitting axis
    } cases[] = {
        {ClampType::Mask, {200, 150}, {0.5f, 0.5f}, {0, 25}},  // y: free -50, corner -0.5 × -50
        {ClampType::Window, {200, 250}, {0.5f, 0.2f}, {0, -10}},
    };
    for (const Case& c : cases) {
        content->SetSizeDelta(c.contentSize);
        scroll->clampType = c.clamp;
        scroll->backupPivot = c.backup;
        for (Vector2 d : {Vector2{0, 80}, Vector2{0, -300}, Vector2{40, 1000}}) {
            // The corner is read without a frame in between, so Move itself has to put the content
            // back, however large the step.
            scroll->Move(d);
            EXPECT_NEAR(CornerY(), c.corner.y, 1e-3f) << static_cast<int>(c.clamp) << " dy " << d.y;
            EXPECT_NEAR(RectUtils::GetCornerPosition(content).x, c.corner.x, 1e-3f);
        }
    }
}

TEST_F(Scrolling, HeldPointersStopSpringAndMomentum) {
    auto* b = engine::SceneObject::Create("Pad")->AddComponent<Button>();
    driver.Step();
    scroll->RegisterScrolling(b);
    const InputStartData press{InputType::Touch, TouchPosition{{0, 0}}};
    const InputEndData release{InputType::Touch, TouchPosition{{0, 0}}, false};
    b->OnInputStart(press);
    b->OnInputStart(press);
    // Holding is a count and not a flag: two presses need two releases before spring and momentum
    // run again.
    EXPECT_EQ(scroll->holding, 2);
    PlaceAtPercentY(-50.0f / 300);
    scroll->velocity = {0, -500};
    driver.StepFrames(10);
    EXPECT_NEAR(CornerY(), 50, 1e-3f);
    b->OnInputEnd(release);
    driver.StepFrames(10);
    EXPECT_NEAR(CornerY(), 50, 1e-3f);  // one finger still down
    b->OnInputEnd(release);
    driver.Step();
    EXPECT_LT(CornerY(), 50);  // momentum and spring both pull it in
    driver.StepFrames(200);
    EXPECT_LE(CornerY(), 0);
    EXPECT_GT(CornerY(), -300);
}

TEST_F(Scrolling, DragPredicateAndGameScreenHooks) {
    auto* b = engine::SceneObject::Create("Pad")->AddComponent<Button>();
    auto* screen = engine::SceneObject::Create("Game")->AddComponent<GameInputScreen>();
    driver.Step();
    bool allow = false;
    // The predicate is asked again on each stay, so flipping allow changes the outcome without
    // registering anew: first no movement, then 10 units.
    scroll->RegisterScrolling(b, [&] { return allow; });
    int earlierStays = 0;
    // Set before registering, since registering has to chain onto a handler that is already there;
    // earlierStays shows that it still runs.
    screen->onInputStay = [&](const InputStayData&) { ++earlierStays; };
    scroll->RegisterScrolling(screen);
    PlaceAtPercentY(0.5f);
    const InputStayData stay{InputType::Touch, TouchPosition{{0, 0}}, TouchDelta{{0, 10}}};
    b->OnInputStay(stay);
    EXPECT_NEAR(CornerY(), -150, 1e-3f);
    allow = true;
    b->OnInputStay(stay);
    EXPECT_NEAR(CornerY(), -140, 1e-3f);
    screen->onInputStart({InputType::Touch, TouchPosition{{0, 0}}});
    EXPECT_EQ(scroll->holding, 1);
    screen->onInputStay(stay);
    EXPECT_NEAR(CornerY(), -130, 1e-3f);
    EXPECT_EQ(earlierStays, 1);
    screen->onInputEnd({InputType::Touch, TouchPosition{{0, 0}}, false});
    EXPECT_EQ(scroll->holding, 0);
}

TEST_F(Scrolling, ResetAppliesStartPivotForThreeFrames) {
    scroll->startPivot = {0.5f, 1};
    scroll->ResetPosition();
    for (int i = 0; i < ScrollElement::kResetFrames; ++i) {
        // The corner is disturbed before each frame, so reaching −300 (start pivot 1 × 300 units)
        // shows that the pivot is applied anew in each reset frame. The −150 after the loop shows
        // that the reset is over.
        RectUtils::SetCornerPosition(content, {0, -20});  // a layout change in between
        driver.Step();
        EXPECT_NEAR(CornerY(), -300, 1e-3f) << "frame " << i;
    }
    PlaceAtPercentY(0.5f);
    driver.Step();
    EXPECT_NEAR(CornerY(), -150, 1e-3f);
    // Re-enabling resets only when asked to.
    for (bool reset : {true, false}) {
        scroll->resetPositionAtEnable = reset;
        PlaceAtPercentY(0.5f);
        scroll->SetEnabled(false);
        scroll->SetEnabled(true);
        driver.StepFrames(ScrollElement::kResetFrames);
        EXPECT_NEAR(CornerY(), reset ? -300 : -150, 1e-3f) << reset;
    }
}

TEST_F(Scrolling, WheelMovesBySpeedOnEnabledAxes) {
    // Wider than the frame as well, which gives free space of 200 and 300 units. From the middle,
    // 20 units stay clear of the ends and are not damped.
    content->SetSizeDelta({400, 500});
    auto* b = engine::SceneObject::Create("Pad")->AddComponent<Button>();
    auto* wheel = b->sceneObject()->AddComponent<ScrollButton>();
    wheel->button = engine::Ref<Button>(b);
    wheel->scrollElement = engine::Ref<ScrollElement>(scroll);
    wheel->speed = 20;
    driver.Step();
    EXPECT_FALSE(b->onScroll.IsEmpty());
    struct Case {
        bool horizontal, vertical;
        Vector2 moved;
    } cases[] = {{false, true, {0, 20}}, {true, false, {20, 0}}, {true, true, {20, 20}}};
    for (const Case& c : cases) {
        scroll->horizontal = c.horizontal;
        scroll->vertical = c.vertical;
        scroll->SetPercentPosition({0.5f, 0.5f});
        const Vector2 before = RectUtils::GetCornerPosition(content);
        b->onScroll.Invoke(1);
        const Vector2 after = RectUtils::GetCornerPosition(content);
        EXPECT_NEAR(after.x - before.x, c.moved.x, 1e-3f) << c.horizontal << c.vertical;
        EXPECT_NEAR(after.y - before.y, c.moved.y, 1e-3f) << c.horizontal << c.vertical;
    }
}

// The whole path: a mouse drag on the list's button through the input manager, then a flick on release.
TEST_F(Scrolling, MouseDragThroughTheInputManagerScrollsAndFlicks) {
    engine::Input::Reset();
    engine::Input::Attach(driver.engine());
    engine::Display::SetSize(1920, 880);
    Pointcast::touchables.clear();
    auto* root = engine::SceneObject::Create("Input");
    root->AddComponent<TouchInputManager>();
    auto* screens = root->AddComponent<ScreenManager>();
    auto* game = engine::SceneObject::Create("Game")->AddComponent<GameInputScreen>();
    engine::Ref<GameInputScreen> g(game);
    screens->SetStack([g]() -> Screen* { return g.Get(); });
    auto* listButton = content->sceneObject()->AddComponent<Button>();
    // A fresh element so its start-up registers the template button.
    engine::DestroyImmediate(scroll);
    scroll = content->sceneObject()->AddComponent<ScrollElement>();
    scroll->button = engine::Ref<Button>(listButton);
    scroll->vertical = true;
    scroll->horizontal = false;
    // The reset frames plus one: the new element first goes to its own start position, the middle,
    // and would undo a drag begun earlier.
    driver.StepFrames(ScrollElement::kResetFrames + 1);
    ASSERT_NEAR(CornerY(), -150, 1e-3f);

    const auto mouse = [](Vector2 at, bool down) {
        engine::Input::QueueMousePosition(at);
        engine::Input::QueueKey(engine::KeyCode::MouseLeft, down);
    };
    mouse({500, 400}, true);
    driver.Step();
    EXPECT_EQ(scroll->holding, 1);
    for (int i = 1; i <= 3; ++i) {
        engine::Input::QueueMousePosition({500, 400 + 20.0f * i});
        driver.Step();
        EXPECT_NEAR(CornerY(), -150 + 20.0f * i, 1e-3f) << "step " << i;
    }
    EXPECT_NEAR(scroll->velocity.y, 20 / kFrame, 1e-2f);
    // Released where the pointer already is, so this frame adds no drag. At about 2000 units/s the
    // remaining 90 units are crossed within a few frames.
    mouse({500, 460}, false);
    driver.Step();
    EXPECT_EQ(scroll->holding, 0);
    const float released = CornerY();
    float farthest = released;
    for (int i = 0; i < 300; ++i) {
        driver.Step();
        farthest = std::max(farthest, CornerY());
    }
    EXPECT_GT(farthest, 0);            // the flick carried on past the end
    EXPECT_LT(farthest, 100);          // within the rubber band
    EXPECT_NEAR(CornerY(), 0, 1e-2f);  // and sprang back to it

    // TearDown does not touch input, so the test undoes its own attachment and empties the static
    // list of touchables.
    engine::Input::Detach(driver.engine());
    engine::Input::Reset();
    Pointcast::touchables.clear();
}

}  // namespace
}  // namespace Tavo
