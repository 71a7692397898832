/*
 * Exercises EngineModule in a headless scene: switching, fuel, throttle, steering, mass and the
 * heat area. MakeEngine assembles tank, engine part, rocket and rigid body, hands the module its
 * rocket, body and player flag, and then runs the frame that starts it. The tests drive it through
 * Run, SetThrottle or EnableEngine and read the outcome from the fuel flow in module->source, the
 * gimbal's target or the body's velocity after a step. MakeEngine overwrites the fixture's rocket
 * and body, so PushOverOneStep measures the engine made last.
 */
#include "src/parts/modules/EngineModule.h"

#include "src/app/services/GameManager.h"
#include "src/foundation/logging/NoLogger.h"
#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/PartFields.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/world/WorldView.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/FuelNetwork.h"
#include "tests/parts/modules/StandInFlightScene.h"
#include "tests/parts/modules/StandInWorld.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace Tavo {
namespace {

using engine::Vector2;
using engine::Vector3;
using testing::CollectingLog;
using testing::FuelNetwork;
using testing::StandInRockets;
using testing::StandInWorld;

// What a test can vary about its engine. Designated initialisers name just the fields that differ,
// as in MakeEngine({.fuel = 0.0, .on = true}).
struct EngineSetup {
    Vector3 scale{1, 1, 1};
    // NaN stands for no old mass: the part then keeps its own 0.25, while a number such as 2.0
    // replaces it.
    float oldMass = std::numeric_limits<float>::quiet_NaN();
    double fuel = 1.0;  // fill of the tank above
    bool on = false;    // switched on before it starts
};

// A rocket of one 10-unit tank above an engine of 2 tonnes-force at 250 s, in the flight scene, on a
// 1-tonne body at rest.
class EngineModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        PartFields::Register();
        engine::Time::SetFixedDeltaTime(0.02f);
        engine::SceneObject::Create("Flight")->AddComponent<testing::StandInFlightScene>();
    }
    // The pointer is static and outlives the fixture, so it is cleared before the next test builds
    // its scene.
    void TearDown() override { GameManager::main = nullptr; }

    EngineModule* MakeEngine(const EngineSetup& setup = {}) {
        Part* tank = FuelNetwork::MakeTank("Tank", fuel, 10.0, setup.fuel, {0, 0});
        // The engine draws by Surfaces, so it has to touch the tank: it sits one unit below it.
        Part* part = FuelNetwork::MakeConsumer(
            "Engine", {{fuel, SourceSearchMode::Surfaces, FlowType::Negative, 1.0f}}, {0, -1});
        part->transform()->SetLocalScale(setup.scale);
        part->variablesModule->doubleVariables.SetValue("mass", 0.25, {true, false});

        // Set up inactive, so the fields are in place when it wakes.
        engine::SceneObject* object = engine::SceneObject::Create("Nozzle", part->transform());
        object->SetActive(false);
        EngineModule* module = object->AddComponent<EngineModule>();
        // Thrust and ISP are given as text. Together they set the full-throttle mass flow: 2 / 250
        // = 0.008 t/s.
        module->thrust.input = "2";
        module->ISP.input = "250";
        module->source = &FuelNetwork::FlowOf(*part);
        module->gimbal =
            engine::SceneObject::Create("Gimbal", object->transform())->AddComponent<MoveModule>();
        module->gimbalOn.localValue = true;
        // Left inactive on purpose: the start of the engine has to switch it on, and a test checks
        // that.
        module->heatHolder = engine::SceneObject::Create("Heat", object->transform());
        module->heatHolder->transform()->SetLocalPosition({0, -1, 0});
        module->heatHolder->SetActive(false);
        module->oldMass = setup.oldMass;
        module->engineOn.localValue = setup.on;
        object->SetActive(true);

        // The joint {0, 1} names positions in the part list, tank first. Tests rely on that order
        // when they read the tank as parts[0].
        rocket = rockets.MakeRocket({tank, part}, {{0, 1}});
        FuelNetwork::Rebuild(*rocket);
        body = rocket->sceneObject()->AddComponent<engine::RigidBody>();
        body->SetMass(1.0f);
        rocket->rb2d = body;
        // Rocket, body and player flag are all handed over before the first frame, so the module's
        // start finds them set.
        module->SetRocket(rocket);
        module->SetRb2d(body);
        module->SetIsPlayer(true);
        driver.Step();  // starts it
        return module;
    }

    // Sets the switch directly instead of through EnableEngine, so no logger is needed and no
    // message is involved.
    static void Run(EngineModule& module, float throttle) {
        module.engineOn.SetValue(true);
        module.SetThrottle(throttle);
    }

    // The body's speed after one physics step from rest, m/s.
    Vector2 PushOverOneStep() {
        // Starting from rest makes the velocity read below the gain of this step alone.
        body->SetVelocity({});
        // The frame is slightly longer than the 0.02 s fixed step, so a physics step falls due
        // within it.
        driver.Step(0.021f);
        return body->velocity();
    }

    // Declared first, so it is constructed before the rockets and destroyed after them.
    engine::HeadlessDriver driver{0.02f};
    StandInRockets rockets;
    Rocket* rocket = nullptr;
    engine::RigidBody* body = nullptr;
    std::shared_ptr<ResourceType> fuel = FuelNetwork::MakeResource();
};

TEST_F(EngineModuleTest, SwitchingSaysSoOnlyWhenNoFlameShowsIt) {
    EngineModule* module = MakeEngine();
    CollectingLog log;
    module->EnableEngine(log);
    EXPECT_TRUE(module->engineOn.Value());
    EXPECT_EQ(log.lines, std::vector<std::string>{"Engine On"});

    module->DisableEngine(log);
    // Set while the engine is off: the throttle is remembered and reaches throttle_Out once the
    // engine is switched on.
    module->SetThrottle(0.5f);
    // Drops the lines logged so far, so the next check sees only what enabling at half throttle
    // says.
    log.lines.clear();
    module->EnableEngine(log);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FLOAT_EQ(module->throttle_Out.Value(), 0.5f);
    module->DisableEngine(log);
    EXPECT_TRUE(log.lines.empty());

    // Back at zero there is no flame again, so switching off has to be announced.
    module->SetThrottle(0.0f);
    module->EnableEngine(log);
    log.lines.clear();
    module->DisableEngine(log);
    EXPECT_FALSE(module->engineOn.Value());
    EXPECT_EQ(log.lines, std::vector<std::string>{"Engine Off"});
}

TEST_F(EngineModuleTest, AnEngineWithoutFuelCannotStartAndStopsWhenItRunsDry) {
    EngineModule* dry = MakeEngine({.fuel = 0.0});
    CollectingLog log;
    dry->EnableEngine(log);
    EXPECT_FALSE(dry->engineOn.Value());
    EXPECT_EQ(log.lines, std::vector<std::string>{"Out of Liquid fuel"});

    // Switched on in a save, it switches off as the flight starts.
    EXPECT_FALSE(MakeEngine({.fuel = 0.0, .on = true})->engineOn.Value());
    // The counterpart with fuel: starting the flight alone does not switch off a saved engine.
    EXPECT_TRUE(MakeEngine({.fuel = 1.0, .on = true})->engineOn.Value());

    // 0.0001 units: gone within the first step at full throttle (0.008 t/s).
    EngineModule* low = MakeEngine({.fuel = 0.00001});
    // A step asks for 0.008 x 0.02 = 0.00016 units, more than the 0.0001 in the tank.
    Run(*low, 1.0f);
    // Without this, the check that the module is disabled at the end could pass for an engine that
    // never ran.
    ASSERT_TRUE(low->isActiveAndEnabled());
    driver.Step(0.021f);
    EXPECT_FALSE(low->engineOn.Value());
    EXPECT_EQ(low->throttle_Out.Value(), 0.0f);
    EXPECT_FALSE(low->isActiveAndEnabled());
}

TEST_F(EngineModuleTest, OnAtThrottleZeroItNeitherPushesNorBurns) {
    EngineModule* module = MakeEngine();
    Run(*module, 0.0f);
    EXPECT_FALSE(module->isActiveAndEnabled());
    EXPECT_EQ(module->source->lastMassFlow, 0.0);
    EXPECT_EQ(module->source->sources[0].flowRate.Value(), 0.0);
    // Exactly zero, so nothing else in this scene, gravity included, moves the body and the speeds
    // below are the engine's alone.
    EXPECT_EQ(PushOverOneStep(), Vector2(0, 0));

    // Throttled, it pushes up by thrust x 9.8 on one tonne and burns thrust / ISP.
    module->SetThrottle(1.0f);
    EXPECT_TRUE(module->isActiveAndEnabled());
    EXPECT_NEAR(module->source->lastMassFlow, 2.0 / 250.0, 1e-9);
    const Vector2 speed = PushOverOneStep();
    EXPECT_NEAR(speed.x, 0.0f, 1e-5f);
    // 2 x 9.8 x 0.02 = 0.392 m/s for the one step.
    EXPECT_NEAR(speed.y, 2.0f * 9.8f * 0.02f, 1e-4f);
    // The step burns 0.008 x 0.02 = 0.00016 units, leaving 9.99984. The earlier step at throttle
    // zero took nothing.
    EXPECT_NEAR(FuelNetwork::TankOf(*rocket->jointsGroup.parts[0]).ResourceAmount(), 10.0 - 0.008 * 0.02,
                1e-7);
}

// The steering sign follows the product of the x and y scales: -1 x 1 turns 0.5 into -0.5, while
// -1 x -1 leaves it at 0.5.
TEST_F(EngineModuleTest, AMirroredEngineSteersTheOtherWay) {
    const struct {
        const char* name;
        Vector3 scale;
        float target;
    } cases[] = {
        {"upright", {1, 1, 1}, 0.5f}, {"mirrored", {-1, 1, 1}, -0.5f}, {"both flipped", {-1, -1, 1}, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineModule* module = MakeEngine({.scale = c.scale});
        Run(*module, 1.0f);
        module->SetTurnAxis(0.5f);
        EXPECT_FLOAT_EQ(module->gimbal->targetTime.Value(), c.target);
        // Without throttle the nozzle centres; with the gimbal off it stays where it is.
        module->SetThrottle(0.0f);
        EXPECT_EQ(module->gimbal->targetTime.Value(), 0.0f);
        // The turn axis is still 0.5, so with the gimbal on, throttling up again would move the
        // target away from 0.
        module->gimbalOn.SetValue(false);
        module->SetThrottle(1.0f);
        EXPECT_EQ(module->gimbal->targetTime.Value(), 0.0f);
    }
}

// A scale of {2, 2} counts as a factor of 2, not 4. The flow doubles to 0.016 t/s in both cases,
// while the push is 0.784 m/s with cheats and 0.392 m/s without.
TEST_F(EngineModuleTest, ScaleAddsThrustOnlyWhereCheatsAreAllowedButAlwaysAddsFlow) {
    const struct {
        const char* name;
        bool cheats;
        float speed;
    } cases[] = {{"cheats allowed", true, 2.0f}, {"no cheats", false, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one round of the loop and is in place before the engine starts, so each engine
        // meets its own cheat setting.
        StandInWorld world(Difficulty::Normal(), c.cheats);
        EngineModule* module = MakeEngine({.scale = {2, 2, 1}});
        Run(*module, 1.0f);
        EXPECT_NEAR(module->source->lastMassFlow, 2.0 * 2.0 / 250.0, 1e-9);
        EXPECT_NEAR(PushOverOneStep().y, c.speed * 2.0f * 9.8f * 0.02f, 1e-4f);
    }
}

TEST_F(EngineModuleTest, OnlyThePlayersEnginesTalk) {
    EngineModule* module = MakeEngine();
    module->SetIsPlayer(false);
    // For a rocket that is not the player's, messages go to a logger of type NoLogger, while
    // switching itself keeps working.
    EXPECT_NE(dynamic_cast<NoLogger*>(&module->GetLogger()), nullptr);
    // The part's use switches it either way.
    module->ToggleEngine();
    EXPECT_TRUE(module->engineOn.Value());
    module->ToggleEngine();
    EXPECT_FALSE(module->engineOn.Value());
}

TEST_F(EngineModuleTest, TheDifficultyScalesTheEngineMass) {
    // The module sits on the nozzle object, so the mass variable is found by going up to the part
    // that owns it.
    const auto mass = [](EngineModule& module) {
        return module.sceneObject()
            ->GetComponentInParent<Part>(true)
            ->variablesModule->doubleVariables.GetVariable("mass");
    };
    EXPECT_EQ(mass(*MakeEngine())->Value(), 0.25);
    EXPECT_EQ(mass(*MakeEngine({.oldMass = 2.0f}))->Value(), 2.0);
    {
        // The inner scope ends this world before the next one is made further down.
        StandInWorld world(Difficulty::Realistic());
        // Realistic halves the old mass, 2.0 to 1.0. The next line shows that a part without an
        // old mass keeps 0.25 even here.
        EXPECT_EQ(mass(*MakeEngine({.oldMass = 2.0f}))->Value(), 1.0);
        EXPECT_EQ(mass(*MakeEngine())->Value(), 0.25);
        // Realistic engines are also more efficient: 1.5 times the ISP.
        EngineModule* module = MakeEngine();
        Run(*module, 1.0f);
        // 250 x 1.5 = 375, so the same thrust burns 2 / 375, about 0.0053 t/s, instead of 0.008.
        EXPECT_NEAR(module->source->lastMassFlow, 2.0 / 375.0, 1e-9);
    }
    // A world that is not open any more counts as none.
    StandInWorld left(Difficulty::Realistic());
    // The world object still exists. Only this flag changes, and the old mass is then used
    // unscaled.
    Base::worldBase->insideWorld.SetValue(false);
    EXPECT_EQ(mass(*MakeEngine({.oldMass = 2.0f}))->Value(), 2.0);
}

TEST_F(EngineModuleTest, TheHeatAreaLeadsThePartByOneStep) {
    EngineModule* module = MakeEngine();
    EXPECT_TRUE(module->heatHolder->activeSelf());
    EXPECT_EQ(module->heatHolderLocalPosition, Vector3(0, -1, 0));
    // A sliver of throttle keeps the module enabled, so it updates, yet adds only about 0.004 m/s
    // in the step.
    Run(*module, 0.01f);
    // At 50 m/s one step ahead is 50 x 0.02 = 1 unit sideways, far above the tolerance.
    body->SetVelocity({50, 0});
    driver.Step(0.021f);
    const Vector3 position = module->heatHolder->transform()->localPosition();
    // The velocity after the step, one step ahead.
    EXPECT_NEAR(position.x, body->velocity().x * 0.02f, 1e-4f);
    // The lead is added to the rest position kept in heatHolderLocalPosition, hence the -1.
    EXPECT_NEAR(position.y, -1.0f + body->velocity().y * 0.02f, 1e-4f);
}

TEST_F(EngineModuleTest, TheHeatAreaFollowsShiftsOfTheWorldViewsVelocity) {
    // Made before the engine, which already starts inside MakeEngine, so the view exists by then.
    auto* view = engine::SceneObject::Create("View")->AddComponent<WorldView>();
    EngineModule* module = MakeEngine();
    body->SetVelocity({0, -100});
    // No frame runs between this and the check, so the move from -1 to -3 is the work of the
    // event's handler.
    view->onVelocityOffset.Invoke({0, 100});
    EXPECT_NEAR(module->heatHolder->transform()->localPosition().y, -1.0f - 2.0f, 1e-4f);
    // A destroyed engine no longer listens.
    engine::DestroyImmediate(module->sceneObject());
    // A handler left behind would now run on a destroyed module.
    view->onVelocityOffset.Invoke({0, 100});
    // TearDown clears only GameManager::main, so this static pointer is reset here.
    WorldView::main = nullptr;
}

}  // namespace
}  // namespace Tavo
