// The throttle window: the slider's curve both ways, the throttle keys, when the window hides, and how it
// answers without control.
#include "tests/game/FlightCornerScene.h"

#include "src/career/CareerManager.h"
#include "src/app/services/CareerState.h"
#include "src/parts/Units.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/FillSlider.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

namespace Tavo {
namespace {

using engine::KeyCode;
using World::ThrottleDrawer;

// A career whose upgrades stay locked until `unlocked`.
class LockedCareer : public CareerManager {
public:
    bool unlocked = false;
    // Gives the same answer for every feature. Changing the flag notifies nobody, so a new value
    // counts only when someone asks again.
    bool HasFeature(CareerState::FeatureKind, std::string_view) const override { return unlocked; }
};

// Tests act through keys, the slider or the rocket's throttle value, and read the result back from
// the drawer's own widgets, so both directions of the binding are covered.
class ThrottleDrawerSceneTest : public testing::FlightCornerScene {
protected:
    void TearDown() override {
        // The pointer is static and outlives the test, so it is cleared to keep a career made here
        // from showing up in the next test.
        CareerManager::main = nullptr;
        FlightCornerScene::TearDown();
    }

    ThrottleDrawer& drawer_() { return *corner.throttle; }
    float Fill() const { return corner.throttle->throttleSlider->slider->fillAmount(); }
    std::string Percent() const { return corner.throttle->throttlePercentText->Text(); }
    std::string IgnitionLabel() const { return corner.throttle->throttleEnableText->Text(); }
    bool WindowShown() const { return corner.throttle->menuHolder->activeSelf(); }

    // The key goes down once and stays down for the given frames. The release is queued afterwards
    // and needs one more step to be read, so the driver steps frames + 1 times.
    void Hold(KeyCode key, int frames) {
        engine::Input::QueueKey(key, true);
        for (int i = 0; i < frames; ++i) driver.Step();
        engine::Input::QueueKey(key, false);
        driver.Step();
    }
    // Goes through the slider widget, so the drawer's reaction to a slide is tested along with the
    // curve.
    void Slide(float position) { corner.throttle->throttleSlider->SetFillAmount(position, true); }
};

TEST_F(ThrottleDrawerSceneTest, TheSliderShowsTheThrottleOnItsCurve) {
    Rocket* rocket = FlyRocket({"A"});
    struct Case {
        float throttle, fill;
    };
    // The expected fills fit throttle to the power 0.625: 0.5 gives 0.64842, and 0.33 gives almost
    // exactly half. Low throttle thus gets more of the slider's travel.
    for (const Case& c : {Case{0, 0}, Case{0.5f, 0.648420f}, Case{1, 1}, Case{0.33f, 0.500117f}}) {
        rocket->throttle->throttlePercent.SetValue(c.throttle);
        EXPECT_NEAR(Fill(), c.fill, 1e-5f) << c.throttle;
        EXPECT_EQ(Percent(), Units::FormatPercent(c.throttle)) << c.throttle;
    }
}

TEST_F(ThrottleDrawerSceneTest, SlidingSetsTheThrottleThroughTheInverseCurve) {
    Rocket* rocket = FlyRocket({"A"});
    struct Case {
        float position, throttle;
    };
    // These fit the opposite power, 1.6 = 1 / 0.625: position 0.5 gives 0.329877.
    for (const Case& c : {Case{0.5f, 0.329877f}, Case{1, 1}, Case{0, 0}, Case{0.25f, 0.108819f}}) {
        Slide(c.position);
        EXPECT_NEAR(rocket->throttle->throttlePercent.Value(), c.throttle, 1e-5f) << c.position;
        // The fill follows the throttle, so it only stays put if the two curves undo each other.
        EXPECT_NEAR(Fill(), c.position, 1e-5f) << "the slider stays where it was let go";
    }
}

TEST_F(ThrottleDrawerSceneTest, TheCurveCountsANumberlessResultAsZero) {
    // A negative base with a fractional power has no real result and gives NaN, which must come
    // out as 0 and not reach the throttle.
    EXPECT_EQ(ThrottleDrawer::FromSliderPosition(-0.1f), 0.0f);
    EXPECT_EQ(ThrottleDrawer::FromSliderPosition(std::nanf("")), 0.0f);
    EXPECT_EQ(ThrottleDrawer::ToSliderPosition(-0.5f), 0.0f);
    // Here the power gives about 3.03, which is limited to full throttle.
    EXPECT_EQ(ThrottleDrawer::FromSliderPosition(2.0f), 1.0f);
}

TEST_F(ThrottleDrawerSceneTest, TheThrottleKeys) {
    Rocket* rocket = FlyRocket({"A"});
    Throttle& throttle = *rocket->throttle;
    EXPECT_EQ(IgnitionLabel(), "Off");
    Press(KeyCode::Space);
    EXPECT_TRUE(throttle.throttleOn.Value());
    EXPECT_EQ(IgnitionLabel(), "On");

    Press(KeyCode::Z);
    EXPECT_FLOAT_EQ(throttle.throttlePercent.Value(), 1.0f);
    Press(KeyCode::X);
    EXPECT_FLOAT_EQ(throttle.throttlePercent.Value(), 0.0f);

    // One second of game time moves the slider half its travel.
    Hold(KeyCode::LeftShift, 60);
    // The tolerance is slightly more than one frame of travel, 0.5 / 60 = 0.0083.
    EXPECT_NEAR(Fill(), 0.5f, 0.01f);
    // The key moves the slider evenly and the throttle follows through the curve, so half the
    // travel is 0.33 and not 0.5.
    EXPECT_NEAR(throttle.throttlePercent.Value(), 0.33f, 0.01f);

    Press(KeyCode::X);
    Hold(KeyCode::LeftControl, 30);
    EXPECT_EQ(throttle.throttlePercent.Value(), 0.0f) << "held decrease at 0 stays at 0";
    EXPECT_EQ(Fill(), 0.0f);
}

TEST_F(ThrottleDrawerSceneTest, TheWindowHidesWhereTheThrottleCannotBeUsed) {
    EXPECT_FALSE(WindowShown()) << "no player";
    FlyRocket({"A"});
    EXPECT_TRUE(WindowShown());

    clock->realtimePhysics.SetValue(false);
    EXPECT_FALSE(WindowShown()) << "time warp on rails";
    // Each condition is restored before the next is tried, so that every hiding has a single
    // cause.
    clock->realtimePhysics.SetValue(true);
    EXPECT_TRUE(WindowShown());

    drawer_().shown.SetValue(false);
    EXPECT_FALSE(WindowShown()) << "switched off by the layout";
    drawer_().shown.SetValue(true);

    FlyAstronaut();
    EXPECT_FALSE(drawer_().throttle.Value()) << "an astronaut has no throttle";
    EXPECT_FALSE(WindowShown());
}

TEST_F(ThrottleDrawerSceneTest, DuringWarpOnRailsNothingChangesTheThrottle) {
    Rocket* rocket = FlyRocket({"A"});
    // A middle value, so that any input getting through would show: Z would give 1, and slider
    // position 0.1 about 0.025.
    rocket->throttle->throttlePercent.SetValue(0.5f);
    clock->realtimePhysics.SetValue(false);
    Press(KeyCode::Z);
    Press(KeyCode::Space);
    Hold(KeyCode::LeftShift, 10);
    drawer_().SetFromSlider(0.1f);
    EXPECT_FLOAT_EQ(rocket->throttle->throttlePercent.Value(), 0.5f);
    EXPECT_FALSE(rocket->throttle->throttleOn.Value());
}

TEST_F(ThrottleDrawerSceneTest, ACareerWithoutTheUpgradeHidesTheWindowUntilItsStateLoads) {
    auto* career = engine::SceneObject::Create("Career")->AddComponent<LockedCareer>();
    // A drawer that starts with the career in place, as in the flight scene.
    engine::SceneObject* copy = TemplateCopy::Make("Throttle Drawer", drawer->transform()->parent(), "test");
    ASSERT_NE(copy, nullptr);
    auto* gated = copy->GetComponent<ThrottleDrawer>();
    // With the layout switch on and, below, a rocket to fly, the lock is the only reason left for
    // the window to hide.
    gated->shown.SetValue(true);
    driver.Step();
    FlyRocket({"A"});
    EXPECT_FALSE(gated->menuHolder->activeSelf()) << "locked";

    career->unlocked = true;
    driver.Step();
    EXPECT_FALSE(gated->menuHolder->activeSelf()) << "asked again only when the state loads";
    // Loading a state makes the drawer ask again at once; no engine step is needed before the
    // check.
    career->SetState(std::make_shared<CareerState>());
    EXPECT_TRUE(gated->menuHolder->activeSelf());
}

TEST_F(ThrottleDrawerSceneTest, WithoutControlThePercentDimsTheSwitchIsOffAndTheSliderSaysWhy) {
    Rocket* rocket = FlyRocket({"A"});
    rocket->throttle->throttlePercent.SetValue(0.5f);
    EXPECT_FLOAT_EQ(drawer_().throttlePercentText->GetColor().a, 1.0f);
    EXPECT_TRUE(drawer_().toggleThrottleButton->isEnabled);

    rocket->hasControl.SetValue(false);
    // The rocket's loss of control reaches the controller by the next step, and the assertion
    // confirms it before the widgets are checked.
    driver.Step();
    ASSERT_FALSE(controller->hasControl.Value());
    EXPECT_FLOAT_EQ(drawer_().throttlePercentText->GetColor().a, 0.4f);
    EXPECT_FALSE(drawer_().toggleThrottleButton->isEnabled);

    // Position 0.9 would mean a throttle of about 0.845, so a slide that got through would be
    // plain to see.
    Slide(0.9f);
    EXPECT_EQ(ToastText(), "No control");
    EXPECT_FLOAT_EQ(rocket->throttle->throttlePercent.Value(), 0.5f);
    EXPECT_NEAR(Fill(), 0.648420f, 1e-5f) << "the slider goes back to the throttle";

    // Cleared so that the next check cannot pass on the message left by the slide.
    MsgDrawer::main->text->SetText("");
    Hold(KeyCode::LeftShift, 5);
    EXPECT_EQ(ToastText(), "No control") << "pressing the key says why";
    MsgDrawer::main->text->SetText("");
    // Calls the adjustment directly, without a key press, to show that it neither repeats the
    // message nor moves the throttle.
    drawer_().AdjustThrottle(0.1f);
    EXPECT_EQ(ToastText(), "") << "holding it does not";
    EXPECT_FLOAT_EQ(rocket->throttle->throttlePercent.Value(), 0.5f);
}

}  // namespace
}  // namespace Tavo
