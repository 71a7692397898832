#include "src/parts/modules/ResourceModule.h"

#include "src/parts/PartFields.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/FuelNetwork.h"
#include "tests/parts/modules/StandInWorld.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using testing::FuelNetwork;
using testing::StandInRockets;
using testing::StandInWorld;

class ResourceModuleTest : public ::testing::Test {
protected:
    void SetUp() override { PartFields::Register(); }

    // A loose tank of the given values that keeps its mass.
    ResourceModule* MakeTank(double wet, double dry, double percent) {
        engine::SceneObject* object = engine::SceneObject::Create("Tank");
        ResourceModule* tank = object->AddComponent<ResourceModule>();
        // The values go in before Initialize, so the tank starts from them. The argument dry is a
        // fraction of wet: 10 and 0.1 mean 1 t of structure and room for 9 t.
        tank->resourceType = fuel;
        tank->wetMass.SetValue(wet);
        tank->dryMassPercent.SetValue(dry);
        tank->resourcePercent.SetValue(percent);
        tank->setMass = true;
        tank->Initialize();
        return tank;
    }

    // A rocket of joined tanks of the capacities, all filled to `percent`, with its groups built.
    Rocket* MakeTankStack(const std::vector<double>& capacities, double percent) {
        std::vector<Part*> parts;
        std::vector<std::pair<int, int>> joints;
        for (std::size_t i = 0; i < capacities.size(); ++i) {
            parts.push_back(FuelNetwork::MakeTank("Tank " + std::to_string(i), fuel, capacities[i], percent,
                                                  {0.0f, static_cast<float>(i)}));
            // Joins each tank to the one before it; the first has none, so n tanks give n - 1
            // joints.
            if (i > 0) joints.push_back({static_cast<int>(i) - 1, static_cast<int>(i)});
        }
        Rocket* rocket = rockets.MakeRocket(parts, joints);
        // Must follow the joining. Until the groups are built, the tests have no parent or
        // resource group to look up.
        FuelNetwork::Rebuild(*rocket);
        return rocket;
    }

    // The index counts parts in the order they were given to MakeRocket, pipes included, so in the
    // two-group rocket the tanks are 0, 1, 3 and 4.
    static ResourceModule& Tank(Rocket& rocket, std::size_t index) {
        return FuelNetwork::TankOf(*rocket.jointsGroup.parts.at(index));
    }

    // Tanks 0 and 1, a pipe (part 2), tanks 3 and 4: two local groups under one global group.
    Rocket* MakeTwoGroups() {
        // The tanks hold 5.6, 0.9, 3.0 and 1.8 units, which is 11.3 of 17. Sizes and fills all
        // differ, so a share that lands in the wrong tank changes the result.
        std::vector<Part*> parts{FuelNetwork::MakeTank("Tank A", fuel, 7.0, 0.8, {0.0f, 0.0f}),
                                 FuelNetwork::MakeTank("Tank B", fuel, 3.0, 0.3, {0.0f, 1.0f}),
                                 FuelNetwork::MakePipe("Pipe", {0.0f, 2.0f}),
                                 FuelNetwork::MakeTank("Tank C", fuel, 5.0, 0.6, {0.0f, 3.0f}),
                                 FuelNetwork::MakeTank("Tank D", fuel, 2.0, 0.9, {0.0f, 4.0f})};
        Rocket* rocket = rockets.MakeRocket(parts, {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
        FuelNetwork::Rebuild(*rocket);
        return rocket;
    }

    // Group 0 stands over tanks 0 and 1, group 1 over tanks 3 and 4. The list is looked up anew on
    // each call, so after a regrouping the same index gives the new group.
    static ResourceModule& Local(Rocket& rocket, std::size_t index) {
        return *rocket.resources->localGroups.at(index);
    }
    static ResourceModule& Global(Rocket& rocket) { return *rocket.resources->globalGroups.at(0); }

    // One run of takes, adds and reads on a fresh two-group rocket, either inside a held step (settled at
    // the end) or with every write going straight on. Gives the reads, then the fills of tanks 0, 1 and 3
    // (a script may destroy tank 4).
    using Script = std::function<void(Rocket&, std::vector<double>& reads)>;
    std::vector<double> Run(const Script& script, bool held) {
        // Each run gets its own rocket, so the held run and the direct run start from the same
        // fills.
        Rocket* rocket = MakeTwoGroups();
        std::vector<double> out;
        if (held) ResourceModule::HoldWritesUntilStepEnd();
        script(*rocket, out);
        // Settles before the fills are read below, as resourcePercent does not show held writes
        // yet.
        if (held) ResourceModule::SettleStep();
        for (const std::size_t tank : {0u, 1u, 3u})
            out.push_back(Tank(*rocket, tank).resourcePercent.Value());
        return out;
    }

    engine::HeadlessDriver driver;
    StandInRockets rockets;
    std::shared_ptr<ResourceType> fuel = FuelNetwork::MakeResource();
};

// Normal: structure 10 x 0.1 = 1, capacity 9, half of it 4.5, mass 1 + 4.5 = 5.5. Realistic:
// structure 0.25, capacity 9.75, half of it 4.875, mass 5.125.
TEST_F(ResourceModuleTest, CapacityAndMassFollowTheDifficulty) {
    struct Case {
        const char* name;
        std::optional<Difficulty> world;
        double capacity, amount, space, mass;
    };
    // wetMass 10, structure 0.1 of it, half full, 1 t per unit.
    const Case cases[] = {
        {"no world open", std::nullopt, 9.0, 4.5, 4.5, 5.5},
        {"Normal", Difficulty::Normal(), 9.0, 4.5, 4.5, 5.5},
        {"Hard", Difficulty::Hard(), 9.0, 4.5, 4.5, 5.5},
        {"Realistic: a quarter of the structure", Difficulty::Realistic(), 9.75, 4.875, 4.875, 5.125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that each world is gone before the next row. It stays empty
        // for the first row, which needs no world at all, and is filled before the tank
        // initializes.
        std::optional<StandInWorld> world;
        if (c.world) world.emplace(*c.world);
        ResourceModule* tank = MakeTank(10.0, 0.1, 0.5);
        EXPECT_DOUBLE_EQ(tank->TotalResourceCapacity(), c.capacity);
        EXPECT_DOUBLE_EQ(tank->ResourceAmount(), c.amount);
        EXPECT_DOUBLE_EQ(tank->ResourceSpace(), c.space);
        EXPECT_DOUBLE_EQ(tank->mass.Value(), c.mass);
    }
    // A world left again counts as none.
    StandInWorld realistic(Difficulty::Realistic());
    Base::worldBase->insideWorld.SetValue(false);
    // Without the insideWorld check this would give the Realistic 9.75.
    EXPECT_DOUBLE_EQ(MakeTank(10.0, 0.1, 0.5)->TotalResourceCapacity(), 9.0);
}

TEST_F(ResourceModuleTest, TakesAndAddsStopAtEmptyAndFull) {
    ResourceModule* tank = MakeTank(10.0, 0.1, 0.5);
    tank->TakeResource(100.0);
    // The ends are compared exactly, not nearly: a leftover of rounding would make an empty tank
    // look as if it still held something.
    EXPECT_EQ(tank->resourcePercent.Value(), 0.0);
    // Only the structure is left, 10 x 0.1.
    EXPECT_DOUBLE_EQ(tank->mass.Value(), 1.0);
    tank->TakeResource(100.0);
    EXPECT_EQ(tank->resourcePercent.Value(), 0.0);

    ResourceModule* full = MakeTank(10.0, 0.1, 1.0);
    full->AddResource(1.0);
    EXPECT_EQ(full->resourcePercent.Value(), 1.0);

    ResourceModule* half = MakeTank(10.0, 0.1, 0.5);
    half->AddResource(100.0);
    EXPECT_EQ(half->resourcePercent.Value(), 1.0);
    // Of the 100 units offered only 4.5 fit, which brings the mass back to the full wet mass of
    // 10.
    EXPECT_DOUBLE_EQ(half->ResourceAmount(), 9.0);
    EXPECT_DOUBLE_EQ(half->mass.Value(), 10.0);

    // A take of exactly what is left and a fill of exactly the free space land on the ends, whatever the
    // rounding of the shares (9 x 0.03 / 9 is not 0.03).
    ResourceModule* low = MakeTank(9.0, 0.0, 0.03);
    low->TakeResource(low->ResourceAmount());
    EXPECT_EQ(low->resourcePercent.Value(), 0.0);
    ResourceModule* high = MakeTank(9.0, 0.0, 0.97);
    high->AddResource(high->ResourceSpace());
    EXPECT_EQ(high->resourcePercent.Value(), 1.0);
    // Negative or NaN amounts move nothing.
    ResourceModule* steady = MakeTank(9.0, 0.0, 0.5);
    for (const double amount : {-1.0, std::nan("")}) {
        // A negative take must not act as an add, nor the reverse. NaN fails ordinary comparisons,
        // so a plain limit check would let it through into the fill.
        steady->TakeResource(amount);
        steady->AddResource(amount);
    }
    EXPECT_EQ(steady->resourcePercent.Value(), 0.5);
}

TEST_F(ResourceModuleTest, AGroupSpreadsTakesAndAddsOverItsMembers) {
    // Group of 9 + 1 = 10 units, half full, so it holds 5.
    Rocket* rocket = MakeTankStack({9.0, 1.0}, 0.5);
    ResourceModule* local = Tank(*rocket, 0).parent.Get();
    ASSERT_NE(local, nullptr);
    ResourceModule* global = local->parent.Get();
    ASSERT_NE(global, nullptr);
    // Both tanks touch without a pipe between them, so they share one local group.
    EXPECT_EQ(Tank(*rocket, 1).parent.Get(), local);
    EXPECT_DOUBLE_EQ(local->TotalResourceCapacity(), 10.0);
    EXPECT_DOUBLE_EQ(local->ResourceAmount(), 5.0);
    EXPECT_DOUBLE_EQ(global->ResourceAmount(), 5.0);

    // Leaves 2.5 of 10 units, a fill of 0.25 in both tanks. The larger tank gives 2.25 of the 2.5
    // taken and the smaller 0.25, in proportion to capacity.
    local->TakeResource(2.5);
    EXPECT_DOUBLE_EQ(Tank(*rocket, 0).resourcePercent.Value(), 0.25);
    EXPECT_DOUBLE_EQ(Tank(*rocket, 1).resourcePercent.Value(), 0.25);
    EXPECT_DOUBLE_EQ(Tank(*rocket, 0).ResourceAmount(), 2.25);
    EXPECT_DOUBLE_EQ(global->ResourceAmount(), 2.5);

    // A new rocket, so that the add starts again from a half-full group: 5 + 2.5 = 7.5 of 10.
    Rocket* second = MakeTankStack({9.0, 1.0}, 0.5);
    ResourceModule* group = Tank(*second, 0).parent.Get();
    group->AddResource(2.5);
    EXPECT_DOUBLE_EQ(Tank(*second, 0).resourcePercent.Value(), 0.75);
    EXPECT_DOUBLE_EQ(Tank(*second, 1).resourcePercent.Value(), 0.75);
    EXPECT_DOUBLE_EQ(group->parent->ResourceAmount(), 7.5);
}

TEST_F(ResourceModuleTest, ATakeFromAGroupedTankLowersItsGroupsAndLeavesItsSiblings) {
    // Capacities add up to 14, so the groups start at 7 units and tank 1 at 0.5.
    Rocket* rocket = MakeTankStack({9.0, 1.0, 4.0}, 0.5);
    ResourceModule& taken = Tank(*rocket, 1);
    ResourceModule* local = taken.parent.Get();
    ResourceModule* global = local->parent.Get();
    taken.TakeResource(0.3);
    // The tank loses the 0.3 itself, 0.5 - 0.3, and both levels above drop by the same amount
    // rather than by a share of it.
    EXPECT_DOUBLE_EQ(taken.ResourceAmount(), 0.2);
    EXPECT_DOUBLE_EQ(local->ResourceAmount(), 7.0 - 0.3);
    EXPECT_DOUBLE_EQ(global->ResourceAmount(), 7.0 - 0.3);
    // Exact compare: the siblings' fills must not be recomputed from the group, which could shift
    // them by a rounding.
    EXPECT_EQ(Tank(*rocket, 0).resourcePercent.Value(), 0.5);
    EXPECT_EQ(Tank(*rocket, 2).resourcePercent.Value(), 0.5);

    // Filling the member raises its groups by what went in.
    taken.AddResource(10.0);
    EXPECT_EQ(taken.resourcePercent.Value(), 1.0);
    // Only 0.8 of the 10 units offered fit into the tank, so the groups go from 6.7 to 7.5, not to
    // 16.7.
    EXPECT_DOUBLE_EQ(global->ResourceAmount(), 7.5);
}

TEST_F(ResourceModuleTest, GroupsOfFullTanksStartFullAndKeepFillingFlowsStopped) {
    Part* top = FuelNetwork::MakeTank("Tank A", fuel, 9.0, 1.0, {0.0f, 1.0f});
    Part* bottom = FuelNetwork::MakeTank("Tank B", fuel, 1.0, 1.0, {0.0f, 0.0f});
    Part* maker = FuelNetwork::MakeConsumer(
        "Maker", {{fuel, SourceSearchMode::Global, FlowType::Positive, 1.0f}}, {0.0f, -1.0f});
    Rocket* rocket = rockets.MakeRocket({top, bottom, maker}, {{0, 1}, {1, 2}});
    FuelNetwork::Rebuild(*rocket);
    ResourceModule* global = rocket->resources->globalGroups.at(0);
    // Needs exactly 1. A sum of tank contents that rounds just below full would leave the flow a
    // sliver of space to fill.
    EXPECT_EQ(global->resourcePercent.Value(), 1.0);
    EXPECT_EQ(FuelNetwork::TankOf(*top).parent->resourcePercent.Value(), 1.0);

    FlowModule& flow = FuelNetwork::FlowOf(*maker);
    flow.SetMassFlow(1.0);
    // The flow adds to the group, so a full group stops it, and a stopped flow is also switched
    // off. It therefore has to be told when space appears, as it no longer runs to look for
    // itself.
    EXPECT_EQ(flow.sources[0].state.Value(), FlowState::NoSpace);
    EXPECT_FALSE(flow.isActiveAndEnabled());
    // Something taking from the group wakes the flow.
    global->TakeResource(1.0);
    // No call on the flow is made in between: the write to the group alone has to bring it back.
    EXPECT_EQ(flow.sources[0].state.Value(), FlowState::IsFlowing);
    EXPECT_TRUE(flow.isActiveAndEnabled());
}

TEST_F(ResourceModuleTest, TogglingATransferPicksTheTanksLocalGroup) {
    Rocket* rocket = MakeTankStack({9.0, 1.0}, 0.5);
    ResourceModule& tank = Tank(*rocket, 1);
    // The transfers sit in the rocket's resources, so the tank is told its rocket before it
    // toggles.
    tank.SetRocket(rocket);
    tank.ToggleTransfer();
    ASSERT_EQ(rocket->resources->transfers.size(), 1u);
    EXPECT_EQ(rocket->resources->transfers[0].part, rocket->jointsGroup.parts[1]);
    // The entry names the toggled part but points to its local group, so fuel moves for the whole
    // group and not for one tank.
    EXPECT_EQ(rocket->resources->transfers[0].group, tank.parent.Get());
    tank.ToggleTransfer();
    EXPECT_TRUE(rocket->resources->transfers.empty());
}

TEST_F(ResourceModuleTest, ATankWithoutRoomReportsNothingAndMovesNothing) {
    // The structure takes the whole wet mass, so the capacity is 2 - 2 x 1 = 0 and working out a
    // fill would divide by zero. The given percent must come through untouched, even 0.5, and the
    // mass stays at 2.
    for (const double percent : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(percent);
        // All structure.
        ResourceModule* tank = MakeTank(2.0, 1.0, percent);
        tank->TakeResource(1.0);
        tank->AddResource(1.0);
        EXPECT_EQ(tank->ResourceAmount(), 0.0);
        EXPECT_EQ(tank->ResourceSpace(), 0.0);
        EXPECT_EQ(tank->resourcePercent.Value(), percent);
        EXPECT_DOUBLE_EQ(tank->mass.Value(), 2.0);
    }
    // A group of such tanks has no room either, and no NaN.
    Rocket* rocket = MakeTankStack({0.0, 0.0}, 0.5);
    ResourceModule* group = Tank(*rocket, 0).parent.Get();
    EXPECT_EQ(group->TotalResourceCapacity(), 0.0);
    // The members are set to 0.5, yet the group reports 0, because 0 of 0 units would otherwise
    // give NaN.
    EXPECT_EQ(group->resourcePercent.Value(), 0.0);
    group->TakeResource(1.0);
    group->AddResource(1.0);
    EXPECT_EQ(group->ResourceAmount(), 0.0);
    EXPECT_EQ(group->ResourceSpace(), 0.0);
}

// Runs each script twice, with writes going straight on and with writes held, and asks for
// identical doubles. Reads in the middle of a held step must therefore already count what is
// waiting above or below them, with the same rounding.
TEST_F(ResourceModuleTest, AHeldStepGivesExactlyTheReadsAndFillsOfWritesMadeAtOnce) {
    struct Case {
        const char* name;
        Script script;
    };
    const std::vector<Case> cases{
        {"reads below waiting groups, takes and adds at every level",
         [](Rocket& r, std::vector<double>& reads) {
             Global(r).TakeResource(0.37);
             // The take waits on the global group two levels up, and this tank has to count its
             // share of it.
             reads.push_back(Tank(r, 3).ResourceAmount());
             Local(r, 0).TakeResource(0.21);
             Global(r).TakeResource(0.13);
             Local(r, 1).AddResource(0.4);
             reads.push_back(Local(r, 1).ResourceSpace());
             Tank(r, 3).TakeResource(0.05);
             Global(r).AddResource(0.3);
             // The amount comes from a read within the step, so a read that was slightly off would
             // carry over into the fills as well.
             Global(r).TakeResource(Global(r).ResourceAmount() * 0.011);
             reads.push_back(Tank(r, 0).ResourceAmount());
             reads.push_back(Tank(r, 4).ResourceAmount());
             reads.push_back(Global(r).ResourceAmount());
         }},
        {"a group emptied and filled whole",
         [](Rocket& r, std::vector<double>& reads) {
             Global(r).TakeResource(0.5);
             // Asks for far more than the 7 units that group 1 can hold, so it ends exactly empty
             // while the earlier global take is still waiting.
             Local(r, 1).TakeResource(100.0);
             reads.push_back(Tank(r, 4).ResourceAmount());
             Global(r).AddResource(0.25);
             Local(r, 0).AddResource(100.0);
             Global(r).TakeResource(0.125);
             reads.push_back(Tank(r, 4).ResourceAmount());
         }},
        {"groups made anew in the middle, the old ones still used",
         [](Rocket& r, std::vector<double>& reads) {
             // Both references are taken before the regrouping, since Global and Local find the
             // new groups afterwards.
             ResourceModule& oldGlobal = Global(r);
             ResourceModule& oldLocal = Local(r, 1);
             oldGlobal.TakeResource(0.37);
             // In the held run the 0.37 is still waiting on the old groups here. It must reach the
             // tanks once, neither lost nor counted again by the new groups.
             FuelNetwork::SetupResourceGroups(r);
             oldGlobal.TakeResource(0.2);
             Global(r).TakeResource(0.1);
             reads.push_back(Tank(r, 0).ResourceAmount());
             oldLocal.AddResource(0.3);
             Local(r, 0).TakeResource(0.05);
             oldGlobal.TakeResource(0.07);
             reads.push_back(Global(r).ResourceAmount());
         }},
        {"a group destroyed while its members wait on it",
         [](Rocket& r, std::vector<double>& reads) {
             Global(r).TakeResource(0.37);
             reads.push_back(Tank(r, 4).ResourceAmount());
             Local(r, 0).AddResource(0.2);
             // A take of 0.37 and an add of 0.2 may still be waiting on these groups. Their tanks
             // live on and must end with the fills they would have had if the writes had gone on
             // at once.
             engine::DestroyImmediate(&Global(r));
             engine::DestroyImmediate(&Local(r, 0));
             // Held, then gone: the settle must pass it over.
             engine::DestroyImmediate(&Tank(r, 4));
             reads.push_back(Tank(r, 0).ResourceAmount());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> atOnce = Run(c.script, false);
        const std::vector<double> held = Run(c.script, true);
        ASSERT_EQ(held.size(), atOnce.size());
        // EXPECT_EQ on doubles allows no tolerance, and the index printed on failure tells which
        // read or fill differs; the last three are tanks 0, 1 and 3.
        for (std::size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i], atOnce[i]) << i;
    }
}

TEST_F(ResourceModuleTest, FillsStayAsTheyWereUntilTheHeldStepSettles) {
    Rocket* rocket = MakeTwoGroups();
    ResourceModule::HoldWritesUntilStepEnd();
    Global(*rocket).TakeResource(1.0);
    Local(*rocket, 1).AddResource(0.5);
    EXPECT_EQ(Tank(*rocket, 0).resourcePercent.Value(), 0.8);
    EXPECT_EQ(Tank(*rocket, 3).resourcePercent.Value(), 0.6);
    // Still the fill from before the writes, 11.3 of 17.
    EXPECT_EQ(Global(*rocket).resourcePercent.Value(),
              (7.0 * 0.8 + 3.0 * 0.3 + 5.0 * 0.6 + 2.0 * 0.9) / 17.0);
    // The amount already counts both writes: 11.3 - 1.0 + 0.5 = 10.8.
    EXPECT_DOUBLE_EQ(Global(*rocket).ResourceAmount(), 7.0 * 0.8 + 3.0 * 0.3 + 5.0 * 0.6 + 2.0 * 0.9 - 0.5);
    ResourceModule::SettleStep();
    EXPECT_LT(Tank(*rocket, 0).resourcePercent.Value(), 0.8);
    // Rises although the global take reaches this tank too, since the 0.5 added to its group
    // outweighs that group's share of the 1.0 taken.
    EXPECT_GT(Tank(*rocket, 3).resourcePercent.Value(), 0.6);
}

TEST_F(ResourceModuleTest, FillsAreKeptWithinEmptyAndFull) {
    struct Case {
        double in, out;
    };
    // Fills very close to an end snap onto it: 5e-13 becomes 0, while 2e-12 is kept, and the same
    // holds just below 1. Values outside the range are clamped and NaN counts as empty.
    const Case cases[] = {
        {-3.5e-18, 0.0},    {5e-13, 0.0},      {2e-12, 2e-12},     {0.5, 0.5}, {1.0 - 2e-12, 1.0 - 2e-12},
        {1.0 - 5e-13, 1.0}, {1.0 + 1e-9, 1.0}, {std::nan(""), 0.0}};
    for (const Case& c : cases) EXPECT_EQ(ResourceModule::CleanPercent(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace Tavo
