/*
 * Runs a widget that moves a rectangle's size from a start to an end along a curve, in a headless
 * engine with 0.01 s frames. The fixture sets up a 0.1 s linear curve, so one frame covers a tenth
 * of the way and expected sizes can be worked out by hand. The tests run it both ways and check
 * where it stops, whether it stays enabled, and what enabling or disabling does to the size.
 */
#include "src/ui/widgets/SizeAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

using engine::Vector2;

class SizeAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetTimeScale(0);  // runs on real time, so a paused game does not stop it
        auto* o = engine::SceneObject::Create("Panel");
        rect = o->AddComponent<engine::RectTransform>();
        anim = o->AddComponent<SizeAnimation>();
        // Enabling starts a forward run, so the component is switched off until its sizes and
        // curve are set.
        anim->SetEnabled(false);
        anim->startSize = {100, 10};
        anim->endSize = {300, 50};
        // Linear from 0 at 0 s to 1 at 0.1 s.
        anim->curve = engine::FloatCurve({{0, 0, 10, 10}, {0.1f, 1, 10, 10}});
    }
    void TearDown() override { engine::Time::SetTimeScale(1); }

    engine::HeadlessDriver driver{0.01f};
    engine::RectTransform* rect = nullptr;
    SizeAnimation* anim = nullptr;
};

TEST_F(SizeAnimationTest, ForwardsReachesEndAndStaysEnabled) {
    driver.Step();
    anim->RunForwards();
    // A tenth of the way: 100 + 0.1 * 200 = 120 wide and 10 + 0.1 * 40 = 14 high.
    EXPECT_NEAR(rect->size().x, 120, 0.01f);  // one step at once
    EXPECT_NEAR(rect->size().y, 14, 0.01f);
    driver.StepFrames(4);
    // Five steps in total, half of the curve: 100 + 0.5 * 200 = 200.
    EXPECT_NEAR(rect->size().x, 200, 0.5f);
    driver.StepFrames(20);
    EXPECT_EQ(rect->size(), Vector2(300, 50));
    EXPECT_TRUE(anim->enabled());
    EXPECT_FLOAT_EQ(anim->time, 0.1f);
}

TEST_F(SizeAnimationTest, BackwardsReachesStartAndDisablesItself) {
    driver.Step();
    anim->RunBackwards();
    EXPECT_EQ(anim->direction, -1);
    // The first backward step also applies at once: 300 - 0.1 * 200 = 280.
    EXPECT_NEAR(rect->size().x, 280, 0.5f);
    driver.StepFrames(20);
    EXPECT_EQ(rect->size(), Vector2(100, 10));
    EXPECT_FALSE(anim->enabled());
    driver.StepFrames(5);
    EXPECT_EQ(rect->size(), Vector2(100, 10));
}

TEST_F(SizeAnimationTest, DisablingRestoresStartSize) {
    anim->RunForwards();
    driver.StepFrames(5);
    anim->SetEnabled(false);
    EXPECT_EQ(rect->size(), Vector2(100, 10));
}

TEST_F(SizeAnimationTest, EnablingRunsForwards) {
    anim->SetEnabled(true);
    EXPECT_EQ(anim->direction, 1);
    driver.StepFrames(20);
    EXPECT_EQ(rect->size(), Vector2(300, 50));
}

}  // namespace
}  // namespace Tavo
