/*
 * Tests how a rocket's tanks are grouped and how resource moves between two picked groups. The
 * parameterized test checks the pick list alone, with bare addresses as groups. The others mostly
 * build a rocket as a chain of parts, group its tanks and read the resulting tree, in which tanks
 * hang under local groups and local groups under global ones. A pick names a group, so the
 * grouping has to come first. The later tests step the driver to let transfers run, or regroup by
 * hand and check what becomes of the old groups and picks.
 */
#include "src/world/RocketResources.h"

#include "src/parts/PartFields.h"
#include "src/parts/PartHolder.h"
#include "src/parts/modules/ResourceModule.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/FuelNetwork.h"
#include "tests/world/PartIdentities.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

// Picks of the tank groups 0 to 3, each group picked through its own part.
struct TransferCase {
    // Becomes the suffix of the test's name, so GoogleTest needs it to be unique and free of
    // spaces.
    const char* name;
    std::vector<int> picks;
    std::vector<int> expected;  // the transfers' groups, oldest first
};

// Works on the pick list without a rocket or real tanks: a group counts here only by its address.
class ToggleTransferTest : public ::testing::TestWithParam<TransferCase> {
protected:
    // Gives the address of the i-th slot of raw storage as a group. No ResourceModule is ever
    // built there, so the pointer may be compared and stored but not read through. Slots are
    // distinct, so two indices never give the same group.
    ResourceModule* Group(int i) {
        return reinterpret_cast<ResourceModule*>(&groups[static_cast<std::size_t>(i)]);
    }

    engine::HeadlessDriver driver;
    testing::PartIdentities<4> parts;
    std::array<std::max_align_t, 4> groups{};
};

TEST_P(ToggleTransferTest, KeepsTheTwoLatestPicks) {
    // The component sits alone on its object, since picking needs neither a rocket nor a grouping.
    auto* resources = engine::SceneObject::Create("Resources")->AddComponent<RocketResources>();
    for (int pick : GetParam().picks)
        resources->ToggleTransfer(parts[static_cast<std::size_t>(pick)], Group(pick));

    // Translates the stored pointers back to indices, in list order. A transfer whose group
    // matches no slot adds nothing, so it shows up as a list that is too short.
    std::vector<int> groupsLeft;
    for (const RocketResources::Transfer& transfer : resources->transfers) {
        for (int i = 0; i < 4; ++i) {
            if (transfer.group != Group(i)) continue;
            groupsLeft.push_back(i);
            // The part must be the one picked together with this group, which catches a list that
            // keeps its groups but mixes up their parts.
            EXPECT_EQ(transfer.part, parts[static_cast<std::size_t>(i)]);
        }
    }
    EXPECT_EQ(groupsLeft, GetParam().expected);
}

// Picking a listed group removes it, and a third group pushes out the oldest. Picks 0, 1, 0, 0 go
// through {0}, {0, 1}, {1} and end as {1, 0}; picks 0, 1, 2, 0 go through {0, 1} and {1, 2} and
// end as {2, 0}.
INSTANTIATE_TEST_SUITE_P(Picks, ToggleTransferTest,
                         ::testing::Values(TransferCase{"One", {0}, {0}}, TransferCase{"Two", {0, 1}, {0, 1}},
                                           TransferCase{"ThirdDropsTheOldest", {0, 1, 2}, {1, 2}},
                                           TransferCase{"SameGroupTwiceRemovesIt", {0, 0}, {}},
                                           TransferCase{"RemovingTheFirstKeepsTheSecond", {0, 1, 0}, {1}},
                                           TransferCase{
                                               "RemovedThenPickedAgainComesLast", {0, 1, 0, 0}, {1, 0}},
                                           TransferCase{"ThirdThenTheDroppedOne", {0, 1, 2, 0}, {2, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

using testing::FuelNetwork;
using testing::StandInRockets;

class RocketResourcesTest : public ::testing::Test {
protected:
    // GoogleTest calls this after the fixture's members are constructed, so the two resources
    // below already exist when the fields are registered.
    void SetUp() override { PartFields::Register(); }

    // A tank of `type` at height `y`: 10 units, filled to `percent`.
    Part* Tank(const std::shared_ptr<ResourceType>& type, float y, double percent = 0.5,
               double capacity = 10) {
        return FuelNetwork::MakeTank("Tank " + std::to_string(y), type, capacity, percent, {0, y});
    }
    // The rocket of `parts` joined one after the other, grouped.
    Rocket* Stack(const std::vector<Part*>& parts) {
        // Three parts give the joints 0-1 and 1-2; a single part gives none.
        std::vector<std::pair<int, int>> joints;
        for (int i = 1; i < static_cast<int>(parts.size()); ++i) joints.push_back({i - 1, i});
        Rocket* rocket = rockets.MakeRocket(parts, joints);
        // Grouping needs the finished rocket with its joints. Without this call the tests would
        // find no groups to read or pick.
        FuelNetwork::SetupResourceGroups(*rocket);
        return rocket;
    }
    // The parent of a tank is its local group, not the global one. The result is valid only until
    // the next regrouping, so tests ask again afterwards.
    static ResourceModule* GroupOf(Part* part) { return FuelNetwork::TankOf(*part).parent.Get(); }

    // Declared first, so it is constructed before the rockets and resources and destroyed after
    // them.
    engine::HeadlessDriver driver;
    StandInRockets rockets;
    // Both resources are made with the same numbers, so only their identity tells fuel from
    // oxidizer.
    std::shared_ptr<ResourceType> fuel = FuelNetwork::MakeResource(1.0, 10.0);
    std::shared_ptr<ResourceType> oxidizer = FuelNetwork::MakeResource(1.0, 10.0);
};

TEST_F(RocketResourcesTest, TanksGroupOnlyThroughTanksOfTheirResource) {
    // Through a decoupler: two local groups of one resource.
    {
        Part* top = Tank(fuel, 0);
        Part* bottom = Tank(fuel, 2);
        Rocket* rocket = Stack({top, StandInRockets::MakePart("Decoupler"), bottom});
        const RocketResources& resources = *rocket->resources;
        // The decoupler holds no tank, so the walk along the joints stops there and each side
        // forms its own local group. The global group then gathers both, as they hold the same
        // resource.
        ASSERT_EQ(resources.localGroups.size(), 2u);
        ASSERT_EQ(resources.globalGroups.size(), 1u);
        EXPECT_EQ(resources.localGroups[0]->children,
                  std::vector<ResourceModule*>{&FuelNetwork::TankOf(*top)});
        EXPECT_EQ(resources.localGroups[1]->children,
                  std::vector<ResourceModule*>{&FuelNetwork::TankOf(*bottom)});
        // A global group has local groups as children, not tanks, and in the same order as the
        // local list.
        EXPECT_EQ(resources.globalGroups[0]->children, resources.localGroups);
        EXPECT_EQ(GroupOf(top), resources.localGroups[0]);
        EXPECT_EQ(resources.localGroups[0]->parent.Get(), resources.globalGroups[0]);
    }
    // A tank part holding fuel and then oxidizer counts as fuel only: the oxidizer tank beside it stays
    // alone, and its second module in no group.
    {
        Part* both = Tank(fuel, 0);
        // The second module sits on a child object of the tank part, so one part carries two
        // resources.
        engine::SceneObject* second = engine::SceneObject::Create("Second", both->transform());
        ResourceModule* extra = second->AddComponent<ResourceModule>();
        extra->resourceType = oxidizer;
        extra->wetMass.SetValue(4.0);
        extra->Initialize();
        Part* ox = Tank(oxidizer, 1);
        Rocket* rocket = Stack({both, ox});
        const RocketResources& resources = *rocket->resources;
        ASSERT_EQ(resources.localGroups.size(), 2u);
        EXPECT_EQ(resources.localGroups[0]->children,
                  std::vector<ResourceModule*>{&FuelNetwork::TankOf(*both)});
        EXPECT_EQ(resources.localGroups[1]->children,
                  std::vector<ResourceModule*>{&FuelNetwork::TankOf(*ox)});
        // The extra module holds oxidizer and its part is joined to the oxidizer tank, yet it must
        // not be pulled into that tank's group.
        EXPECT_FALSE(extra->parent);
        EXPECT_EQ(resources.globalGroups.size(), 2u);
    }
    // An oxidizer tank between two fuel tanks ends the fuel walk; the joined fuel tanks behind the first
    // one group with it.
    {
        Part* a = Tank(fuel, 0);
        Part* b = Tank(fuel, 1);
        Part* ox = Tank(oxidizer, 2);
        Part* c = Tank(fuel, 3);
        Rocket* rocket = Stack({a, b, ox, c});
        const RocketResources& resources = *rocket->resources;
        // The walk from a reaches b and stops at ox, so c starts a group of its own although it
        // holds fuel too. That gives {a, b}, {ox} and {c}.
        ASSERT_EQ(resources.localGroups.size(), 3u);
        EXPECT_EQ(resources.localGroups[0]->children,
                  (std::vector<ResourceModule*>{&FuelNetwork::TankOf(*a), &FuelNetwork::TankOf(*b)}));
        EXPECT_EQ(resources.localGroups[1]->children,
                  std::vector<ResourceModule*>{&FuelNetwork::TankOf(*ox)});
        EXPECT_EQ(resources.localGroups[2]->children, std::vector<ResourceModule*>{&FuelNetwork::TankOf(*c)});
        ASSERT_EQ(resources.globalGroups.size(), 2u);
        EXPECT_EQ(resources.globalGroups[0]->resourceType, fuel);
        // The fuel group collects local groups 0 and 2 across the oxidizer tank, which stands
        // alone as local group 1.
        EXPECT_EQ(resources.globalGroups[0]->children,
                  (std::vector<ResourceModule*>{resources.localGroups[0], resources.localGroups[2]}));
        EXPECT_EQ(resources.globalGroups[1]->children,
                  std::vector<ResourceModule*>{resources.localGroups[1]});
    }
}

TEST_F(RocketResourcesTest, GroupWalkFollowsJointsNotPartOrder) {
    // Parts listed 0 2 1 with joints 0-1, 1-2: one group, in walk order (0, then 1 found from 0, then 2).
    Part* p0 = Tank(fuel, 0);
    Part* p1 = Tank(fuel, 1);
    Part* p2 = Tank(fuel, 2);
    // The joint group is built directly because Stack joins neighbours in the list, which would
    // tie the part order to the joints.
    JointGroup group({std::make_shared<PartJoint>(p0, p1, engine::Vector2(0, 1)),
                      std::make_shared<PartJoint>(p1, p2, engine::Vector2(0, 1))},
                     {p0, p2, p1});
    const auto groups = group.GetResourceGroups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0], (std::vector<ResourceModule*>{&FuelNetwork::TankOf(*p0), &FuelNetwork::TankOf(*p1),
                                                       &FuelNetwork::TankOf(*p2)}));
}

TEST_F(RocketResourcesTest, RegroupingReplacesTheGroupsAndFires) {
    Part* a = Tank(fuel, 0);
    Rocket* rocket = Stack({a, Tank(fuel, 1)});
    RocketResources& resources = *rocket->resources;
    int fired = 0;
    // Subscribed after Stack has already grouped once, so the count covers only the explicit call
    // below.
    resources.onGroupsSetup += engine::Handler<>::Keyed(engine::HandlerKey(&fired, 0), [&fired] { ++fired; });
    // A Ref turns false once its object is destroyed, which lets the test watch the old group's
    // end without touching freed memory.
    engine::Ref<ResourceModule> old = resources.localGroups[0];
    resources.SetupResourceGroups(*rocket);
    EXPECT_EQ(fired, 1);
    ASSERT_EQ(resources.localGroups.size(), 1u);
    // The old group is still alive here, so the new one cannot have reused its address and the
    // comparison is meaningful.
    EXPECT_NE(resources.localGroups[0], old.Get());
    EXPECT_EQ(GroupOf(a), resources.localGroups[0]);
    // The old group lasts to the end of the frame, for whoever still walks it.
    EXPECT_TRUE(old);
    // Finishing the frame destroys the old group, while the new tree still counts two tanks of 5
    // units each.
    driver.Step();
    EXPECT_FALSE(old);
    EXPECT_DOUBLE_EQ(resources.globalGroups[0]->ResourceAmount(), 10.0);
}

TEST_F(RocketResourcesTest, RocketWithoutTanksHasNoGroupsAndStillFires) {
    Rocket* rocket = Stack({StandInRockets::MakePart("Capsule")});
    RocketResources& resources = *rocket->resources;
    int fired = 0;
    resources.onGroupsSetup += engine::Handler<>::Keyed(engine::HandlerKey(&fired, 0), [&fired] { ++fired; });
    // Listeners must hear of a regrouping even when it yields nothing, or they would keep showing
    // earlier groups.
    resources.SetupResourceGroups(*rocket);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(resources.localGroups.empty());
    EXPECT_TRUE(resources.globalGroups.empty());
    EXPECT_TRUE(resources.boosters.empty());
}

TEST_F(RocketResourcesTest, OneStepMovesAtMostTheRateAndSlightlyOverTheSmallerLimit) {
    struct Case {
        const char* name;
        double sourcePercent, targetPercent, seconds, expected;
    };
    // 10-unit tanks, 10 units/s.
    const Case cases[] = {
        {"rate limits", 0.5, 0.8, 0.02, 0.2 * 1.000001},
        {"source limits", 0.01, 0.0, 0.02, 0.1 * 1.000001},
        {"target space limits", 1.0, 0.99, 0.02, 0.1 * 1.000001},
        {"source empty", 0.0, 0.0, 0.02, 0.0},
        {"target full", 1.0, 1.0, 0.02, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Part* source = Tank(fuel, 0, c.sourcePercent);
        Part* target = Tank(fuel, 2, c.targetPercent);
        Rocket* rocket = Stack({source, StandInRockets::MakePart("Decoupler"), target});
        // The surplus over 0.2 is 2e-7, far above the tolerance, so leaving out the factor would
        // fail the test.
        EXPECT_NEAR(RocketResources::TransferAmount(*GroupOf(source), *GroupOf(target), c.seconds),
                    c.expected, 1e-15);
        EXPECT_EQ(rocket->resources->localGroups.size(), 2u);
    }
    // One group into itself moves nothing.
    Part* tank = Tank(fuel, 0);
    // The rocket itself is not needed, but grouping gives the tank the parent that GroupOf reads.
    Stack({tank});
    EXPECT_EQ(RocketResources::TransferAmount(*GroupOf(tank), *GroupOf(tank), 0.02), 0.0);
}

TEST_F(RocketResourcesTest, APhysicsStepMovesFromTheFirstPickIntoTheSecond) {
    // 5 units into 2 units of space at 10 units/s.
    Part* source = Tank(fuel, 0, 0.5);
    Part* target = Tank(fuel, 2, 0.8);
    Rocket* rocket = Stack({source, StandInRockets::MakePart("Decoupler"), target});
    RocketResources& resources = *rocket->resources;
    // The order of picks sets the direction: the first is drained and the second is filled.
    resources.ToggleTransfer(source, GroupOf(source));
    resources.ToggleTransfer(target, GroupOf(target));
    driver.Step(0.02f);
    // Read from the engine rather than written as 0.02, because the step is a float and the
    // tolerance of 1e-12 would notice the rounding.
    const double step = engine::Time::fixedDeltaTime();
    EXPECT_NEAR(5.0 - FuelNetwork::TankOf(*source).ResourceAmount(), 10.0 * step * 1.000001, 1e-12);
    EXPECT_NEAR(FuelNetwork::TankOf(*target).ResourceAmount() - 8.0, 10.0 * step * 1.000001, 1e-12);
    // Pins the step length itself, since the two checks above would pass with any step.
    EXPECT_NEAR(10.0 * step * 1.000001, 0.2000002, 1e-7);
    // Until the target is full: then nothing moves.
    driver.StepFrames(120);
    // Two units at about 0.2 per physics step take ten steps; the tenth is cut to the space left.
    EXPECT_DOUBLE_EQ(FuelNetwork::TankOf(*target).resourcePercent.Value(), 1.0);
    // The last step takes a little over the space left from the source: that much is lost.
    EXPECT_NEAR(FuelNetwork::TankOf(*source).ResourceAmount(), 3.0, 1e-6);
}

TEST_F(RocketResourcesTest, NothingMovesWithoutTwoPicksOfOneResourceInTwoGroups) {
    struct Case {
        const char* name;
        // sameGroup matters only together with pickTarget, as the second pick is made inside that
        // branch.
        bool oxidizerTarget, pickTarget, sameGroup;
    };
    const Case cases[] = {
        {"two resources", true, true, false},
        {"one pick", false, false, false},
        {"both picks one group", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Part* source = Tank(fuel, 0, 0.5);
        Part* other = Tank(fuel, 1, 0.5);
        Part* target = Tank(c.oxidizerTarget ? oxidizer : fuel, 3, 0.5);
        // source and other are joined and share a group; the decoupler keeps target apart from
        // them.
        Rocket* rocket = Stack({source, other, StandInRockets::MakePart("Decoupler"), target});
        RocketResources& resources = *rocket->resources;
        resources.ToggleTransfer(source, GroupOf(source));
        // The one-group case writes to the list directly, because toggling a group that is already
        // picked would remove it.
        if (c.pickTarget) {
            // Docking can join two picked tanks into one group: the stale second pick then names it too.
            if (c.sameGroup)
                resources.transfers.push_back({other, GroupOf(other)});
            else
                resources.ToggleTransfer(target, GroupOf(target));
        }
        driver.StepFrames(3);
        // Each tank starts with half of 10 units, so any movement in either direction changes one
        // of these three amounts.
        EXPECT_DOUBLE_EQ(FuelNetwork::TankOf(*source).ResourceAmount(), 5.0);
        EXPECT_DOUBLE_EQ(FuelNetwork::TankOf(*other).ResourceAmount(), 5.0);
        EXPECT_DOUBLE_EQ(FuelNetwork::TankOf(*target).ResourceAmount(), 5.0);
    }
}

TEST_F(RocketResourcesTest, TransfersFollowTheirPartsIntoNewGroupsOrAreDropped) {
    Part* a = Tank(fuel, 0);
    Part* b = Tank(fuel, 2);
    Rocket* rocket = Stack({a, StandInRockets::MakePart("Decoupler"), b});
    RocketResources& resources = *rocket->resources;
    resources.ToggleTransfer(a, GroupOf(a));
    resources.ToggleTransfer(b, GroupOf(b));
    // Regrouping comes first: it replaces the groups, leaving both picks with old ones.
    // RemoveInvalidTransfers then looks up each part's present group.
    resources.SetupResourceGroups(*rocket);
    resources.RemoveInvalidTransfers(*rocket->partHolder);
    ASSERT_EQ(resources.transfers.size(), 2u);
    // Both parts are still held, so both picks survive in their old order, now naming the new
    // groups.
    EXPECT_EQ(resources.transfers[0].group, resources.localGroups[0]);
    EXPECT_EQ(resources.transfers[1].group, resources.localGroups[1]);
    // The holder lets go of the first picked tank: its transfer goes, the other stays alone.
    std::vector<Part*> kept = rocket->partHolder->parts;
    // Works on a copy and hands it back through SetParts, so the holder learns of the change. No
    // regrouping follows, so the missing part alone decides which pick goes.
    std::erase(kept, a);
    rocket->partHolder->SetParts(kept);
    resources.RemoveInvalidTransfers(*rocket->partHolder);
    ASSERT_EQ(resources.transfers.size(), 1u);
    EXPECT_EQ(resources.transfers[0].part, b);
}

}  // namespace
}  // namespace Tavo
