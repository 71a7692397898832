/*
 * Drives the shared aerodynamic step by hand and compares its drag force, heating and cooling with
 * values worked out from the same inputs. The fixture links a TestAero, a HeatManager and one
 * heatable module on a single object, and each test sets a location and calls Step. Results are
 * read back from the recorded forces, the module's temperature and the manager's list of heated
 * modules. Static managers that tests bring to life are reset at the end, since they outlive a
 * test.
 */
#include "src/world/aero/Aero.h"

#include "src/app/services/GameManager.h"
#include "src/world/aero/AeroData.h"
#include "src/world/aero/HeatManager.h"
#include "src/world/scene/CheatsMenu.h"
#include "tests/parts/modules/StandInFlightScene.h"
#include "tests/world/SolarSystemFixture.h"
#include "tests/world/aero/TestAero.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace Tavo::World::Drag {
namespace {

using engine::Vector2;
using testing::TestAero;
using testing::TestHeatModule;

// Levels outside the three named ones, here 3 and -1, give a tolerance of 0 instead of the value
// of a neighbouring level.
TEST(Aero, HeatToleranceOfEachLevel) {
    struct Case {
        HeatTolerance level;
        float tolerance;
    };
    for (const Case& c :
         {Case{HeatTolerance::Low, 400}, Case{HeatTolerance::Mid, 1000}, Case{HeatTolerance::High, 6000},
          Case{static_cast<HeatTolerance>(3), 0}, Case{static_cast<HeatTolerance>(-1), 0}}) {
        EXPECT_EQ(Aero::GetHeatTolerance(c.level), c.tolerance) << static_cast<int>(c.level);
    }
}

// A 2 m wide vehicle with one heatable object falling straight down through the fixture Earth's air.
class AeroStepTest : public ::testing::Test {
protected:
    AeroStepTest() {
        auto* object = engine::SceneObject::Create("Vehicle");
        aero = object->AddComponent<TestAero>();
        heating = object->AddComponent<HeatManager>();
        aero->heatManager = heating;
        shield = object->AddComponent<TestHeatModule>();
        shield->tolerance = 6000;
        // The bottom of a clockwise outline runs right to left.
        aero->outline = {testing::Edge({1, 0}, {-1, 0}, shield)};
        aero->SetEnabled(false);  // stepped by hand
    }
    // The menu pointer is static, so one left set here would still point at this test's menu when
    // the next test runs.
    ~AeroStepTest() override { CheatsMenu::main = nullptr; }

    // The vehicle sits straight above the planet's centre, so height is along y and a positive
    // speed means falling. Falling(15000, 2000) gives a velocity of (0, -2000).
    Location Falling(double height, double speed) {
        Planet& earth = system["Earth"];
        return Location(0.0, &earth, Double2(0.0, earth.Radius() + height), Double2(0.0, -speed));
    }

    // Members are built in this order before the constructor body runs, so the driver and planets
    // exist when the scene object is made. The raw pointers refer to components of that object,
    // and the fixture deletes none of them.
    engine::HeadlessDriver driver{0.02f};
    testing::SolarSystem system{testing::EarthAndMoon()};
    TestAero* aero = nullptr;
    HeatManager* heating = nullptr;
    TestHeatModule* shield = nullptr;
};

TEST_F(AeroStepTest, DragPushesAgainstTheMotionAtTheCentreAndHotAirHeats) {
    aero->location = Falling(15000.0, 2000.0);
    aero->mass = 5.0f;
    aero->Step();
    ASSERT_EQ(aero->forces.size(), 1u);
    const double density = system["Earth"].GetAtmosphericDensity(15000.0);
    // Width 2 times 1.5 times airspeed squared times density. The sign is positive because the
    // vehicle falls along -y and drag pushes up.
    EXPECT_NEAR(aero->forces[0].force.y, 2.0 * 1.5 * 2000.0 * 2000.0 * density, 1e-3);
    EXPECT_EQ(aero->forces[0].force.x, 0.0f);
    EXPECT_NEAR(aero->forces[0].point.x, 0.0f, 1e-5f);
    EXPECT_GT(shield->temperature, 0.0f);
    EXPECT_EQ(shield->lastApplied, aero->StepCounter());
    ASSERT_EQ(heating->heatedModules.size(), 1u);
}

TEST_F(AeroStepTest, WithoutDragByCheatOrOnRailsItStillHeats) {
    struct Case {
        const char* name;
        bool cheat;
        bool physics;
    };
    // Each row has one reason for the missing force: the first keeps physics on and sets the
    // cheat, the second leaves the cheat off and turns physics off.
    for (const Case& c : {Case{"no drag cheat", true, true}, Case{"on rails", false, false}}) {
        SCOPED_TRACE(c.name);
        auto* menu = engine::SceneObject::Create("Cheats")->AddComponent<CheatsMenu>();
        menu->settings.noAtmosphericDrag = c.cheat;
        aero->physicsMode = c.physics;
        aero->forces.clear();
        // Cleared back to the unheated value, or the heat of the first round would satisfy the
        // check in the second.
        shield->temperature = -INFINITY;
        aero->location = Falling(15000.0, 2000.0);
        aero->Step();
        EXPECT_TRUE(aero->forces.empty());
        EXPECT_GT(shield->temperature, 0.0f);
    }
}

TEST_F(AeroStepTest, OutsideTheAirOrAlmostStillNothingDragsOrHeatsButHeatGoesOn) {
    shield->temperature = 100.0f;
    // Listed by hand, because neither location heats the shield and so nothing else would enter it
    // for cooling.
    heating->heatedModules = {shield};
    for (const Location& location : {Falling(40000.0, 2000.0), Falling(100.0, 0.9)}) {
        aero->location = location;
        aero->Step();
    }
    EXPECT_TRUE(aero->forces.empty());
    // Two steps of cooling at 0.02 s: 100 - (0.2 + 0.02) and once more.
    const float once = 100.0f - (0.02f * 10.0f + 0.02f * 0.01f * 100.0f);
    // The first step leaves 99.78. The second takes 0.2 + 0.019956 from that, a little less than
    // before, and leaves about 99.56.
    EXPECT_FLOAT_EQ(shield->temperature, once - (0.02f * 10.0f + 0.02f * 0.01f * once));
}

// A light, wide part in Venus's thick air at 2 km/s would be pushed back faster than it flies: the drag
// stops it at most, and it never turns round.
TEST_F(AeroStepTest, ALightPartInDenseAirSlowsButNeverFlips) {
    Atmosphere_Physics venusAir;
    venusAir.height = 56118.0;
    venusAir.density = 0.2670501;
    venusAir.curve = 10.0;
    testing::SolarSystem venus({{"Venus", 299218.0, 8.87, 20000.0, std::nullopt, 0, 0, 0, -1, venusAir}});
    Planet& planet = venus["Venus"];
    // With the ground density, the plain formula gives 2 × 1.5 × 2000² × 0.267, about 3.2 million.
    // Over 0.02 s on a mass of 0.01 that would change the speed by millions of m/s, so the cap has
    // to act.
    aero->mass = 0.01f;
    aero->location = Location(0.0, &planet, Double2(0.0, planet.Radius() + 1000.0), Double2(0.0, -2000.0));
    for (int step = 0; step < 20; ++step) {
        const double before = aero->location.velocity.y;
        aero->Step();
        // The velocity is negative while falling, so it may rise towards zero but not pass it; the
        // margin allows for rounding at a full stop.
        EXPECT_LE(aero->location.velocity.y, 1e-3) << "step " << step << ": it never turns round";
        EXPECT_GE(aero->location.velocity.y, before - 1e-9) << "drag only slows";
    }
    ASSERT_FALSE(aero->forces.empty());
    // The first recorded force belongs to the step that began at 2000 m/s, so force times step
    // over mass must come to that speed.
    EXPECT_NEAR(aero->forces[0].force.Magnitude() * aero->step / aero->mass, 2000.0f, 0.5f)
        << "capped at the airspeed";
}

TEST_F(AeroStepTest, TestSwitchesReplaceTheFormula) {
    auto* scene = engine::SceneObject::Create("Flight")->AddComponent<testing::StandInFlightScene>();
    auto* data = scene->sceneObject()->AddComponent<AeroData>();
    scene->aeroData = data;
    // Slow enough for the formula to give no heat, so a temperature seen below comes from the
    // switches.
    const Location calm = Falling(29000.0, 10.0);
    struct Case {
        bool shock;
        bool reentry;
        float percent;
        float temperature;
        float shockValue;
    };
    for (const Case& c : {Case{false, true, 50, 3000, 0}, Case{false, true, 75, 9000, 0},
                          Case{true, false, 75, 0, 0.4f}, Case{true, true, 75, 9000, 0.4f}}) {
        data->testShock = c.shock;
        data->testReentry = c.reentry;
        data->reentryPercent = c.percent;
        // The opacity is a percentage: 40 comes out as a shock of 0.4, and only in the rows with
        // testShock on.
        data->shockOpacity = 40;
        const Aero::AeroState state = Aero::GetTemperatureAndShockwave(calm);
        EXPECT_FLOAT_EQ(state.temperature, c.temperature) << c.percent;
        EXPECT_FLOAT_EQ(state.shock, c.shockValue);
        EXPECT_EQ(state.pressure, 0.0f);
    }
    // Off: the formula, which gives nothing at 10 m/s.
    data->testShock = false;
    data->testReentry = false;
    EXPECT_EQ(Aero::GetTemperatureAndShockwave(calm).temperature, 0.0f);
    // GetTemperatureAndShockwave is handed only a location and finds the switches through shared
    // state, which must not reach the next test.
    GameManager::main = nullptr;
}

}  // namespace
}  // namespace Tavo::World::Drag
