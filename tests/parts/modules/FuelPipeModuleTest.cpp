/*
 * Checks how pipes move resource between tanks, and how engines find tanks through pipes, on small
 * joined stacks of parts. Build joins the parts and runs the rebuild, which fills the rocket's
 * pipeFlows and the engines' sources. A test then inspects those results, or hands the flows to
 * PipeFlowStep and compares tank amounts before and after. Stepping by hand keeps one call equal
 * to one step; the driver is used only where an engine has to drain a tank.
 */
#include "src/parts/modules/FuelPipeModule.h"

#include "src/parts/PartFields.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/FuelNetwork.h"

#include "engine/core/Time.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using testing::FuelNetwork;
using testing::StandInRockets;

// Parts stacked on the y axis, one unit each; pipes take in at the top unless they run upwards.
class FuelPipeModuleTest : public ::testing::Test {
protected:
    // The fixed step is pinned because the expected amounts scale with it: the fuel's rate of 5
    // times 0.02 gives 0.1 per pipe and step, while 0.04 would give 0.2.
    void SetUp() override {
        PartFields::Register();
        engine::Time::SetFixedDeltaTime(0.02f);
    }

    // Without a type the tank gets the fixture's own fuel object, the same one Engine asks for, so
    // the two can match.
    Part* Tank(const std::string& name, double capacity, double percent, Vector2 at,
               std::shared_ptr<const ResourceType> type = nullptr) {
        return FuelNetwork::MakeTank(name, type ? type : fuel, capacity, percent, at);
    }
    Part* Engine(Vector2 at, FlowType flowType = FlowType::Negative) {
        return FuelNetwork::MakeConsumer("Engine", {{fuel, SourceSearchMode::Surfaces, flowType, 1.0f}}, at);
    }
    // Joints are pairs of indexes into parts, so reordering the list changes what is linked: {{0,
    // 1}, {1, 2}} ties the first part to the second and the second to the third. The rebuild must
    // come after the joining because it works from the rocket's joints, and its flows describe the
    // rocket as it stood at that moment.
    Rocket* Build(const std::vector<Part*>& parts, const std::vector<std::pair<int, int>>& joints) {
        Rocket* rocket = rockets.MakeRocket(parts, joints);
        FuelNetwork::Rebuild(*rocket);
        return rocket;
    }
    static double Amount(Part* tank) { return FuelNetwork::TankOf(*tank).ResourceAmount(); }
    // Flow endpoints are compared with this parent and not with the tank's own module, since the
    // searches report tank groups.
    static ResourceModule* Group(Part* tank) { return FuelNetwork::TankOf(*tank).parent.Get(); }

    engine::HeadlessDriver driver;
    StandInRockets rockets;
    std::shared_ptr<ResourceType> fuel = FuelNetwork::MakeResource(1.0, 5.0);
};

TEST_F(FuelPipeModuleTest, MovesTheTransferRateEachStepUntilTheOutputIsFull) {
    Part* input = Tank("Input", 10.0, 1.0, {0, 1});
    Part* output = Tank("Output", 0.35, 0.0, {0, -1});
    Rocket* rocket = Build({input, FuelNetwork::MakePipe("Pipe", {0, 0}), output}, {{0, 1}, {1, 2}});
    ASSERT_EQ(rocket->pipeFlows.size(), 1u);
    // A pipe flow is a pair: the list of source groups first, then the single group that is
    // filled.
    EXPECT_EQ(rocket->pipeFlows[0].first, std::vector<ResourceModule*>{Group(input)});
    EXPECT_EQ(rocket->pipeFlows[0].second, Group(output));

    // An empty output of 0.35 takes three full steps of 0.1, then the 0.05 that still fits, then
    // nothing.
    const double moved[] = {0.1, 0.1, 0.1, 0.05, 0.0};
    double total = 0.0;
    for (const double expected : moved) {
        const double before = Amount(output);
        FuelPipeModule::PipeFlowStep(rocket->pipeFlows);
        total += expected;
        EXPECT_NEAR(Amount(output) - before, expected, 1e-7);
        // The input is held against the running total, so resource lost or created on the way
        // would show up here, as would a fifth step that still drained it.
        EXPECT_NEAR(Amount(input), 10.0 - total, 1e-7);
    }
    // Compared exactly, unlike the amounts: the last partial step has to land on full, with no
    // rounding remainder left to trickle in later.
    EXPECT_EQ(FuelNetwork::TankOf(*output).resourcePercent.Value(), 1.0);
}

TEST_F(FuelPipeModuleTest, TanksSharedByTwoPipesSplitWhatTheyCanGiveOrTake) {
    // Two inputs above and below one small output: each pipe may fill half of its space.
    Part* upper = Tank("Upper", 10.0, 1.0, {0, 2});
    Part* target = Tank("Target", 0.1, 0.0, {0, 0});
    Part* lower = Tank("Lower", 10.0, 1.0, {0, -2});
    Rocket* into = Build({upper, FuelNetwork::MakePipe("Down", {0, 1}), target,
                          FuelNetwork::MakePipe("Up", {0, -1}, true), lower},
                         {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
    ASSERT_EQ(into->pipeFlows.size(), 2u);
    // By rate alone either pipe could move 0.1 and fill the target by itself, leaving the other
    // tank untouched. Splitting the 0.1 of space gives 0.05 from each side, whichever pipe is
    // handled first.
    FuelPipeModule::PipeFlowStep(into->pipeFlows);
    EXPECT_NEAR(Amount(upper), 10.0 - 0.05, 1e-9);
    EXPECT_NEAR(Amount(lower), 10.0 - 0.05, 1e-9);
    EXPECT_NEAR(Amount(target), 0.1, 1e-9);

    // One small input feeding two pipes: each may take half of its contents.
    Part* above = Tank("Above", 10.0, 0.0, {0, 2});
    Part* source = Tank("Source", 0.06, 1.0, {0, 0});
    Part* below = Tank("Below", 10.0, 0.0, {0, -2});
    Rocket* from = Build({above, FuelNetwork::MakePipe("Up", {0, 1}, true), source,
                          FuelNetwork::MakePipe("Down", {0, -1}), below},
                         {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
    ASSERT_EQ(from->pipeFlows.size(), 2u);
    // Now the contents are the limit: 0.06 split over two pipes is 0.03 each, well under the 0.1
    // the rate allows, and the source must end at exactly zero.
    FuelPipeModule::PipeFlowStep(from->pipeFlows);
    EXPECT_NEAR(Amount(above), 0.03, 1e-9);
    EXPECT_NEAR(Amount(below), 0.03, 1e-9);
    EXPECT_EQ(FuelNetwork::TankOf(*source).resourcePercent.Value(), 0.0);
}

TEST_F(FuelPipeModuleTest, AChainFeedsItsLastPipeAndAnEngineAtItsEndFromTheFirstTank) {
    Part* first = Tank("First", 10.0, 1.0, {0, 4});
    Part* last = Tank("Last", 10.0, 0.0, {0, 0});
    Rocket* chain = Build({first, FuelNetwork::MakePipe("A", {0, 3}), FuelNetwork::MakePipe("B", {0, 2}),
                           FuelNetwork::MakePipe("C", {0, 1}), last},
                          {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
    // Three pipes stand between the tanks, yet one flow is expected. A flow for each of them would
    // move the same resource several times per step.
    ASSERT_EQ(chain->pipeFlows.size(), 1u);
    EXPECT_EQ(chain->pipeFlows[0].first, std::vector<ResourceModule*>{Group(first)});
    EXPECT_EQ(chain->pipeFlows[0].second, Group(last));

    Part* feeding = Tank("Feeding", 10.0, 1.0, {0, 4});
    Part* engine = Engine({0, 0});
    Build({feeding, FuelNetwork::MakePipe("A", {0, 3}), FuelNetwork::MakePipe("B", {0, 2}),
           FuelNetwork::MakePipe("C", {0, 1}), engine},
          {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
    // The engine's search has to pass through all three pipes, from its top surface at y = 1 up to
    // the tank standing at y = 4.
    const Flow& flow = FuelNetwork::FlowOf(*engine).sources[0];
    EXPECT_EQ(flow.sources, std::vector<ResourceModule*>{Group(feeding)});
    EXPECT_EQ(flow.state.Value(), FlowState::CanFlow);
}

TEST_F(FuelPipeModuleTest, NoPipeFlowWithoutAMatchingOutputTank) {
    // This type has the same names, mass and rate as the fuel, so only its being a separate object
    // keeps the tanks from matching.
    auto oxidiser = FuelNetwork::MakeResource();
    Part* input = Tank("Input", 10.0, 1.0, {0, 1});
    Rocket* mismatched =
        Build({input, FuelNetwork::MakePipe("Pipe", {0, 0}), Tank("Other", 10.0, 0.0, {0, -1}, oxidiser)},
              {{0, 1}, {1, 2}});
    EXPECT_TRUE(mismatched->pipeFlows.empty());

    // Without an output tank an engine at the output still drains the input.
    Part* feeding = Tank("Feeding", 10.0, 1.0, {0, 1});
    Part* engine = Engine({0, -1});
    Rocket* open = Build({feeding, FuelNetwork::MakePipe("Pipe", {0, 0}), engine}, {{0, 1}, {1, 2}});
    EXPECT_TRUE(open->pipeFlows.empty());
    FlowModule& module = FuelNetwork::FlowOf(*engine);
    module.SetMassFlow(1.0);
    // A disabled module would take no part in the step, and the amount below would then fail for a
    // misleading reason.
    ASSERT_TRUE(module.isActiveAndEnabled());
    // Slightly longer than the fixed step of 0.02, so that one fixed step fits in despite float
    // rounding; a mass flow of 1 then drains 0.02.
    driver.Step(0.021f);
    EXPECT_NEAR(Amount(feeding), 10.0 - 0.02, 1e-7);
}

TEST_F(FuelPipeModuleTest, TheTargetGainsWhatItsSourcesGave) {
    // The pipe above the target takes from its own input tank and, through a second pipe, from a nearly
    // empty one: each is asked for half of 0.1, the small one has only 0.01.
    Part* big = Tank("Big", 10.0, 1.0, {0.5f, 2});
    Part* small = Tank("Small", 0.01, 1.0, {-0.5f, 3});
    Part* target = Tank("Target", 1.0, 0.0, {0, 0});
    // Half-unit offsets let the main pipe's top, x from 0 to 1, touch two parts: the feeder pipe
    // up to 0.5 and the big tank from there on.
    Rocket* rocket = Build({small, FuelNetwork::MakePipe("Feeder", {-0.5f, 2}),
                            FuelNetwork::MakePipe("Main", {0, 1}), big, target},
                           {{0, 1}, {1, 2}, {3, 2}, {2, 4}});
    ASSERT_EQ(rocket->pipeFlows.size(), 1u);
    ASSERT_EQ(rocket->pipeFlows[0].first.size(), 2u);
    const double before = Amount(big) + Amount(small);
    FuelPipeModule::PipeFlowStep(rocket->pipeFlows);
    const double lost = before - Amount(big) - Amount(small);
    // The big tank gives its 0.05 and the small one its last 0.01; the missing 0.04 is not taken
    // from the big tank instead.
    EXPECT_NEAR(lost, 0.06, 1e-7);
    // Much tighter than the check above, because the gain must equal the measured loss and not
    // merely the planned amount.
    EXPECT_NEAR(Amount(target), lost, 1e-12);
    EXPECT_EQ(FuelNetwork::TankOf(*small).resourcePercent.Value(), 0.0);

    // With the small one empty only the big one's share arrives.
    FuelPipeModule::PipeFlowStep(rocket->pipeFlows);
    EXPECT_NEAR(Amount(target), lost + 0.05, 1e-7);
}

TEST_F(FuelPipeModuleTest, PipesFeedOnlyDrainingFlowsAndTheLaunchCheckSeesThemAsOneSource) {
    // A filling engine below a pipe whose input faces it finds nothing.
    Part* maker = Engine({0, -1}, FlowType::Positive);
    Build({FuelNetwork::MakePipe("Pipe", {0, 0}, true), Tank("Above", 10.0, 0.0, {0, 1}), maker},
          {{0, 1}, {0, 2}});
    EXPECT_EQ(FuelNetwork::FlowOf(*maker).sources[0].state.Value(), FlowState::NoSource);

    // With the build-check flag a tank counts as itself and a pipe as one empty entry, not followed.
    Part* pipeEngine = Engine({0, -1});
    Part* tankEngine = Engine({2, -1});
    Part* tank = Tank("Tank", 10.0, 1.0, {2, 0});
    Rocket* rocket = Build({Tank("Feeding", 10.0, 1.0, {0, 1}), FuelNetwork::MakePipe("Pipe", {0, 0}),
                            pipeEngine, tank, tankEngine},
                           {{0, 1}, {1, 2}, {3, 4}});
    // The feeding tank is full and reachable through the pipe, so the null entry shows that the
    // flag stops the search at the pipe.
    const Flow& throughPipe = FuelNetwork::FlowOf(*pipeEngine).sources[0];
    EXPECT_EQ(throughPipe.GetConnectedTanks(rocket->jointsGroup, *pipeEngine, true),
              std::vector<ResourceModule*>{nullptr});
    const Flow& direct = FuelNetwork::FlowOf(*tankEngine).sources[0];
    EXPECT_EQ(direct.GetConnectedTanks(rocket->jointsGroup, *tankEngine, true),
              std::vector<ResourceModule*>{&FuelNetwork::TankOf(*tank)});
    EXPECT_EQ(direct.GetConnectedTanks(rocket->jointsGroup, *tankEngine, false),
              std::vector<ResourceModule*>{Group(tank)});
}

}  // namespace
}  // namespace Tavo
