/*
 * Opens, skips and closes a popup and checks the scale its curve gives it. That scale is the full
 * size times the curve's value at the animation's time, which starts below 0 by the delay and runs
 * backwards while closing. Frames last 0.125 s, a power of two, so the times add up exactly.
 */
#include "src/ui/widgets/PopupAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

using engine::SceneObject;

class PopupAnimationTest : public ::testing::Test {
protected:
    // A popup of full scale 2 that grows from 0.5 at time 0 to 1 at time 1, made inactive like a template.
    PopupAnimationTest() {
        popup = SceneObject::Create("Hint");
        popup->SetActive(false);
        popup->transform()->SetLocalScale({2, 2, 2});
        animation = popup->AddComponent<PopupAnimation>();
        // Both tangents equal the slope of 0.5, so the curve is straight: time 0.5 gives 0.75, a
        // scale of 2 * 0.75 = 1.5.
        animation->curve = engine::FloatCurve({{0, 0.5f, 0.5f, 0.5f}, {1, 1, 0.5f, 0.5f}});
        animation->popupDelay = 0.5f;
    }
    ~PopupAnimationTest() override { engine::Time::SetTimeScale(1); }

    float Scale() const { return popup->transform()->localScale().x; }

    engine::HeadlessDriver driver{0.125f};
    SceneObject* popup;
    PopupAnimation* animation;
};

TEST_F(PopupAnimationTest, TheDelayHoldsTheFirstKeyThenTheCurvePlaysOnRealTime) {
    driver.Step();
    engine::Time::SetTimeScale(0);  // the game paused: popups still open
    popup->SetActive(true);
    EXPECT_EQ(animation->size, engine::Vector3(2, 2, 2)) << "the size from the object's scale";
    // No frame passes between opening and this reading, so opening itself already adds 0.125 to
    // -0.5.
    const float start = animation->time;
    EXPECT_FLOAT_EQ(start, -0.5f + 0.125f) << "from minus the delay, one step on";
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "before the first key its value";
    // -0.375 + 3 * 0.125 = 0, and the four frames further down reach 0.5.
    driver.StepFrames(3);
    EXPECT_FLOAT_EQ(animation->time, 0.0f) << "the first key after half a second";
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    driver.StepFrames(4);
    EXPECT_NEAR(Scale(), 1.5f, 1e-5) << "half way up the curve";
}

TEST_F(PopupAnimationTest, SkipShowsTheEndAtOnce) {
    popup->SetActive(true);
    animation->SkipAnimation();
    // This lies past the last key, where the curve holds its end value of 1.
    EXPECT_FLOAT_EQ(animation->time, 10.0f);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

TEST_F(PopupAnimationTest, DisablePlaysBackFromTheLastKeyAndDeactivates) {
    popup->SetActive(true);
    // 2.5 s outlast the delay and the curve. Closing then starts at the last key's time, 1, and
    // not at the time reached.
    driver.StepFrames(20);
    animation->Disable();
    EXPECT_TRUE(animation->closing);
    EXPECT_FLOAT_EQ(animation->time, 1.0f);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    driver.StepFrames(4);
    EXPECT_NEAR(Scale(), 1.5f, 1e-5) << "backwards down the curve";
    EXPECT_TRUE(popup->activeSelf());
    driver.StepFrames(4);
    EXPECT_TRUE(popup->activeSelf()) << "time 0 is not yet below 0";
    // The time goes from 0 to -0.125, which ends the closing.
    driver.Step();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 2.0f) << "left at full size for the next opening";

    popup->SetActive(true);
    EXPECT_FALSE(animation->closing) << "opening again starts over";
    EXPECT_FLOAT_EQ(animation->time, -0.5f + 0.125f);
}

}  // namespace
}  // namespace Tavo
