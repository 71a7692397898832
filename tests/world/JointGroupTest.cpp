#include "src/world/JointGroup.h"

#include "src/parts/OrientationModule.h"
#include "src/parts/PartFields.h"
#include "src/parts/modules/SplitModule.h"
#include "tests/parts/StandInRockets.h"
#include "tests/world/PartIdentities.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using Joint = JointGroup::Joint;

class JointGroupTest : public ::testing::Test {
protected:
    Joint Join(int a, int b) {
        return std::make_shared<PartJoint>(parts[a], parts[b], engine::Vector2(1, 0));
    }
    std::vector<Part*> Parts(std::initializer_list<int> indexes) {
        std::vector<Part*> list;
        for (int i : indexes) list.push_back(parts[i]);
        return list;
    }

    testing::PartIdentities<6> parts;
};

TEST_F(JointGroupTest, JointsAreListedUnderBothEndsInAddOrder) {
    const Joint j01 = Join(0, 1);
    const Joint j12 = Join(1, 2);
    JointGroup group({j01}, Parts({0, 1, 2}));
    group.AddJoint(j12);
    EXPECT_EQ(group.joints, (std::vector<Joint>{j01, j12}));
    EXPECT_EQ(group.GetJoints(parts[0]), (std::vector<Joint>{j01}));
    EXPECT_EQ(group.GetJoints(parts[1]), (std::vector<Joint>{j01, j12}));
    EXPECT_EQ(group.GetJoints(parts[2]), (std::vector<Joint>{j12}));
    EXPECT_TRUE(group.GetJoints(parts[5]).empty());
}

TEST_F(JointGroupTest, RemovingAJointTakesItFromBothEnds) {
    JointGroup group({Join(0, 1), Join(1, 2)}, Parts({0, 1, 2}));
    const Joint j12 = group.joints[1];
    // Passed as an element of the list it is removed from.
    group.RemoveJoint(group.joints[0]);
    EXPECT_EQ(group.joints, (std::vector<Joint>{j12}));
    EXPECT_TRUE(group.GetJoints(parts[0]).empty());
    EXPECT_EQ(group.GetJoints(parts[1]), (std::vector<Joint>{j12}));
    EXPECT_EQ(group.parts, Parts({0, 1, 2}));
}

TEST_F(JointGroupTest, RemovingAPartTakesItsJointsFromItsNeighbours) {
    const Joint j02 = Join(0, 2);
    JointGroup group({Join(0, 1), Join(1, 2), j02}, Parts({0, 1, 2}));
    group.RemovePart(parts[1]);
    EXPECT_EQ(group.parts, Parts({0, 2}));
    EXPECT_EQ(group.joints, (std::vector<Joint>{j02}));
    EXPECT_EQ(group.GetJoints(parts[0]), (std::vector<Joint>{j02}));
    EXPECT_EQ(group.GetJoints(parts[2]), (std::vector<Joint>{j02}));
    EXPECT_FALSE(group.dictionary.contains(parts[1]));
}

TEST_F(JointGroupTest, JointsHandedOutAreACopy) {
    JointGroup group({Join(0, 1), Join(0, 2)}, Parts({0, 1, 2}));
    // Walking a part's joints while removing them is what a fairing split does.
    for (const Joint& joint : group.GetJoints(parts[0])) group.RemoveJoint(joint);
    EXPECT_TRUE(group.joints.empty());
}

TEST_F(JointGroupTest, SplitKeepsFirstPartOrderAndPopOrder) {
    // Clusters {0, 2, 4} and {1, 3, 5}; joints made in an order unlike either.
    const Joint j35 = Join(3, 5);
    const Joint j02 = Join(0, 2);
    const Joint j13 = Join(1, 3);
    const Joint j40 = Join(4, 0);
    const JointGroup group({j35, j02, j13, j40}, Parts({0, 1, 2, 3, 4, 5}));

    const std::vector<JointGroup> groups = group.SplitIntoGroups();
    ASSERT_EQ(groups.size(), 2u);
    // Part 0 pushes 2 then 4, so 4 is taken first.
    EXPECT_EQ(groups[0].parts, Parts({0, 4, 2}));
    EXPECT_EQ(groups[0].joints, (std::vector<Joint>{j02, j40}));
    EXPECT_EQ(groups[1].parts, Parts({1, 3, 5}));
    EXPECT_EQ(groups[1].joints, (std::vector<Joint>{j13, j35}));
    // Each piece lists its joints afresh, in its own joint order.
    EXPECT_EQ(groups[1].GetJoints(parts[3]), (std::vector<Joint>{j13, j35}));
    EXPECT_TRUE(groups[0].GetJoints(parts[1]).empty());
}

TEST_F(JointGroupTest, SplitRootIsTheEarliestPartEvenWhenOnlyReachedLater) {
    // 2 is listed first; 0 hangs off 1, which hangs off 2.
    const JointGroup group({Join(0, 1), Join(1, 2)}, Parts({2, 0, 1}));
    const std::vector<JointGroup> groups = group.SplitIntoGroups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].parts, Parts({2, 1, 0}));
}

TEST_F(JointGroupTest, SplitWithoutJointsGivesOnePiecePerPart) {
    const JointGroup group({}, Parts({3, 1, 4}));
    const std::vector<JointGroup> groups = group.SplitIntoGroups();
    ASSERT_EQ(groups.size(), 3u);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].parts, std::vector<Part*>{group.parts[i]});
        EXPECT_TRUE(groups[i].joints.empty());
    }
    EXPECT_TRUE(JointGroup().SplitIntoGroups().empty());
}

// Fairing halves H0 to H5, a part N that is no fairing and a split part S that is no fairing either:
// H0 holds H1, N and H4; H1 holds H2 and S; H4 holds H5; N holds H3.
TEST(JointGroupSplitModules, FairingPiecesAreCollectedDepthFirstThroughFairingPiecesOnly) {
    PartFields::Register();
    engine::HeadlessDriver driver;
    std::vector<Part*> parts;
    std::vector<SplitModule*> modules;
    for (const char* name : {"H0", "H1", "H2", "H3", "H4", "H5", "N", "S"}) {
        Part* part = testing::StandInRockets::MakePart(name);
        parts.push_back(part);
        if (std::string(name) == "N") {
            modules.push_back(nullptr);
            continue;
        }
        modules.push_back(part->sceneObject()->AddComponent<SplitModule>());
        modules.back()->fairing = std::string(name) != "S";
    }
    auto join = [&](int a, int b) {
        return std::make_shared<PartJoint>(parts[a], parts[b], engine::Vector2());
    };
    const JointGroup group(
        {join(0, 1), join(0, 6), join(0, 4), join(1, 2), join(1, 7), join(4, 5), join(6, 3)}, parts);
    EXPECT_EQ(group.CollectSplitModules(parts[0], modules[0]),
              (std::vector<SplitModule*>{modules[0], modules[1], modules[4], modules[5], modules[2]}))
        << "H3 lies behind N, S is no fairing";
    EXPECT_EQ(group.CollectSplitModules(parts[3], modules[3]), std::vector<SplitModule*>{modules[3]});
}

// Parts 0 to 4: 0-1-2 in a line, 2 and 3 joined back to 0 with anchors that disagree with the line, 4
// joined to nothing.
TEST(JointGroupLayout, PartsAreLaidOutBreadthFirstFromTheRoot) {
    PartFields::Register();
    engine::HeadlessDriver driver;
    std::vector<Part*> parts;
    for (const char* name : {"P0", "P1", "P2", "P3", "P4"})
        parts.push_back(testing::StandInRockets::MakePart(name));
    for (std::size_t i = 0; i < parts.size(); ++i) parts[i]->SetPosition({7.0f, static_cast<float>(i)});
    auto join = [&](int a, int b, engine::Vector2 anchor) {
        return std::make_shared<PartJoint>(parts[a], parts[b], anchor);
    };
    JointGroup group({join(0, 1, {0, 2}), join(1, 2, {0, 2}), join(2, 0, {5, 5}), join(3, 0, {1, 0})}, parts);
    // Turned a quarter: the layout applies each part's orientation again.
    parts[1]->orientation->orientation.SetValue(Orientation(1.0f, 1.0f, 90.0f));
    parts[1]->transform()->SetLocalEulerAngles({0, 0, 0});
    JointGroup::RecalculatePartPositions(group);
    EXPECT_EQ(parts[0]->Position(), engine::Vector2(0, 0));
    EXPECT_EQ(parts[1]->Position(), engine::Vector2(0, 2));
    // Reached from 0 through the loop's closing joint before 1 could lead to it.
    EXPECT_EQ(parts[2]->Position(), engine::Vector2(-5, -5));
    EXPECT_EQ(parts[3]->Position(), engine::Vector2(-1, 0));
    EXPECT_EQ(parts[4]->Position(), engine::Vector2(7, 4)) << "not joined to the root: left where it was";
    EXPECT_NEAR(parts[1]->transform()->localEulerAngles().z, 90.0f, 1e-3f);
}

}  // namespace
}  // namespace Tavo
