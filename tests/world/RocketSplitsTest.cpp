// Splitting rockets when parts or joints go, and joining them when they dock.
#include "src/world/JointGroup.h"

#include "src/parts/PartFields.h"
#include "src/parts/PartHolder.h"
#include "src/parts/modules/ControlModule.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/world/RocketManager.h"
#include "src/world/RocketResources.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/Staging.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/FuelNetwork.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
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

// Drops the depth, giving a part's place in the scene. Position() in the tests below is its place
// within the rocket, so a split that shifts the holder changes one and must not change the other.
Vector2 WorldPosition(const Part* part) {
    return part->transform()->position().XY();
}

// Each test gets a fresh scene, a fresh list of rockets and one player controller. In `rockets`,
// index 0 is the rocket first built and later indexes are pieces split off it, in order, while
// `destroyed` lists the rockets reported as ended, with the reason.
class RocketSplitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PartFields::Register();
        controller = engine::SceneObject::Create("Player")->AddComponent<World::PlayerController>();
    }

    // A part at (x, y) of its rocket, with control when asked.
    static Part* MakePart(const std::string& name, Vector2 at, bool control = false) {
        Part* part = StandInRockets::MakePart(name);
        // The position is relative to the rocket, so it can be given before the part belongs to
        // one.
        part->SetPosition(at);
        if (control) part->sceneObject()->AddComponent<ControlModule>()->hasControl.SetValue(true);
        return part;
    }
    // The rocket of the parts joined as listed, its holder moved to (10, 20) and turned by 30 degrees.
    Rocket* MakeRocket(const std::vector<Part*>& parts, const std::vector<std::pair<int, int>>& joints) {
        // Each pair holds two indexes into `parts`: {0, 1} joins parts[0] to parts[1].
        Rocket* rocket = rockets.MakeRocket(parts, joints);
        rocket->transform()->SetPosition({10.0f, 20.0f, 0.0f});
        // With the rocket at the origin and unturned, local and world positions would be equal and
        // a mix-up would pass unseen. Here a part at (2, 0) stands at about (11.73, 21) in the
        // scene.
        rocket->transform()->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
        return rocket;
    }
    void MakePlayer(Rocket* rocket) {
        // The controller's value and the rocket's own flag are two separate records of who the
        // player is, so both are set.
        controller->player.SetValue(rocket);
        rocket->isPlayer.SetValue(true);
    }
    Player* ThePlayer() const { return controller->player.Value().Get(); }

    engine::HeadlessDriver driver;
    StandInRockets rockets;
    World::PlayerController* controller = nullptr;
};

// Destroying the middle of a chain of three leaves two pieces. The one with the first part goes on
// as the same Rocket object, with its name, player and stage; the other becomes a new rocket.
TEST_F(RocketSplitsTest, TheFirstPartsPieceKeepsTheRocketAndNoPartMoves) {
    rockets.withStaging = true;
    Part* first = MakePart("First", {2, 0}, true);
    Part* middle = MakePart("Middle", {2, 1});
    Part* last = MakePart("Last", {2, 2});
    Rocket* rocket = MakeRocket({first, middle, last}, {{0, 1}, {1, 2}});
    rocket->rocketName = "Kestrel";
    // The stage holds a part of each future piece, so the split has to take one out of it and
    // leave the other.
    rocket->staging->InsertStage(std::make_shared<Stage>(1, std::vector<Part*>{first, last}), false, -1);
    MakePlayer(rocket);
    // Read after the rocket was moved and turned, and before the split, which rewrites the part's
    // local position.
    const Vector2 firstAt = WorldPosition(first);
    const Vector2 lastAt = WorldPosition(last);

    JointGroup::DestroyPart(*middle, *rocket, DestructionReason::Overheat);

    // An ASSERT, because the next line indexes the second rocket.
    ASSERT_EQ(rockets.rockets.size(), 2u);
    Rocket* child = rockets.rockets[1];
    EXPECT_EQ(rocket->jointsGroup.parts, std::vector<Part*>{first});
    EXPECT_EQ(child->jointsGroup.parts, std::vector<Part*>{last});
    EXPECT_EQ(rocket->rocketName, "Kestrel");
    EXPECT_EQ(ThePlayer(), rocket);
    ASSERT_EQ(rocket->staging->stages.size(), 1u);
    EXPECT_EQ(rocket->staging->stages[0]->parts, std::vector<Part*>{first});
    EXPECT_EQ(rocket->partHolder->parts, std::vector<Part*>{first});
    // The new root sits at the holder's origin; the rocket moved instead of the part.
    EXPECT_EQ(first->Position(), Vector2(0, 0));
    // The part went from (2, 0) to (0, 0) within the rocket, so the rocket itself must have
    // shifted by the turned (2, 0) for this difference to be zero.
    EXPECT_NEAR((WorldPosition(first) - firstAt).Magnitude(), 0.0f, 1e-4f);
    EXPECT_TRUE(rockets.destroyed.empty());
    (void)lastAt;
}

// The player's rocket keeps A, which has no control, so losing C makes the player leave for one of
// the children. A child with control wins over an earlier one without; if none has control, the
// first child is taken.
TEST_F(RocketSplitsTest, LosingTheControlledPartMovesThePlayerToAPieceWithControl) {
    struct Case {
        const char* name;
        bool secondHasControl;
        int expected;  // index into the rockets made; -1: the player's rocket was destroyed
    };
    // The controlled part C sits in the middle of A, B and D; B and D become children.
    const Case cases[] = {
        {"a child has control: the first such", true, 2},
        {"no child has control: the first child", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A list per case, so that the indexes start again at 0: the rocket with A is 0, B's is 1
        // and D's is 2.
        StandInRockets made;
        Part* a = MakePart("A", {0, 0});
        Part* controlled = MakePart("C", {0, 1}, true);
        Part* b = MakePart("B", {0, 2});
        Part* d = MakePart("D", {1, 1}, c.secondHasControl);
        // C is the hub of three joints, so its loss cuts A, B and D from each other at once.
        Rocket* rocket = made.MakeRocket({a, controlled, b, d}, {{0, 1}, {1, 2}, {1, 3}});
        MakePlayer(rocket);
        JointGroup::DestroyPart(*controlled, *rocket, DestructionReason::Overheat);
        ASSERT_EQ(made.rockets.size(), 3u);
        EXPECT_EQ(ThePlayer(), made.rockets[static_cast<std::size_t>(c.expected)]);
    }
}

// Destroying C of a joined pair leaves one piece, so no child is made and the player has nowhere
// to go: it stays on a rocket without control. Only the loss of the last part ends the rocket.
TEST_F(RocketSplitsTest, WithoutChildrenThePlayerStaysAndTheLastPartEndsTheRocket) {
    Part* controlled = MakePart("C", {0, 0}, true);
    Part* rest = MakePart("Rest", {0, 1});
    Rocket* rocket = MakeRocket({controlled, rest}, {{0, 1}});
    MakePlayer(rocket);
    JointGroup::DestroyPart(*controlled, *rocket, DestructionReason::Overheat);
    EXPECT_EQ(rockets.rockets.size(), 1u);
    EXPECT_EQ(ThePlayer(), rocket);
    EXPECT_FALSE(rocket->hasControl.Value());
    EXPECT_TRUE(rockets.destroyed.empty());

    // A reason unlike the first one, so the check below shows that the report carries the reason
    // of the final loss.
    JointGroup::DestroyPart(*rest, *rocket, DestructionReason::TerrainCollision);
    ASSERT_EQ(rockets.destroyed.size(), 1u) << "the revert menu heard of it";
    EXPECT_EQ(rockets.destroyed[0].rocket, rocket);
    EXPECT_EQ(rockets.destroyed[0].reason, DestructionReason::TerrainCollision);
    EXPECT_FALSE(rocket->sceneObject()->activeSelf());
    // The rocket is inactive at once but its object lasts until the frame is stepped; the
    // reference then reads as empty, where a raw pointer would dangle.
    engine::Ref<Rocket> gone = rocket;
    driver.Step();
    EXPECT_FALSE(gone);
}

TEST_F(RocketSplitsTest, ASplitKeepingControlOrABrokenJointLeavesThePlayer) {
    Part* controlled = MakePart("C", {0, 0}, true);
    Part* middle = MakePart("M", {0, 1});
    Part* end = MakePart("E", {0, 2});
    Rocket* rocket = MakeRocket({controlled, middle, end}, {{0, 1}, {1, 2}});
    MakePlayer(rocket);
    // E hangs at the end of the chain, so C and M stay joined and no new rocket appears.
    JointGroup::DestroyPart(*end, *rocket, DestructionReason::Overheat);
    EXPECT_EQ(ThePlayer(), rocket);

    bool split = false;
    Rocket* firstChild = nullptr;
    // With E gone, the C to M joint is the only one left. Breaking it makes M a rocket of its own,
    // while C keeps both the control and the player.
    JointGroup::DestroyJoint(rocket->jointsGroup.joints.front(), *rocket, split, firstChild);
    EXPECT_TRUE(split);
    ASSERT_EQ(rockets.rockets.size(), 2u);
    EXPECT_EQ(firstChild, rockets.rockets[1]);
    EXPECT_EQ(firstChild->jointsGroup.parts, std::vector<Part*>{middle});
    EXPECT_EQ(ThePlayer(), rocket);

    // A joint whose loss leaves the rocket whole splits nothing.
    Part* x = MakePart("X", {0, 0});
    Part* y = MakePart("Y", {0, 1});
    // Two joints link the same two parts, so breaking either still leaves a way from X to Y.
    Rocket* loop = MakeRocket({x, y}, {{0, 1}, {1, 0}});
    // `split` and `firstChild` still hold true and a rocket from the call above, so the checks
    // also show that both are written when nothing splits.
    JointGroup::DestroyJoint(loop->jointsGroup.joints.front(), *loop, split, firstChild);
    EXPECT_FALSE(split);
    EXPECT_EQ(firstChild, nullptr);
}

// The merged velocity is the mass-weighted mean of both bodies. B is at rest, so it is 10 * 10 /
// (10 + 30) = 2.5, and the spin is weighted by mass in the same way: 8 * 10 / 40 = 2.
TEST_F(RocketSplitsTest, AMergedRocketKeepsTheMomentumAndTakesANameOnlyWhenUnnamed) {
    struct Case {
        const char* name;
        std::string nameA, nameB, expected;
    };
    const Case cases[] = {
        {"unnamed with named", "", "Probe", "Probe"},
        {"named with named", "Station", "Probe", "Station"},
        {"named with unnamed", "Station", "", "Station"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Part* pa = MakePart("A", {0, 0});
        // Both parts start at (0, 0), so B's later place at (0, 1) can only come from the anchor
        // passed to the merge.
        Part* pb = MakePart("B", {0, 0});
        Rocket* a = MakeRocket({pa}, {});
        Rocket* b = MakeRocket({pb}, {});
        a->rocketName = c.nameA;
        b->rocketName = c.nameB;
        auto* bodyA = a->sceneObject()->AddComponent<engine::RigidBody>();
        auto* bodyB = b->sceneObject()->AddComponent<engine::RigidBody>();
        a->rb2d = bodyA;
        b->rb2d = bodyB;
        bodyA->SetMass(10.0f);
        bodyA->SetVelocity({10.0f, 0.0f});
        bodyA->SetAngularVelocity(8.0f);
        bodyB->SetMass(30.0f);
        // Taken before the merge, since the check wants the branches the two rockets had going in.
        const std::pair<int, int> joined{a->stats->branch, b->stats->branch};
        RocketManager::MergeRockets(*a, *pa, *b, *pb, {0.0f, 1.0f});
        EXPECT_EQ(StandInRockets::ParentsOf(*a), joined) << "a goes on from both histories";
        EXPECT_EQ(a->rocketName, c.expected);
        EXPECT_NEAR(bodyA->velocity().x, 2.5f, 1e-5f);
        EXPECT_NEAR(bodyA->velocity().y, 0.0f, 1e-5f);
        EXPECT_NEAR(bodyA->angularVelocity(), 2.0f, 1e-5f);
        EXPECT_EQ(a->jointsGroup.parts, (std::vector<Part*>{pa, pb}));
        ASSERT_EQ(a->jointsGroup.joints.size(), 1u);
        EXPECT_EQ(a->jointsGroup.joints[0]->a, pa);
        EXPECT_EQ(pb->Position(), Vector2(0, 1)) << "laid out from the new joint";
        EXPECT_EQ(pb->transform()->parent(), a->partHolder->transform());
        EXPECT_FALSE(b->sceneObject()->activeSelf());
    }
}

// Both parts belong to one rocket, and a merge would list them twice and then remove the rocket
// that had just taken them in.
TEST_F(RocketSplitsTest, MergingTheSameRocketDoesNothing) {
    Part* p0 = MakePart("P0", {0, 0});
    Part* p1 = MakePart("P1", {0, 1});
    Rocket* rocket = MakeRocket({p0, p1}, {{0, 1}});
    const int branch = rocket->stats->branch;
    RocketManager::MergeRockets(*rocket, *p0, *rocket, *p1, {0, 0});
    EXPECT_EQ(rocket->jointsGroup.parts, (std::vector<Part*>{p0, p1}));
    EXPECT_EQ(rocket->jointsGroup.joints.size(), 1u);
    EXPECT_TRUE(rocket->sceneObject()->activeSelf());
    EXPECT_EQ(rocket->stats->branch, branch) << "no merge in the history";
}

// The player flies B, the rocket that is absorbed, so the player must end on A.
TEST_F(RocketSplitsTest, MergingThePlayersRocketAwayHandsThePlayerOver) {
    rockets.withStaging = true;
    Part* pa = MakePart("A", {0, 0});
    Part* pb = MakePart("B", {0, 0});
    Rocket* a = MakeRocket({pa}, {});
    Rocket* b = MakeRocket({pb}, {});
    a->staging->InsertStage(std::make_shared<Stage>(1, std::vector<Part*>{pa}), false, -1);
    const auto stageOfB = std::make_shared<Stage>(2, std::vector<Part*>{pb});
    b->staging->InsertStage(stageOfB, false, -1);
    MakePlayer(b);
    const std::pair<int, int> joined{a->stats->branch, b->stats->branch};
    RocketManager::MergeRockets(*a, *pa, *b, *pb, {0.0f, 1.0f});
    EXPECT_EQ(ThePlayer(), a);
    ASSERT_EQ(a->staging->stages.size(), 2u);
    // The same Stage object is moved over, not a copy, and it comes after A's own stage.
    EXPECT_EQ(a->staging->stages[1], stageOfB);
    // Gone on purpose: the revert menu, if told at all, hears that it was intended and offers nothing.
    EXPECT_FALSE(b->sceneObject()->activeSelf());
    for (const StandInRockets::DestroyedRocket& gone : rockets.destroyed) {
        EXPECT_EQ(gone.rocket, b);
        EXPECT_EQ(gone.reason, DestructionReason::Intentional);
    }
    EXPECT_EQ(StandInRockets::ParentsOf(*a), joined);
}

// Reads every group and transfer every frame, as the resource displays do: under AddressSanitizer a stale
// pointer fails at once.
class GroupsReader : public engine::Behaviour {
public:
    // References that turn empty when their rocket is destroyed, so a merged-away rocket is
    // skipped. The groups reached through them are raw pointers and have no such check.
    std::vector<engine::Ref<RocketResources>> watched;
    double total = 0.0;
    int frames = 0;

protected:
    void Update() override {
        ++frames;
        for (const engine::Ref<RocketResources>& resources : watched) {
            if (!resources) continue;
            for (ResourceModule* group : resources->localGroups) {
                total += group->ResourceAmount();
                for (ResourceModule* tank : group->children) total += tank->ResourceAmount();
            }
            for (ResourceModule* group : resources->globalGroups) total += group->ResourceAmount();
            for (const RocketResources::Transfer& transfer : resources->transfers) {
                total += static_cast<double>(transfer.part->Position().y);
                if (transfer.group) total += transfer.group->ResourceAmount();
            }
        }
    }
};

// The order of the picks sets the direction of flow: fuel leaves the part picked first for the one
// picked second. The test drops one transfer by a split, picks that part again after docking, and
// so sees the flow reversed.
TEST_F(RocketSplitsTest, TransfersAndGroupsFollowASplitAndAMerge) {
    const std::shared_ptr<ResourceType> fuel = FuelNetwork::MakeResource(1.0, 10.0);
    Part* target = FuelNetwork::MakeTank("Target", fuel, 10, 0.5, {0, 0});
    Part* decoupler = MakePart("Decoupler", {0, 1});
    Part* source = FuelNetwork::MakeTank("Source", fuel, 10, 0.5, {0, 2});
    Rocket* rocket = MakeRocket({target, decoupler, source}, {{0, 1}, {1, 2}});
    // The groups must exist before the transfers, which are given each tank's parent group.
    FuelNetwork::SetupResourceGroups(*rocket);
    RocketResources& resources = *rocket->resources;
    auto* reader = engine::SceneObject::Create("Reader")->AddComponent<GroupsReader>();
    reader->watched.push_back(&resources);
    resources.ToggleTransfer(source, FuelNetwork::TankOf(*source).parent.Get());
    resources.ToggleTransfer(target, FuelNetwork::TankOf(*target).parent.Get());
    driver.Step();

    // The source goes with the child: its transfer is dropped, the other stays alone and nothing moves.
    bool split = false;
    Rocket* child = nullptr;
    // Joint 1 links the decoupler to the source, so the child consists of the source alone.
    JointGroup::DestroyJoint(rocket->jointsGroup.joints[1], *rocket, split, child);
    ASSERT_TRUE(split);
    ASSERT_EQ(resources.transfers.size(), 1u);
    EXPECT_EQ(resources.transfers[0].part, target);
    EXPECT_EQ(resources.transfers[0].group, FuelNetwork::TankOf(*target).parent.Get());
    ASSERT_EQ(resources.localGroups.size(), 1u);
    EXPECT_EQ(resources.localGroups[0]->children,
              std::vector<ResourceModule*>{&FuelNetwork::TankOf(*target)});
    const double before = FuelNetwork::TankOf(*target).ResourceAmount();
    driver.StepFrames(3);
    EXPECT_DOUBLE_EQ(FuelNetwork::TankOf(*target).ResourceAmount(), before);

    // Docking the piece back: its tank joins the rocket's groups, the old group objects go at frame end.
    FuelNetwork::SetupResourceGroups(*child);
    // The child's resources are watched as well, so the reader would touch any group that the
    // merge left behind in them.
    reader->watched.push_back(child->resources.Get());
    RocketManager::MergeRockets(*rocket, *decoupler, *child, *source, {0.0f, 1.0f});
    // The decoupler keeps the two tanks in separate local groups, which the one global group then
    // holds as its children.
    ASSERT_EQ(resources.localGroups.size(), 2u);
    EXPECT_EQ(FuelNetwork::TankOf(*source).parent.Get(), resources.localGroups[1]);
    ASSERT_EQ(resources.globalGroups.size(), 1u);
    EXPECT_EQ(resources.globalGroups[0]->children, resources.localGroups);
    resources.ToggleTransfer(source, FuelNetwork::TankOf(*source).parent.Get());
    driver.StepFrames(5);
    // 1 + 3 + 5 = 9 frames were stepped, so the reader has run in each of them, the frames after
    // the split and the merge included.
    EXPECT_GT(reader->frames, 8);
    EXPECT_LT(FuelNetwork::TankOf(*target).ResourceAmount(), before)
        << "the target picked first is the source now";
}

}  // namespace
}  // namespace Tavo
