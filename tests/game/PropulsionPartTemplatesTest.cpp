/*
 * Checks the figures and the wiring of the propulsion and control parts by building them from
 * their templates and running them. `Make` gives single parts, whose modules and variables are
 * read directly. Tests of fuel flow join parts into a rocket and rebuild its fuel network before
 * anything can flow, then advance one step and compare the tanks' contents with a rate worked out
 * by hand.
 */
#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"
#include "src/app/services/GameManager.h"
#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/ResourceType.h"
#include "src/parts/modules/AudioModule.h"
#include "src/parts/modules/ControlModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/parts/modules/FlameModule.h"
#include "src/parts/modules/FlowModule.h"
#include "src/parts/modules/FuelPipeModule.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/parts/modules/TorqueModule.h"
#include "src/world/UsePartData.h"
#include "tests/game/GamePartTemplates.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/FuelNetwork.h"
#include "tests/parts/modules/StandInFlightScene.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using testing::FuelNetwork;
using testing::StandInRockets;

// The tanks, pipes, engines and control parts of the game, loaded as the game loads them.
class PropulsionPartTemplatesTest : public testing::GamePartTemplates {
protected:
    PropulsionPartTemplatesTest() : GamePartTemplates(0.02f) {}
    // The static pointer would outlive the fixture. It is cleared while `rockets` still exists,
    // since members are destroyed after this body.
    ~PropulsionPartTemplatesTest() override { GameManager::main = nullptr; }

    // A tank of the variant on top of the engine, joined, groups built.
    Rocket* Stack(Part* tank, Part* engine) {
        // The joint {0, 1} names the parts by their place in the list, tank 0 and engine 1. The
        // rebuild comes after the joining, as it works on the finished rocket.
        Rocket* rocket = rockets.MakeRocket({tank, engine}, {{0, 1}});
        FuelNetwork::Rebuild(*rocket);
        return rocket;
    }

    StandInRockets rockets;
};

struct EngineCase {
    // The bare part name; the loop adds "_0_0" for its first variant, while `tank` is already a
    // full variant name.
    const char* name;
    const char* tank;  // the matching tank's variant
};
const EngineCase kEngines[] = {
    {"Engine Kolibri", "Fuel Tank_0_0"},  {"Engine Hawk", "Fuel Tank_0_1"},
    {"Engine Valiant", "Fuel Tank_0_1"},  {"Engine Titan", "Fuel Tank_0_3"},
    {"Engine Frontier", "Fuel Tank_0_3"}, {"Engine Peregrine", "Fuel Tank_0_5"},
};

TEST_F(PropulsionPartTemplatesTest, EnginesLiftTheirMatchingTankAtSensibleEfficiency) {
    for (const EngineCase& c : kEngines) {
        SCOPED_TRACE(c.name);
        Part* engine = Make(std::string(c.name) + "_0_0");
        Part* tank = Make(c.tank);
        ASSERT_TRUE(engine && tank);
        EngineModule* module = engine->GetModules<EngineModule>().front();
        // A newly made engine must weigh exactly what its module has on record as `oldMass`.
        EXPECT_FLOAT_EQ(engine->mass.Value(), module->oldMass);
        const float weight = engine->mass.Value() + tank->mass.Value();
        // Thrust and mass are both in tonnes, so a ratio above 1 lifts off. The Hawk's 10 t over
        // its full 4 t tank allows the engine about 4.33 t before the ratio falls below 1.2.
        const float ratio = module->thrust.Value() / weight;
        EXPECT_GE(ratio, 1.2f);
        EXPECT_LE(ratio, 3.0f);
        EXPECT_GE(module->ISP.Value(), 250.0f);
        EXPECT_LE(module->ISP.Value(), 350.0f);
        EXPECT_FALSE(engine->GetModules<FlameModule>().empty());
        EXPECT_FALSE(engine->GetModules<AudioModule>().empty());
        EXPECT_EQ(module->heatHolder->layer(), 2);
    }
    // The ion engine is checked apart from the table because its tiny thrust and very high
    // efficiency fall outside both ranges above.
    Part* ion = Make("Engine Ion_0_0");
    ASSERT_NE(ion, nullptr);
    EngineModule* module = ion->GetModules<EngineModule>().front();
    EXPECT_LT(module->thrust.Value(), 0.2f);
    EXPECT_GT(module->ISP.Value(), 2000.0f);
    EXPECT_EQ(ion->GetModules<FlowModule>().front()->sources[0].resourceType->displayName.TranslatableName,
              "Liquid_Fuel");
}

TEST_F(PropulsionPartTemplatesTest, AnEngineUnderATankDrainsItWhenTappedAndThrottled) {
    engine::SceneObject::Create("Flight")->AddComponent<testing::StandInFlightScene>();
    Part* tank = Make("Fuel Tank_0_1", {0, 1.5f});
    Part* engine = Make("Engine Hawk_0_0", {0, 0});
    ASSERT_TRUE(tank && engine);
    Rocket* rocket = Stack(tank, engine);
    auto* body = rocket->sceneObject()->AddComponent<engine::RigidBody>();
    body->SetMass(5.0f);
    EngineModule* module = engine->GetModules<EngineModule>().front();
    // The test makes the body itself, so the module is handed both body and rocket before the
    // engine is switched on.
    module->SetRb2d(body);
    module->SetRocket(rocket);
    // The engine must have found exactly the one tank joined to it; without a source there would
    // be nothing to drain.
    ASSERT_EQ(module->source->sources[0].sources.size(), 1u);

    UsePartData tap(std::make_shared<UsePartSharedData>(false), nullptr);
    // The tap goes through the part's own event, so this also covers the template's link from the
    // part to its engine module.
    engine->onPartUsed.Invoke(tap);
    EXPECT_TRUE(module->engineOn.Value());
    module->SetThrottle(1.0f);
    EXPECT_FLOAT_EQ(Number(*engine, "throttle_Out"), 1.0f);
    // Read after the tap and the throttle but before time moves on, so the difference is the burn
    // of the step alone.
    const double before = FuelNetwork::TankOf(*tank).ResourceAmount();
    // Slightly more than 0.02 s, so that rounding cannot keep the single 0.02 s step from running.
    // The burn expected below is for that one step, about 0.00077 t.
    driver.Step(0.021f);
    // 10 t of thrust at 260 s burns 10 / 260 t/s.
    EXPECT_NEAR(before - FuelNetwork::TankOf(*tank).ResourceAmount(), 10.0 / 260.0 * 0.02, 1e-6);
    EXPECT_GT(body->velocity().y, 0.0f);
}

TEST_F(PropulsionPartTemplatesTest, FuelTanksComeInSizesWhoseMassFollowsTheirFill) {
    Part* tank = Make("Fuel Tank_0_1");
    ASSERT_NE(tank, nullptr);
    // The numbers in "Fuel Tank_0_1" are indices: group 0, variant 1. The changes are compared by
    // position, so width has to come before height.
    const Variant& second = tank->variants[0].variants[1];
    ASSERT_GE(second.changes.size(), 2u);
    EXPECT_EQ(second.changes[0].name, "width");
    EXPECT_EQ(second.changes[1].name, "height");
    EXPECT_EQ(Number(*tank, "width"), 2.0);
    EXPECT_EQ(Number(*tank, "height"), 2.0);
    ResourceModule& fuel = FuelNetwork::TankOf(*tank);
    EXPECT_DOUBLE_EQ(Number(*tank, "wetMass"), 4.0);
    // Of the 4 t, 3.6 t is fuel, which leaves 0.4 t for the empty tank. Taking 1.8 t leaves 1.8 +
    // 0.4 = 2.2 t and a fill of one half, as the checks below expect.
    EXPECT_DOUBLE_EQ(fuel.TotalResourceCapacity(), 3.6);
    EXPECT_FLOAT_EQ(tank->mass.Value(), 4.0f);
    fuel.TakeResource(1.8);
    EXPECT_FLOAT_EQ(tank->mass.Value(), 2.2f);
    EXPECT_DOUBLE_EQ(Number(*tank, "resourcePercent"), 0.5);

    Part* big = Make("Fuel Tank_0_6");
    ASSERT_NE(big, nullptr);
    EXPECT_FLOAT_EQ(big->mass.Value(), 32.0f);
}

TEST_F(PropulsionPartTemplatesTest, AFuelPipeMovesFuelFromTheTankAboveToTheTankBelow) {
    Part* upper = Make("Fuel Tank_0_0", {0, 1});
    Part* pipe = Make("Fuel Pipe_0_0", {0, 0});
    Part* lower = Make("Fuel Tank_0_0", {0, -1});
    ASSERT_TRUE(upper && pipe && lower);
    // The lower tank starts empty, so whatever it holds afterwards came through the pipe.
    FuelNetwork::TankOf(*lower).resourcePercent.SetValue(0.0);
    // The joints run from tank to pipe and from pipe to tank, again by place in the list. The
    // rebuild must turn this chain into a single flow.
    Rocket* rocket = rockets.MakeRocket({upper, pipe, lower}, {{0, 1}, {1, 2}});
    FuelNetwork::Rebuild(*rocket);
    ASSERT_EQ(rocket->pipeFlows.size(), 1u);
    // The flow step is called directly and the driver is not advanced, so exactly one step runs: 5
    // x 0.02 = 0.1.
    FuelPipeModule::PipeFlowStep(rocket->pipeFlows);
    // Liquid fuel moves 5 units a second.
    EXPECT_NEAR(FuelNetwork::TankOf(*lower).ResourceAmount(), 0.1, 1e-6);
}

TEST_F(PropulsionPartTemplatesTest, CapsuleAndProbeControlAndTurnTheRocket) {
    for (const char* name : {"Capsule_0_0", "Probe_0_0"}) {
        SCOPED_TRACE(name);
        Part* part = Make(name);
        ASSERT_NE(part, nullptr);
        // Exactly one control module is required, and the size is asserted before `front()` is
        // used, which must not be called on an empty list.
        ASSERT_EQ(part->GetModules<ControlModule>().size(), 1u);
        EXPECT_TRUE(part->GetModules<ControlModule>().front()->hasControl.Value());
        ASSERT_EQ(part->GetModules<TorqueModule>().size(), 1u);
        EXPECT_GT(part->GetModules<TorqueModule>().front()->torque.Value(), 0.0f);
    }
    // The parts made in the loop are out of scope here, so a fresh pair is made just to compare
    // masses.
    EXPECT_GT(Make("Capsule_0_0")->mass.Value(), Make("Probe_0_0")->mass.Value());
}

}  // namespace
}  // namespace Tavo
