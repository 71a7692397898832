/*
 * Checks layout arithmetic, the text of a slider, rotation tweens and the rules for names, largely
 * as tables of cases run through a loop. Leaves with a fixed preferred size record what they are
 * given, so the way a group shares out its space can be read off them directly. The Layout fixture
 * steps an engine by 0.01 s and opens no window; the name tests need no fixture. Tests that set
 * the time scale to 0 put it back to 1 at their end, because the scale is shared and would stop
 * game time for later tests.
 */
#include "src/ui/layout/FlexWeights2.h"
#include "src/ui/layout/HorizontalLayoutElement.h"
#include "src/ui/layout/VerticalSizeLimitElement.h"
#include "src/ui/util/NameUtils.h"
#include "src/ui/widgets/FillSlider.h"
#include "src/ui/widgets/UITween.h"

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

// A leaf that prefers a fixed size and records what it is given.
class FixedElement : public LayoutElement {
public:
    Vector2 preferred{0, 0};
    // Starts at a size that no case expects, so a leaf that was passed over fails its check.
    Vector2 given{-1, -1};
    Vector2 ComputePreferredSize() override { return preferred; }
    void ApplySize(Vector2 size) override { given = size; }
};

// Only places the object under the parent; joining a group takes a separate AddElement. With a
// null parent the leaf stands alone.
FixedElement* Leaf(engine::Transform* parent, Vector2 preferred) {
    auto* o = engine::SceneObject::Create("Leaf", parent);
    o->AddComponent<engine::RectTransform>();
    auto* e = o->AddComponent<FixedElement>();
    e->preferred = preferred;
    return e;
}

class Layout : public ::testing::Test {
protected:
    engine::HeadlessDriver driver{0.01f};
};

TEST_F(Layout, FlexWeights2AddsToPreferredAndTakesFromGiven) {
    auto* leaf = Leaf(nullptr, {100, 50});
    auto* w = leaf->sceneObject()->AddComponent<FlexWeights2>();
    // The weights are added when the leaf is asked, 100 + 10 by 50 + 20, and taken off again when
    // it is sized, so a given 110 by 70 reaches it as the 100 by 50 it prefers.
    w->horizontal = 10;
    w->vertical = 20;
    EXPECT_EQ(leaf->GetPreferredSize(), Vector2(110, 70));
    leaf->SetSize({110, 70});
    EXPECT_EQ(leaf->given, Vector2(100, 50));
}

// The children prefer 100 and 50. In order, 120 gives 100 and the remaining 20; evenly, 90 gives
// 45 each. By use, a surplus is halved: 300 - 150 = 150, so each gets 75 more, 175 and 125. A
// shortage scales instead: 90 / 150 = 0.6 gives 60 and 30.
TEST_F(Layout, LinearGroupDistributionModes) {
    struct Case {
        SpaceDistributionMode mode;
        float available;
        float a, b;
    } cases[] = {{SpaceDistributionMode::TakeAvailable, 120, 100, 20},
                 {SpaceDistributionMode::DistributeEvenly, 90, 45, 45},
                 {SpaceDistributionMode::DistributeByUse, 300, 175, 125},
                 {SpaceDistributionMode::DistributeByUse, 90, 60, 30}};
    for (const Case& c : cases) {
        auto* o = engine::SceneObject::Create("Row");
        o->AddComponent<engine::RectTransform>();
        auto* row = o->AddComponent<HorizontalLayoutElement>();
        row->spaceDistributionMode = c.mode;
        FixedElement* a = Leaf(o->transform(), {100, 10});
        FixedElement* b = Leaf(o->transform(), {50, 10});
        row->AddElement(a);
        row->AddElement(b);
        row->SetSize({c.available, 10});
        EXPECT_FLOAT_EQ(a->given.x, c.a) << static_cast<int>(c.mode) << " available " << c.available;
        EXPECT_FLOAT_EQ(b->given.x, c.b) << static_cast<int>(c.mode) << " available " << c.available;
    }
}

TEST_F(Layout, PreferredWidthCountsSpacingBetweenChildren) {
    auto* o = engine::SceneObject::Create("Row");
    o->AddComponent<engine::RectTransform>();
    auto* row = o->AddComponent<HorizontalLayoutElement>();
    row->spacing = 10;
    // Two children have one gap between them: 100 + 50 + 10, plus 5 of padding at the left and the
    // right, is 170.
    row->padding = {5, 5, 0, 0};
    row->AddElement(Leaf(o->transform(), {100, 10}));
    row->AddElement(Leaf(o->transform(), {50, 10}));
    EXPECT_FLOAT_EQ(row->GetPreferredSize().x, 170);
}

TEST_F(Layout, VerticalSizeLimitShrinksByScaleBelowMinimum) {
    auto* o = engine::SceneObject::Create("Limit");
    auto* rect = o->AddComponent<engine::RectTransform>();
    auto* e = o->AddComponent<VerticalSizeLimitElement>();
    // The rectangle stays 650 high and is drawn at 325 / 650 = 0.5, so it still covers the 325 it
    // was given. No limits are set here, so 650 and 750 are the element's defaults.
    e->SetSize({100, 325});
    EXPECT_FLOAT_EQ(rect->rect().height, 650);
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 0.5f);
    // Cut to 750 at the upper end, without scaling. The scale also has to return to 1 after the
    // shrink above.
    e->SetSize({100, 900});
    EXPECT_FLOAT_EQ(rect->rect().height, 750);
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 1.0f);
}

TEST_F(Layout, FillSliderRoundsAndShowsPercent) {
    auto* o = engine::SceneObject::Create("Slider");
    auto* label = engine::SceneObject::Create("Text", o->transform())->AddComponent<engine::TextLabel>();
    auto* slider = o->AddComponent<FillSlider>();
    slider->percent = label;
    struct Case {
        float value;
        bool round;
        float end;
        const char* text;
    } cases[] = {{1.3f, false, 1, "100%"},
                 {-0.2f, false, 1, "0%"},
                 {0.512f, true, 1, "50%"},
                 {0.5f, false, 2, "100%"}};
    for (const Case& c : cases) {
        slider->round = c.round;
        slider->displayedRange_End = c.end;
        slider->SetFillAmount(c.value, false);
        EXPECT_EQ(label->text(), c.text) << c.value;
    }
    // Set again because the last case left rounding off and the range end at 2.
    slider->round = true;
    slider->displayedRange_End = 1;
    slider->SetFillAmount(0.512f, false);
    EXPECT_FLOAT_EQ(slider->fillValue, 0.512f);  // the unrounded value is kept
}

// At time scale 0 the tween runs on, and ten steps of 0.01 s cover twice its 0.05 s. The delayed
// call needs just 0.01 s of game time, yet it fires only once the scale is back at 1.
TEST_F(Layout, TweensRunOnUnscaledTimeAndCallDelayedOnGameTime) {
    engine::Time::SetTimeScale(0);
    std::vector<float> values;
    UITween::AnimateValue(0, 1, 0.05f, [&](float v) { values.push_back(v); });
    bool delayed = false;
    UITween::CallDelayed(0.01f, [&] { delayed = true; });
    for (int i = 0; i < 10; ++i) driver.Step(0.01f);
    EXPECT_GE(values.size(), 5u);
    EXPECT_NEAR(values.back(), 1.0f, 0.25f);
    EXPECT_FALSE(delayed);
    engine::Time::SetTimeScale(1);
    for (int i = 0; i < 5; ++i) driver.Step(0.01f);
    EXPECT_TRUE(delayed);
}

// Turns its transform towards `target` once per Update, by a restarted tween or by one step.
class Turner : public engine::Behaviour {
public:
    engine::Vector3 target;
    float duration = 2.0f;
    bool restartTween = false;

protected:
    // Reads target and duration afresh each frame, so a test can change both in the middle of a
    // turn. A restarted tween gets the full duration every time and so covers just the first slice
    // of a new turn; StepRotation has to yield that same slice without a tween.
    void Update() override {
        if (restartTween)
            UITween::RotateTo(transform(), target, duration, false);
        else
            UITween::StepRotation(transform(), target, duration);
    }
};

TEST_F(Layout, AStepPerFrameTurnsExactlyAsATweenRestartedEveryFrame) {
    driver.Step(0.01f);
    Turner* turners[2];
    for (int i = 0; i < 2; ++i) {
        turners[i] = engine::SceneObject::Create("Dial")->AddComponent<Turner>();
        // Turner 0 restarts a tween each frame, turner 1 steps.
        turners[i]->restartTween = i == 0;
    }
    // A tween already running is cancelled by either, not run beside them.
    for (Turner* turner : turners) UITween::RotateTo(turner->transform(), {0, 0, 180}, 5.0f, true);
    struct Phase {
        engine::Vector3 target;
        float duration;
        int frames;
    };
    // The phases switch target and duration while the dials are still moving. One lasts 0.005 s,
    // less than a single 0.01 s frame, and also turns about x.
    const Phase phases[] = {
        {{0, 0, 90}, 2.0f, 30},   {{0, 0, -30}, 2.0f, 40},  {{0, 0, 350}, 0.5f, 20},
        {{0, 0, 350}, 2.0f, 200}, {{10, 0, 20}, 0.005f, 2}, {{0, 0, 200}, 2.0f, 10},
    };
    for (const Phase& phase : phases) {
        for (Turner* turner : turners) {
            turner->target = phase.target;
            turner->duration = phase.duration;
        }
        for (int i = 0; i < phase.frames; ++i) {
            driver.Step(0.01f);
            const engine::Vector3 a = turners[0]->transform()->eulerAngles();
            const engine::Vector3 b = turners[1]->transform()->eulerAngles();
            // Compared for equality, without a tolerance. Once the dials part they would stay
            // apart, so the first difference ends the test.
            ASSERT_EQ(a.x, b.x) << phase.target.z << " frame " << i;
            ASSERT_EQ(a.y, b.y) << phase.target.z << " frame " << i;
            ASSERT_EQ(a.z, b.z) << phase.target.z << " frame " << i;
        }
    }
}

TEST_F(Layout, RotateToTurnsTheShortWayOnRealTimeAndACancelledTurnNeverSnaps) {
    driver.Step(0.01f);
    engine::Time::SetTimeScale(0);  // real time: a paused game still turns
    // Signed degrees from a to b the short way, in (-180, 180].
    const auto turn = [](float a, float b) {
        // fmod keeps the sign of its first argument and stays within 360 either way, so one
        // correction is enough. From 350 to 10 it gives -340, which becomes +20.
        float d = std::fmod(b - a, 360.0f);
        if (d > 180) d -= 360;
        if (d <= -180) d += 360;
        return d;
    };
    struct Case {
        const char* name;
        float from, to;
        bool cancel;  // halfway
    };
    const Case cases[] = {
        {"a quarter turn", 0, 90, false},
        {"350 to 10 turns +20 through 0", 350, 10, false},
        {"10 to 350 turns -20 through 0", 10, 350, false},
        {"cancelled halfway stays where it was", 0, 90, true},
    };
    for (const Case& c : cases) {
        auto* o = engine::SceneObject::Create("Dial");
        o->transform()->SetEulerAngles({0, 0, c.from});
        UITween::RotateTo(o->transform(), {0, 0, c.to}, 0.1f, true);
        for (int i = 0; i < 5; ++i) driver.Step(0.01f);
        const float mid = o->transform()->eulerAngles().z;
        // The signed share of the short way covered after five of ten frames. A dial going from
        // 350 to 10 the long way would stand near 180, giving -170 / 20 = -8.5, far outside the
        // band.
        const float progress = turn(c.from, mid) / turn(c.from, c.to);
        EXPECT_GT(progress, 0.3f) << c.name << ": at " << mid;
        EXPECT_LT(progress, 0.7f) << c.name << ": at " << mid;
        if (c.cancel) UITween::Cancel(o->transform());
        for (int i = 0; i < 10; ++i) driver.Step(0.01f);
        const float end = o->transform()->eulerAngles().z;
        // A finished turn is held against its target, a cancelled one against the angle where it
        // was stopped.
        EXPECT_NEAR(turn(c.cancel ? mid : c.to, end), 0, 1e-3f) << c.name << ": at " << end;
    }
    // A new turn replaces the running one on the same transform.
    auto* o = engine::SceneObject::Create("Dial");
    UITween::RotateTo(o->transform(), {0, 0, 90}, 0.1f, true);
    driver.Step(0.01f);
    // The second turn lasts 0.05 s and would end before the first one's 0.1 s. Were the first
    // still running, it would drag the dial on towards 90. Comparing through turn() makes 270 and
    // -90 the same angle.
    UITween::RotateTo(o->transform(), {0, 0, -90}, 0.05f, true);
    for (int i = 0; i < 20; ++i) driver.Step(0.01f);
    EXPECT_NEAR(turn(-90, o->transform()->eulerAngles().z), 0, 1e-3f) << o->transform()->eulerAngles().z;
    engine::Time::SetTimeScale(1);
}

// One letter or decimal digit anywhere makes a name valid; spaces, punctuation, lone marks and
// symbols do not. The bytes are written as escapes, so the cases do not depend on the encoding of
// the source.
TEST(NameUtilsTest, ValidityFollowsTheUnicodeLetterAndDigitClasses) {
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {
        {"", false},
        {"   ", false},
        {"...", false},
        {"_-!", false},
        {"a", true},
        {"7", true},
        {"\xCE\xA9", true},           // Omega, upper-case letter
        {"\xCC\x81", false},          // a lone combining acute accent is a mark, not a letter
        {"e\xCC\x81", true},          // the same accent on a letter
        {"\xD9\xA3", true},           // Arabic-Indic digit three
        {"\xE2\x85\xA2", false},      // Roman numeral three is a letter number, not a decimal digit
        {"\xE5\xAE\x87", true},       // CJK ideograph, other letter
        {"\xF0\x9F\x9A\x80", false},  // rocket emoji
        {"\xE2\x80\x83", false},      // em space
        {"\xFF\xFE", false},          // broken UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(NameUtils::IsValidName(c.name), c.valid) << c.name;
    EXPECT_EQ(NameUtils::ValidOrDefault("***", "Blueprint"), "Blueprint");
}

// A free name comes back unchanged. Otherwise the lowest free number from 1 is appended to the
// name in its own spelling: with "rocket" and "Rocket 1" taken, "Rocket" becomes "Rocket 2".
TEST(NameUtilsTest, UniqueNamesIgnoreCaseBeyondAscii) {
    // Some literals below are split in two because a hex escape swallows all hex digits after it,
    // and the letters b and B are hex digits.
    struct Case {
        const char* name;
        std::vector<std::string> taken;
        const char* expected;
    } cases[] = {
        {"Rocket", {"rocket", "Rocket 1"}, "Rocket 2"},
        {"\xC3\xBC"
         "ber",
         {"\xC3\x9C"
          "BER"},
         "\xC3\xBC"
         "ber 1"},  // über vs ÜBER
        {"\xCE\xA3\xCE\xA4\xCE\x91", {"\xCF\x83\xCF\x84\xCE\xB1"}, "\xCE\xA3\xCE\xA4\xCE\x91 1"},  // Greek
        {"Ship", {"SHIP 1", "ship"}, "Ship 2"},
        {"Ship", {"Shi"}, "Ship"},
        {"a\xFF", {"A\xFE"}, "a\xFF"},  // two different broken names stay different
    };
    for (const Case& c : cases) EXPECT_EQ(NameUtils::MakeUnique(c.name, c.taken), c.expected) << c.name;
}

}  // namespace
}  // namespace Tavo
