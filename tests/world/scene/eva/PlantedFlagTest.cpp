/*
 * Checks a flag assembled by hand, without its template: the planting animation and the answer to
 * clicks. The fixture hangs a holder under the flag's object, and the tests read that holder's
 * scale or switch it off.
 */
#include "src/world/scene/eva/PlantedFlag.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <limits>

namespace Tavo::World {
namespace {

class PlantedFlagTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject* object = engine::SceneObject::Create("Flag");
        flag = object->AddComponent<PlantedFlag>();
        engine::SceneObject* body = engine::SceneObject::Create("Holder");
        body->transform()->SetParent(object->transform());
        flag->holder = body->transform();
    }
    // Frames of one physics step each (0.02 s).
    void RunSteps(int steps) {
        for (int i = 0; i < steps; ++i) driver.Step(engine::Time::fixedDeltaTime());
    }

    engine::HeadlessDriver driver;
    PlantedFlag* flag = nullptr;
};

TEST_F(PlantedFlagTest, AMirroredFlagRisesInHalfASecondThenUnfoldsToItsSide) {
    flag->direction = -1;
    driver.Step();
    EXPECT_FLOAT_EQ(flag->holder->localScale().x, -1.0f);
    flag->ShowPlantAnimation();
    // The narrowing to a quarter is there right after the call, with no step between, and keeps
    // the sign of the direction.
    EXPECT_FLOAT_EQ(flag->holder->localScale().x, -0.25f);
    // Twelve steps make 0.24 s, so the height is a little under one half; the tolerance covers
    // that.
    RunSteps(12);  // 0.25 s in
    EXPECT_NEAR(flag->holder->localScale().y, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(flag->holder->localScale().x, -0.25f);  // the cloth waits for the pole
    RunSteps(13);                                           // 0.5 s in, with one step to spare for rounding
    EXPECT_FLOAT_EQ(flag->holder->localScale().y, 1.0f);
    // Fifty steps in all, 1 s: the second half second widens the cloth.
    RunSteps(25);
    EXPECT_FLOAT_EQ(flag->holder->localScale().x, -1.0f);
    EXPECT_FLOAT_EQ(flag->holder->localScale().y, 1.0f);
}

TEST_F(PlantedFlagTest, ClicksPickItNearThePoleTopOnlyWhileItIsShown) {
    driver.Step();
    EXPECT_NEAR(flag->TryWorldSelect({0.0f, 1.0f}), -0.5f, 1e-5f);
    // The result is the distance from (0, 1) less 0.5: 3 across and 4 up give 5 - 0.5 = 4.5.
    EXPECT_NEAR(flag->TryWorldSelect({3.0f, 5.0f}), 4.5f, 1e-5f);
    flag->holder->sceneObject()->SetActive(false);
    EXPECT_EQ(flag->TryWorldSelect({0.0f, 1.0f}), std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace Tavo::World
