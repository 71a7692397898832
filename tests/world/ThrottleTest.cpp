/*
 * Checks that the throttle's output equals its level while the switch is on and is zero while it
 * is off, and that the local holders let go of inputs whose object is destroyed. The fixture gives
 * each test its own engine driver, which exists before the test creates scene objects.
 */
#include "src/world/Throttle.h"

#include "src/world/Arrowkeys.h"
#include "src/world/Arrowkeys_Local.h"
#include "src/world/Throttle_Local.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

class ThrottleTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
};

TEST_F(ThrottleTest, OutputFollowsTheSwitchAndKeepsTheLevel) {
    // Made and set within one frame, before any start: the output is there already.
    Throttle* throttle = engine::SceneObject::Create("Rocket")->AddComponent<Throttle>();
    throttle->throttlePercent.SetValue(0.7f);
    throttle->throttleOn.SetValue(true);
    EXPECT_FLOAT_EQ(throttle->output_Throttle.Value(), 0.7f);

    struct Step {
        const char* what;
        bool on;
        float level;
        float output;
    };
    const Step steps[] = {
        {"off at 0.7", false, 0.7f, 0.0f},         {"on again", true, 0.7f, 0.7f},
        {"off again", false, 0.7f, 0.0f},          {"level 0.3 while off", false, 0.3f, 0.0f},
        {"on at the new level", true, 0.3f, 0.3f},
    };
    // The steps build on each other. Level 0.3 is set while the switch is off, so the output stays
    // 0, and the next step shows 0.3 and not the old 0.7.
    for (const Step& step : steps) {
        throttle->throttleOn.SetValue(step.on);
        throttle->throttlePercent.SetValue(step.level);
        EXPECT_FLOAT_EQ(throttle->output_Throttle.Value(), step.output) << step.what;
        EXPECT_FLOAT_EQ(throttle->throttlePercent.Value(), step.level) << step.what;
    }
}

TEST_F(ThrottleTest, HoldersForgetDestroyedInputs) {
    engine::SceneObject* object = engine::SceneObject::Create("Rocket");
    Throttle_Local throttle(object->AddComponent<Throttle>());
    Arrowkeys_Local arrowkeys(object->AddComponent<Arrowkeys>());
    int changes = 0;
    // Adding the handler calls it once straight away, which is why the count is 1 before anything
    // has changed.
    throttle += engine::Handler<>::Keyed(engine::HandlerKey(this), [&changes] { ++changes; });
    EXPECT_EQ(changes, 1);
    // Takes effect before it returns, so the holders can be checked without stepping a frame; the
    // loss itself counts as the second change.
    engine::DestroyImmediate(object);
    EXPECT_FALSE(throttle.Value());
    EXPECT_FALSE(arrowkeys.Value());
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace Tavo
