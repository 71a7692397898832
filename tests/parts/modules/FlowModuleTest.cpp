/*
 * Checks how FlowModule moves resources between a part and the tanks it can reach, and when it
 * goes to sleep. MakeRocket joins a consumer and a stack of tanks and builds their resource
 * groups. A test then sets a mass flow, which the module splits into a rate for each flow, and
 * runs physics steps that apply the rates to the tanks. Each flow reports a state, and the module
 * is enabled only while there is something to move, so the tests check states, fills and the
 * enabled flag together. Tank() reads the rocket made last, while module references from earlier
 * rockets stay in use.
 */
#include "src/parts/modules/FlowModule.h"

#include "src/parts/PartFields.h"
#include "src/world/scene/CheatsMenu.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/FuelNetwork.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using testing::CollectingLog;
using testing::FuelNetwork;
using testing::StandInRockets;

// Fixture for rockets with the consumer at index 0 and the tanks after it, all sharing one fuel
// instance.
class FlowModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        PartFields::Register();
        engine::Time::SetFixedDeltaTime(0.02f);
    }
    // The menu is reached through a static pointer, so infinite fuel switched on by one test would
    // otherwise carry over into the next.
    void TearDown() override { World::CheatsMenu::main = nullptr; }

    // Joined tanks of the capacities at `percent` above a consumer with the flows; groups built.
    Part* MakeRocket(const std::vector<double>& capacities, double percent,
                     const std::vector<FuelNetwork::FlowSpec>& flows) {
        std::vector<Part*> parts{FuelNetwork::MakeConsumer("Consumer", flows, {0.0f, -1.0f})};
        std::vector<std::pair<int, int>> joints;
        for (std::size_t i = 0; i < capacities.size(); ++i) {
            parts.push_back(FuelNetwork::MakeTank("Tank " + std::to_string(i), fuel, capacities[i], percent,
                                                  {0.0f, static_cast<float>(i)}));
            // Tank i is part i + 1, so {i, i + 1} joins it to the part below: the consumer for
            // Tank 0, the tank before for the others.
            joints.push_back({static_cast<int>(i), static_cast<int>(i) + 1});
        }
        rocket = rockets.MakeRocket(parts, joints);
        // The groups depend on the joints, so they are built after the rocket and before a test
        // asks for a flow.
        FuelNetwork::Rebuild(*rocket);
        return parts.front();
    }

    // The + 1 skips the consumer. An index past the last tank throws from at() instead of reading
    // another part.
    ResourceModule& Tank(std::size_t index) const {
        return FuelNetwork::TankOf(*rocket->jointsGroup.parts.at(index + 1));
    }

    // One frame of exactly one physics step.
    void PhysicsStep() { driver.Step(0.021f); }

    FuelNetwork::FlowSpec Drains(SourceSearchMode mode = SourceSearchMode::Global) const {
        return {fuel, mode, FlowType::Negative, 1.0f};
    }

    // Declared before the rockets, so it outlives them when the fixture is destroyed.
    engine::HeadlessDriver driver{0.02f};
    StandInRockets rockets;
    Rocket* rocket = nullptr;
    std::shared_ptr<ResourceType> fuel = FuelNetwork::MakeResource();
    std::shared_ptr<ResourceType> oxidiser = FuelNetwork::MakeResource();
};

TEST_F(FlowModuleTest, DrainsEverySourceByTheSameShare) {
    FlowModule& module = FuelNetwork::FlowOf(*MakeRocket({8.0, 2.0}, 1.0, {Drains()}));
    Flow& flow = module.sources[0];
    // Two tanks but one source: the flow draws from their global group, which passes the drain on
    // to both.
    ASSERT_EQ(flow.sources.size(), 1u);
    EXPECT_EQ(flow.state.Value(), FlowState::CanFlow);
    // Able to flow but asked for nothing, so the module sleeps until a mass flow is set.
    EXPECT_FALSE(module.isActiveAndEnabled());

    module.SetMassFlow(2.0);
    EXPECT_DOUBLE_EQ(flow.flowRate.Value(), 2.0);
    EXPECT_EQ(flow.state.Value(), FlowState::IsFlowing);
    EXPECT_TRUE(module.isActiveAndEnabled());
    PhysicsStep();
    // One step takes 2 x 0.02 = 0.04 of the 10 units, a share of 0.004. That is 0.032 from the
    // tank of 8 and 0.008 from the tank of 2.
    EXPECT_NEAR(Tank(0).ResourceAmount(), 8.0 - 0.032, 1e-7);
    EXPECT_NEAR(Tank(1).ResourceAmount(), 2.0 - 0.008, 1e-7);
}

TEST_F(FlowModuleTest, TheStepThatEmptiesTheSourcesStopsTheFlow) {
    // 0.03 units in all.
    FlowModule& module = FuelNetwork::FlowOf(*MakeRocket({8.0, 2.0}, 0.003, {Drains()}));
    int changes = 0;
    // The counter's address serves as the key that identifies this handler.
    module.onStateChange += engine::Handler<>::Keyed(engine::HandlerKey(&changes), [&] { ++changes; });
    module.SetMassFlow(2.0);
    // The step asks for 0.04 units but only 0.03 are left, so it takes what there is.
    PhysicsStep();
    // Exactly 0, with no tolerance: a tiny remainder would keep the tank from counting as empty.
    EXPECT_EQ(Tank(0).resourcePercent.Value(), 0.0);
    EXPECT_EQ(Tank(1).resourcePercent.Value(), 0.0);
    EXPECT_EQ(module.sources[0].state.Value(), FlowState::NoResource);
    // At least two changes are expected, one for starting to flow and one for running out.
    EXPECT_GT(changes, 1);
    EXPECT_FALSE(module.isActiveAndEnabled());
    CollectingLog log;
    EXPECT_FALSE(module.CanFlow(log));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Out of Liquid fuel");

    // Fuel coming back wakes the flow.
    Tank(1).AddResource(1.0);
    // No new SetMassFlow is needed, because the rate set earlier is kept while the flow is out of
    // fuel.
    EXPECT_EQ(module.sources[0].state.Value(), FlowState::IsFlowing);
    EXPECT_TRUE(module.isActiveAndEnabled());
}

TEST_F(FlowModuleTest, TheMassFlowIsSharedByWeight) {
    FlowModule& module =
        FuelNetwork::FlowOf(*MakeRocket({8.0}, 1.0,
                                        {{fuel, SourceSearchMode::Global, FlowType::Negative, 1.0f},
                                         {oxidiser, SourceSearchMode::Local, FlowType::Negative, 3.0f}}));
    // The weights 1 and 3 add up to 4, so 8 splits into 2 and 6. The oxidiser gets its rate even
    // though this rocket has no tank for it.
    module.SetMassFlow(8.0);
    EXPECT_DOUBLE_EQ(module.sources[0].flowRate.Value(), 2.0);
    EXPECT_DOUBLE_EQ(module.sources[1].flowRate.Value(), 6.0);

    // The same mass flow again changes nothing, even where the rates were changed since.
    module.sources[0].flowRate.SetValue(5.0);
    module.SetMassFlow(8.0);
    EXPECT_DOUBLE_EQ(module.sources[0].flowRate.Value(), 5.0);

    // Resources that weigh nothing flow at their weight, whatever the mass flow.
    FlowModule& light = FuelNetwork::FlowOf(*MakeRocket(
        {8.0}, 1.0, {{FuelNetwork::MakeResource(0.0), SourceSearchMode::Global, FlowType::Negative, 3.0f}}));
    // With a resource density of 0 no rate could add up to a mass of 100, so the rate is the
    // flow's weight, 3.
    light.SetMassFlow(100.0);
    EXPECT_DOUBLE_EQ(light.sources[0].flowRate.Value(), 3.0);
}

TEST_F(FlowModuleTest, NoMassFlowMeansReadyButAsleep) {
    FlowModule& module = FuelNetwork::FlowOf(*MakeRocket({8.0}, 1.0, {Drains()}));
    module.SetMassFlow(2.0);
    ASSERT_TRUE(module.isActiveAndEnabled());
    module.SetMassFlow(0.0);
    EXPECT_EQ(module.sources[0].flowRate.Value(), 0.0);
    // The state falls back from IsFlowing to CanFlow, not to an error: the tank still has fuel, so
    // CanFlow stays true and logs nothing.
    EXPECT_EQ(module.sources[0].state.Value(), FlowState::CanFlow);
    EXPECT_FALSE(module.isActiveAndEnabled());
    CollectingLog log;
    EXPECT_TRUE(module.CanFlow(log));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FlowModuleTest, WhatCanFlowSaysForEachState) {
    // Nothing touches the consumer's surface.
    FlowModule& lonely = FuelNetwork::FlowOf(*MakeRocket({}, 1.0, {Drains(SourceSearchMode::Surfaces)}));
    EXPECT_EQ(lonely.sources[0].state.Value(), FlowState::NoSource);
    CollectingLog log;
    EXPECT_FALSE(lonely.CanFlow(log));
    EXPECT_EQ(log.lines, std::vector<std::string>{"No Liquid fuel source"});

    // A filling flow with nowhere to put its product, beside a draining one that runs: false, silent.
    FlowModule& mixed = FuelNetwork::FlowOf(
        *MakeRocket({8.0}, 1.0, {Drains(), {fuel, SourceSearchMode::Global, FlowType::Positive, 1.0f}}));
    mixed.SetMassFlow(2.0);
    EXPECT_EQ(mixed.sources[0].state.Value(), FlowState::IsFlowing);
    // The tank is full, so the filling flow has no room, while the draining one beside it runs.
    EXPECT_EQ(mixed.sources[1].state.Value(), FlowState::NoSpace);
    log.lines.clear();
    // One flow that cannot run is enough for false, but a lack of space is not reported the way a
    // missing source or an empty tank is.
    EXPECT_FALSE(mixed.CanFlow(log));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FlowModuleTest, InfiniteFuelFlowsFromEmptyTanksAndTakesNothing) {
    // The cheat is on before either rocket is built, so their flows see it from the start.
    auto* cheats = engine::SceneObject::Create("Cheats")->AddComponent<World::CheatsMenu>();
    cheats->settings.infiniteFuel = true;

    FlowModule& empty = FuelNetwork::FlowOf(*MakeRocket({8.0}, 0.0, {Drains()}));
    empty.SetMassFlow(2.0);
    // With an empty tank the state stops at CanFlow despite the mass flow of 2, yet the engine may
    // run.
    EXPECT_EQ(empty.sources[0].state.Value(), FlowState::CanFlow);
    CollectingLog log;
    EXPECT_TRUE(empty.CanFlow(log));

    FlowModule& full = FuelNetwork::FlowOf(*MakeRocket({8.0}, 1.0, {Drains()}));
    full.SetMassFlow(2.0);
    ASSERT_TRUE(full.isActiveAndEnabled());
    PhysicsStep();
    // Without the cheat this step would take 0.04 of 8 units and leave the fill at 0.995.
    EXPECT_EQ(Tank(0).resourcePercent.Value(), 1.0);
}

TEST_F(FlowModuleTest, AFillingFlowFillsItsTanksUntilTheyAreFull) {
    // 0.0397 units of room in all: a rate of 2 fills it within the first step.
    FlowModule& module = FuelNetwork::FlowOf(
        *MakeRocket({8.0, 2.0}, 0.99603, {{fuel, SourceSearchMode::Global, FlowType::Positive, 1.0f}}));
    // Adds 0.5 x 0.02 = 0.01 units per step, well below the 0.0397 of room, so the tanks are not
    // yet full.
    module.SetMassFlow(0.5);
    ASSERT_EQ(module.sources[0].state.Value(), FlowState::IsFlowing);
    PhysicsStep();
    EXPECT_NEAR(Tank(0).ResourceAmount() + Tank(1).ResourceAmount(), 10.0 - 0.0397 + 0.01, 1e-7);
    // About 0.0297 units of room are left and this rate brings 0.04, so the step fills the tanks
    // and the surplus is not stored.
    module.SetMassFlow(2.0);
    PhysicsStep();
    EXPECT_EQ(Tank(0).resourcePercent.Value(), 1.0);
    EXPECT_EQ(Tank(1).resourcePercent.Value(), 1.0);
    EXPECT_EQ(module.sources[0].state.Value(), FlowState::NoSpace);
    // Full tanks put a filling flow to sleep, just as empty ones do with a draining flow.
    EXPECT_FALSE(module.isActiveAndEnabled());
}

TEST_F(FlowModuleTest, ALocalFlowUsesThePartsOwnTanksAndRegistersWithThem) {
    Part* part = FuelNetwork::MakeConsumer("Consumer", {Drains(SourceSearchMode::Local)}, {0, 0});
    // The tank is a child of the part itself, which is where a Local flow looks, so no second part
    // or joint is needed.
    ResourceModule* own =
        engine::SceneObject::Create("Own Tank", part->transform())->AddComponent<ResourceModule>();
    own->resourceType = fuel;
    own->wetMass.SetValue(4.0);
    own->resourcePercent.SetValue(1.0);
    // Called once type, capacity and fill are set, and before the rocket's groups are built.
    own->Initialize();
    rocket = rockets.MakeRocket({part}, {});
    FuelNetwork::Rebuild(*rocket);
    FlowModule& module = FuelNetwork::FlowOf(*part);
    EXPECT_EQ(module.sources[0].sources, std::vector<ResourceModule*>{own});
    // The link goes both ways: the flow lists the tank, and the tank lists the flow that uses it.
    ASSERT_EQ(own->flowModules.size(), 1u);
    // The entry points at the element inside sources, so it holds only as long as that element
    // stays where it is in memory.
    EXPECT_EQ(own->flowModules[0].flow, &module.sources[0]);
}

TEST_F(FlowModuleTest, AStepWritesEachFillOnceWithTheSameValuesAsDrainsOneByOne) {
    // Two engines under two tanks (one local group): a step drains the global group twice.
    const auto makeRocket = [this] {
        std::vector<Part*> parts{FuelNetwork::MakeConsumer("Engine A", {Drains()}, {0.0f, -1.0f}),
                                 FuelNetwork::MakeConsumer("Engine B", {Drains()}, {1.0f, -1.0f}),
                                 FuelNetwork::MakeTank("Tank 0", fuel, 7.0, 0.8, {0.0f, 0.0f}),
                                 FuelNetwork::MakeTank("Tank 1", fuel, 3.0, 0.3, {0.0f, 1.0f})};
        // Both engines hang on Tank 0, and Tank 1 is joined to Tank 0, so all fuel forms one
        // connected store.
        Rocket* made = rockets.MakeRocket(parts, {{0, 2}, {1, 2}, {2, 3}});
        FuelNetwork::Rebuild(*made);
        return made;
    };
    // Two rockets built alike: one is flown through its modules, the other is drained by hand as
    // the reference.
    Rocket* flown = makeRocket();
    Rocket* byHand = makeRocket();
    // Lists groups first and then the two tanks, in the same order for both rockets, so that they
    // can be compared by index.
    const auto tanks = [](Rocket& r) {
        std::vector<ResourceModule*> out;
        for (ResourceModule* local : r.resources->localGroups) out.push_back(local);
        for (ResourceModule* global : r.resources->globalGroups) out.push_back(global);
        for (std::size_t i = 2; i < 4; ++i) out.push_back(&FuelNetwork::TankOf(*r.jointsGroup.parts.at(i)));
        return out;
    };
    const std::vector<ResourceModule*> flownTanks = tanks(*flown);
    const std::vector<ResourceModule*> byHandTanks = tanks(*byHand);
    // Sized once and not grown afterwards, since the handlers keep pointers to its elements.
    std::vector<int> changes(flownTanks.size(), 0);
    for (std::size_t i = 0; i < flownTanks.size(); ++i) {
        int* count = &changes[i];
        flownTanks[i]->resourcePercent.OnChange() +=
            engine::Handler<>::Keyed(engine::HandlerKey(count), [count] { ++*count; });
        *count = 0;  // subscribing runs the handler once
    }
    // Only the flown rocket gets a mass flow, so physics steps leave the reference rocket to the
    // drains below.
    for (std::size_t i = 0; i < 2; ++i) FuelNetwork::FlowOf(*flown->jointsGroup.parts.at(i)).SetMassFlow(2.0);
    ResourceModule* global = byHand->resources->globalGroups.front();

    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        PhysicsStep();
        // The same drains one after the other, outside a step: every write goes straight on.
        const double seconds = engine::Time::fixedDeltaTime();
        // One drain for each engine, and the second works from what the first has left. At the
        // start the tanks hold 5.6 + 0.9 = 6.5 units, so the first takes 0.04 and the second
        // starts from 6.46.
        for (int drain = 0; drain < 2; ++drain) {
            const double total = global->ResourceAmount();
            // The amount goes through a share capped at 1 and back, and this order of operations
            // matters: the results are compared exactly, so even a rounding difference would fail.
            global->TakeResource(std::min(2.0 * seconds / total, 1.0) * total);
        }
        for (std::size_t i = 0; i < flownTanks.size(); ++i) {
            EXPECT_EQ(flownTanks[i]->resourcePercent.Value(), byHandTanks[i]->resourcePercent.Value()) << i;
            // One change per step although two engines drain: the writes are gathered and passed
            // on once.
            EXPECT_EQ(changes[i], step + 1) << i;
        }
    }
    // Tank 1 started at 0.3, so this proves that fuel really left it and the two rockets did not
    // merely agree on doing nothing.
    EXPECT_LT(flownTanks.back()->resourcePercent.Value(), 0.3);
}

TEST_F(FlowModuleTest, DrainingToEmptyLeavesEveryFillAtExactlyZero) {
    struct Case {
        std::vector<double> capacities;
        double percent;
        double massFlow;
    };
    // Two simple cases come first. The single tank holds 0.27 units and loses 0.04 per step, so it
    // runs dry in the seventh step, when less than a full step's worth is left.
    std::vector<Case> cases{{{9.0}, 0.03, 2.0}, {{9.0, 1.0}, 0.03, 2.0}};
    // The fixed seed gives the same random cases on each run with the same standard library.
    std::mt19937 random(37);
    std::uniform_real_distribution<double> capacity(0.1, 50.0), fill(0.001, 1.0), rate(0.01, 40.0);
    for (int i = 0; i < 12; ++i) {
        // Cycles through one to four tanks, so each count comes up three times.
        std::vector<double> capacities(static_cast<std::size_t>(1 + i % 4));
        for (double& c : capacities) c = capacity(random);
        // Braced initialisers are evaluated left to right, so the fill is drawn before the rate
        // and the cases stay repeatable.
        cases.push_back({capacities, fill(random), rate(random)});
    }
    // With Surfaces the consumer touches only Tank 0, yet the tanks joined above it are expected
    // to run empty as well.
    for (const SourceSearchMode mode : {SourceSearchMode::Global, SourceSearchMode::Surfaces}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "mode " << static_cast<int>(mode) << ", " << c.capacities.size() << " tanks from "
                         << c.capacities[0] << " at " << c.percent << ", mass flow " << c.massFlow);
            FlowModule& module = FuelNetwork::FlowOf(*MakeRocket(c.capacities, c.percent, {Drains(mode)}));
            module.SetMassFlow(c.massFlow);
            // Runs until the module puts itself to sleep. The cap on steps turns a flow that never
            // ends into a failed check below instead of a hang.
            for (int step = 0; step < 100000 && module.isActiveAndEnabled(); ++step) PhysicsStep();
            EXPECT_EQ(module.sources[0].state.Value(), FlowState::NoResource);
            for (std::size_t t = 0; t < c.capacities.size(); ++t)
                EXPECT_EQ(Tank(t).resourcePercent.Value(), 0.0);
            // The groups keep fills of their own, so they are checked besides the tanks: all of
            // them must reach exactly 0.
            for (ResourceModule* group : rocket->resources->localGroups)
                EXPECT_EQ(group->resourcePercent.Value(), 0.0);
            for (ResourceModule* group : rocket->resources->globalGroups)
                EXPECT_EQ(group->resourcePercent.Value(), 0.0);
            // Removes the rocket before the next round, so 28 of them do not pile up in the scene.
            // It comes last because module refers to a part of it.
            engine::DestroyImmediate(rocket->sceneObject());
        }
    }
}

}  // namespace
}  // namespace Tavo
