#include "src/parts/modules/ParachuteModule.h"
#include "src/app/services/GameManager.h"
#include "src/world/UsePartData.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

// Earth has air with a parachute multiplier of 2; the Moon has none.
std::vector<testing::SolarSystem::Body> Bodies() {
    std::vector<testing::SolarSystem::Body> bodies = testing::EarthAndMoon();
    bodies[0].atmosphere->parachuteMultiplier = 2.0;
    return bodies;
}

class ParachuteModuleTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
    testing::SolarSystem system{Bodies()};
    Planet& earth = system["Earth"];
    Planet& moon = system["Moon"];
    ParachuteModule* chute = MakeChute();

    static ParachuteModule* MakeChute() {
        ParachuteModule* module = engine::SceneObject::Create("Parachute")->AddComponent<ParachuteModule>();
        module->maxDeployHeight = 2500.0;
        module->maxDeployVelocity = 250.0;
        return module;
    }

    void Place(Planet& planet, double height, double speed) {
        chute->SetLocation(Location(&planet, Double2(0.0, planet.Radius() + height), Double2(speed, 0.0)));
    }

    bool Use() {
        UsePartData data(nullptr, nullptr);
        chute->DeployParachute(data);
        return data.used;
    }

    void Settle() { chute->state.SetValue(chute->targetState.Value()); }
};

TEST_F(ParachuteModuleTest, HalfDeploymentIsRefusedOutsideItsLimits) {
    struct Case {
        std::string name;
        bool onMoon;
        double height;
        double speed;
        bool used;
    };
    // Earth's air is 30 km high; its multiplier doubles both limits.
    const std::vector<Case> cases{
        {"no atmosphere", true, 100.0, 50.0, false},
        {"above 90 % of the air", false, 27001.0, 50.0, false},
        {"just above twice the height limit", false, 5001.0, 50.0, false},
        {"at twice the height limit", false, 5000.0, 50.0, true},
        {"faster than twice the speed limit", false, 1000.0, 501.0, false},
        {"at twice the speed limit", false, 1000.0, 500.0, true},
        {"not moving", false, 1000.0, 2.0, false},
        {"at exactly 3 m/s", false, 1000.0, 3.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chute->targetState.SetValue(0.0f);
        chute->state.SetValue(0.0f);
        Place(c.onMoon ? moon : earth, c.height, c.speed);
        int deployed = 0;
        chute->onDeploy = [&] { ++deployed; };
        EXPECT_EQ(Use(), c.used);
        EXPECT_EQ(chute->targetState.Value(), c.used ? 1.0f : 0.0f);
        EXPECT_EQ(deployed, c.used ? 1 : 0);
    }
}

TEST_F(ParachuteModuleTest, StepsThroughItsStatesAndRefusesDuringTheAnimation) {
    Place(earth, 4000.0, 50.0);
    ASSERT_TRUE(Use());
    // The half deployment is still animating: refused silently, nothing changes.
    EXPECT_FALSE(Use());
    EXPECT_EQ(chute->targetState.Value(), 1.0f);
    Settle();
    // Full deployment is allowed up to 0.2 of the doubled limit: 1000 m.
    EXPECT_FALSE(Use());
    Place(earth, 1000.0, 50.0);
    EXPECT_TRUE(Use());
    EXPECT_EQ(chute->targetState.Value(), 2.0f);
    Settle();
    EXPECT_TRUE(Use());
    EXPECT_EQ(chute->targetState.Value(), 3.0f);
    EXPECT_EQ(chute->state.Value(), 3.0f);
    // A cut parachute does nothing, and the use does not fail.
    EXPECT_TRUE(Use());
    EXPECT_EQ(chute->targetState.Value(), 3.0f);
}

// Stands for the flight scene.
class FlightStandIn : public GameManager {
public:
    void ExitToMainMenu() override {}
};

class ParachuteFlightTest : public ParachuteModuleTest {
protected:
    ParachuteFlightTest() { engine::SceneObject::Create("Flight")->AddComponent<FlightStandIn>(); }
    ~ParachuteFlightTest() override { GameManager::main = nullptr; }
};

TEST_F(ParachuteModuleTest, OutsideTheFlightSceneItDisablesItself) {
    ASSERT_FALSE(GameManager::main);
    chute->targetState.SetValue(1.0f);
    Place(earth, 100.0, 0.0);
    driver.Step();
    EXPECT_FALSE(chute->enabled());
    EXPECT_EQ(chute->targetState.Value(), 1.0f);
}

TEST_F(ParachuteFlightTest, OpensFullyNearTheGroundAndCutsItselfOnceStopped) {
    driver.Step();
    // Closed: no per-frame work.
    EXPECT_FALSE(chute->enabled());
    Place(earth, 2000.0, 50.0);
    ASSERT_TRUE(Use());
    EXPECT_TRUE(chute->enabled());
    // The doubled full-deployment limit is 1000 m; it opens by itself 250 m below that.
    Place(earth, 751.0, 50.0);
    driver.Step();
    EXPECT_EQ(chute->targetState.Value(), 1.0f);
    Place(earth, 749.0, 50.0);
    driver.Step();
    EXPECT_EQ(chute->targetState.Value(), 2.0f);
    Place(earth, 0.0, 0.011);
    driver.Step();
    EXPECT_EQ(chute->targetState.Value(), 2.0f);
    Place(earth, 0.0, 0.009);
    driver.Step();
    EXPECT_EQ(chute->targetState.Value(), 3.0f);
    EXPECT_EQ(chute->state.Value(), 3.0f);
    EXPECT_FALSE(chute->enabled());
}

}  // namespace
}  // namespace Tavo
