#include "src/parts/modules/ResourceModule.h"

#include "src/parts/PartFields.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/FuelNetwork.h"
#include "tests/parts/modules/StandInWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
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
            if (i > 0) joints.push_back({static_cast<int>(i) - 1, static_cast<int>(i)});
        }
        Rocket* rocket = rockets.MakeRocket(parts, joints);
        FuelNetwork::Rebuild(*rocket);
        return rocket;
    }

    static ResourceModule& Tank(Rocket& rocket, std::size_t index) {
        return FuelNetwork::TankOf(*rocket.jointsGroup.parts.at(index));
    }

    engine::HeadlessDriver driver;
    StandInRockets rockets;
    std::shared_ptr<ResourceType> fuel = FuelNetwork::MakeResource();
};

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
    EXPECT_DOUBLE_EQ(MakeTank(10.0, 0.1, 0.5)->TotalResourceCapacity(), 9.0);
}

TEST_F(ResourceModuleTest, TakesAndAddsStopAtEmptyAndFull) {
    ResourceModule* tank = MakeTank(10.0, 0.1, 0.5);
    tank->TakeResource(100.0);
    EXPECT_EQ(tank->resourcePercent.Value(), 0.0);
    EXPECT_DOUBLE_EQ(tank->mass.Value(), 1.0);
    tank->TakeResource(100.0);
    EXPECT_EQ(tank->resourcePercent.Value(), 0.0);

    ResourceModule* full = MakeTank(10.0, 0.1, 1.0);
    full->AddResource(1.0);
    EXPECT_EQ(full->resourcePercent.Value(), 1.0);

    ResourceModule* half = MakeTank(10.0, 0.1, 0.5);
    half->AddResource(100.0);
    EXPECT_EQ(half->resourcePercent.Value(), 1.0);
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
        steady->TakeResource(amount);
        steady->AddResource(amount);
    }
    EXPECT_EQ(steady->resourcePercent.Value(), 0.5);
}

TEST_F(ResourceModuleTest, AGroupSpreadsTakesAndAddsOverItsMembers) {
    Rocket* rocket = MakeTankStack({9.0, 1.0}, 0.5);
    ResourceModule* local = Tank(*rocket, 0).parent.Get();
    ASSERT_NE(local, nullptr);
    ResourceModule* global = local->parent.Get();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(Tank(*rocket, 1).parent.Get(), local);
    EXPECT_DOUBLE_EQ(local->TotalResourceCapacity(), 10.0);
    EXPECT_DOUBLE_EQ(local->ResourceAmount(), 5.0);
    EXPECT_DOUBLE_EQ(global->ResourceAmount(), 5.0);

    local->TakeResource(2.5);
    EXPECT_DOUBLE_EQ(Tank(*rocket, 0).resourcePercent.Value(), 0.25);
    EXPECT_DOUBLE_EQ(Tank(*rocket, 1).resourcePercent.Value(), 0.25);
    EXPECT_DOUBLE_EQ(Tank(*rocket, 0).ResourceAmount(), 2.25);
    EXPECT_DOUBLE_EQ(global->ResourceAmount(), 2.5);

    Rocket* second = MakeTankStack({9.0, 1.0}, 0.5);
    ResourceModule* group = Tank(*second, 0).parent.Get();
    group->AddResource(2.5);
    EXPECT_DOUBLE_EQ(Tank(*second, 0).resourcePercent.Value(), 0.75);
    EXPECT_DOUBLE_EQ(Tank(*second, 1).resourcePercent.Value(), 0.75);
    EXPECT_DOUBLE_EQ(group->parent->ResourceAmount(), 7.5);
}

TEST_F(ResourceModuleTest, ATakeFromAGroupedTankLowersItsGroupsAndLeavesItsSiblings) {
    Rocket* rocket = MakeTankStack({9.0, 1.0, 4.0}, 0.5);
    ResourceModule& taken = Tank(*rocket, 1);
    ResourceModule* local = taken.parent.Get();
    ResourceModule* global = local->parent.Get();
    taken.TakeResource(0.3);
    EXPECT_DOUBLE_EQ(taken.ResourceAmount(), 0.2);
    EXPECT_DOUBLE_EQ(local->ResourceAmount(), 7.0 - 0.3);
    EXPECT_DOUBLE_EQ(global->ResourceAmount(), 7.0 - 0.3);
    EXPECT_EQ(Tank(*rocket, 0).resourcePercent.Value(), 0.5);
    EXPECT_EQ(Tank(*rocket, 2).resourcePercent.Value(), 0.5);

    // Filling the member raises its groups by what went in.
    taken.AddResource(10.0);
    EXPECT_EQ(taken.resourcePercent.Value(), 1.0);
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
    EXPECT_EQ(global->resourcePercent.Value(), 1.0);
    EXPECT_EQ(FuelNetwork::TankOf(*top).parent->resourcePercent.Value(), 1.0);

    FlowModule& flow = FuelNetwork::FlowOf(*maker);
    flow.SetMassFlow(1.0);
    EXPECT_EQ(flow.sources[0].state.Value(), FlowState::NoSpace);
    EXPECT_FALSE(flow.isActiveAndEnabled());
    // Something taking from the group wakes the flow.
    global->TakeResource(1.0);
    EXPECT_EQ(flow.sources[0].state.Value(), FlowState::IsFlowing);
    EXPECT_TRUE(flow.isActiveAndEnabled());
}

TEST_F(ResourceModuleTest, TogglingATransferPicksTheTanksLocalGroup) {
    Rocket* rocket = MakeTankStack({9.0, 1.0}, 0.5);
    ResourceModule& tank = Tank(*rocket, 1);
    tank.SetRocket(rocket);
    tank.ToggleTransfer();
    ASSERT_EQ(rocket->resources->transfers.size(), 1u);
    EXPECT_EQ(rocket->resources->transfers[0].part, rocket->jointsGroup.parts[1]);
    EXPECT_EQ(rocket->resources->transfers[0].group, tank.parent.Get());
    tank.ToggleTransfer();
    EXPECT_TRUE(rocket->resources->transfers.empty());
}

TEST_F(ResourceModuleTest, ATankWithoutRoomReportsNothingAndMovesNothing) {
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
    EXPECT_EQ(group->resourcePercent.Value(), 0.0);
    group->TakeResource(1.0);
    group->AddResource(1.0);
    EXPECT_EQ(group->ResourceAmount(), 0.0);
    EXPECT_EQ(group->ResourceSpace(), 0.0);
}

TEST_F(ResourceModuleTest, FillsAreKeptWithinEmptyAndFull) {
    struct Case {
        double in, out;
    };
    const Case cases[] = {
        {-3.5e-18, 0.0},    {5e-13, 0.0},      {2e-12, 2e-12},     {0.5, 0.5}, {1.0 - 2e-12, 1.0 - 2e-12},
        {1.0 - 5e-13, 1.0}, {1.0 + 1e-9, 1.0}, {std::nan(""), 0.0}};
    for (const Case& c : cases) EXPECT_EQ(ResourceModule::CleanPercent(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace Tavo
