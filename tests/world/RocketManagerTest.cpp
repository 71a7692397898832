#include "src/world/RocketManager.h"

#include "tests/world/JointParts.h"

#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using testing::JointParts;
using Pairs = std::vector<JointParts::Pair>;

class GenerateJointsTest : public ::testing::Test {
protected:
    Pairs Joints(const std::vector<Part*>& parts) {
        return JointParts::Pairs(parts, RocketManager::GenerateJoints(parts));
    }
    engine::HeadlessDriver driver;
    testing::StandInRockets rockets;
};

TEST_F(GenerateJointsTest, EdgeTouchingPairJoinsOnceAcrossTheCellsItShares) {
    // A far part spreads the grid so that the two boxes are small and share cells.
    std::vector<Part*> parts{JointParts::MakeBox({0, 0}, {1, 1}), JointParts::MakeBox({1, 0}, {1, 1}),
                             JointParts::MakeBox({30, 40}, {1, 1})};
    EXPECT_EQ(Joints(parts), (Pairs{{0, 1, {1, 0}}}));

    // A design wider than the float range has no cell size; every part falls in the first cell.
    parts.push_back(JointParts::MakeBox({3e38f, 0}, {1, 1}));
    parts.push_back(JointParts::MakeBox({-3e38f, 0}, {1, 1}));
    EXPECT_EQ(Joints(parts), (Pairs{{0, 1, {1, 0}}}));
}

TEST_F(GenerateJointsTest, JoinsOnlyWhereGrownBoundsOverlapStrictlyAndShapesMeet) {
    struct Case {
        const char* name;
        Vector2 second;
        bool joined;
    };
    // Boxes of 1 m; each bounds grows by 0.2, so a gap of 0.4 leaves the bounds meeting at a border only.
    const Case cases[] = {
        {"touching edge", {1, 0}, true},
        {"bounds meet at a border", {1.4f, 0}, false},
        {"bounds overlap, shapes apart", {1.2f, 0}, false},
        {"touching top", {0.5f, 1}, true},
        {"corner to corner", {1, 1}, false},
    };
    for (const Case& c : cases) {
        std::vector<Part*> parts{JointParts::MakeBox({0, 0}, {1, 1}), JointParts::MakeBox(c.second, {1, 1})};
        EXPECT_EQ(Joints(parts).size(), c.joined ? 1u : 0u) << c.name;
    }
}

TEST_F(GenerateJointsTest, LargePartJoinsEverySmallPartItTouches) {
    std::vector<Part*> parts{JointParts::MakeBox({0, 0}, {12, 1}),  // over far more than 4 cells
                             JointParts::MakeBox({0, 1}, {1, 1}),  JointParts::MakeBox({5, 1}, {1, 1}),
                             JointParts::MakeBox({11, 1}, {1, 1}), JointParts::MakeBox({5, 4}, {1, 1}),
                             JointParts::MakeBox({3, -1}, {1, 1})};
    EXPECT_EQ(Joints(parts), (Pairs{{0, 1, {0, 1}}, {0, 2, {5, 1}}, {0, 3, {11, 1}}, {0, 5, {3, -1}}}));
}

TEST_F(GenerateJointsTest, OverlapJoinsOnlyBeyondTheTolerance) {
    struct Case {
        float overlap;
        bool joined;
    };
    for (const Case c : {Case{0.07f, false}, Case{0.09f, true}}) {
        // Outlines only: surfaces would join the boxes at their common top and bottom lines.
        std::vector<Part*> parts{JointParts::MakeBox({0, 0}, {1, 1}, false),
                                 JointParts::MakeBox({1 - c.overlap, 0}, {1, 1}, false)};
        EXPECT_EQ(Joints(parts).size(), c.joined ? 1u : 0u) << c.overlap;
    }
    // Without the overlap flag an outline deep inside another joins nothing.
    std::vector<Part*> apart{JointParts::MakeBox({0, 0}, {1, 1}, false, false),
                             JointParts::MakeBox({0.5f, 0}, {1, 1}, false)};
    EXPECT_TRUE(Joints(apart).empty());
}

TEST_F(GenerateJointsTest, PartsWithoutFiniteShapesJoinNothingAndLeaveTheOthersAlone) {
    const auto chain = [] {
        return std::vector<Part*>{JointParts::MakeBox({0, 0}, {1, 1}), JointParts::MakeBox({1, 0}, {1, 1}),
                                  JointParts::MakeBox({2, 0}, {1, 1})};
    };
    const Pairs expected = Joints(chain());
    ASSERT_EQ(expected.size(), 2u);

    Part* bare = testing::StandInRockets::MakePart("Bare");
    Part* lost = JointParts::MakeBox({1, 0}, {1, 1});
    lost->SetPosition({std::numeric_limits<float>::quiet_NaN(), 0});
    Part* far = JointParts::MakeBox({0, 0}, {1, 1});
    far->SetPosition({std::numeric_limits<float>::infinity(), 0});
    for (Part* odd : {bare, lost, far}) {
        std::vector<Part*> parts = chain();
        parts.insert(parts.begin(), odd);  // first, so that every other index moves by one
        Pairs shifted;
        for (const JointParts::Pair& pair : Joints(parts)) {
            EXPECT_NE(pair.a, 0) << odd->sceneObject()->name();
            shifted.push_back({pair.a - 1, pair.b - 1, pair.anchor});
        }
        EXPECT_EQ(shifted, expected) << odd->sceneObject()->name();
    }
}

TEST_F(GenerateJointsTest, SamePartTwiceIsNoJointAndNothingJoinsTwice) {
    Part* a = JointParts::MakeBox({0, 0}, {1, 1});
    Part* b = JointParts::MakeBox({1, 0}, {1, 1});
    const std::vector<JointGroup::Joint> joints = RocketManager::GenerateJoints({a, b, a, b});
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_NE(joints[0]->a, joints[0]->b);
    EXPECT_TRUE(RocketManager::GenerateJoints({}).empty());
}

TEST_F(GenerateJointsTest, GridFindsTheJointsOfEveryPairTest) {
    // A scattered heap of touching, overlapping and lone boxes of many sizes, some large.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> cell(0, 40);
    std::uniform_int_distribution<int> side(1, 6);
    std::vector<Part*> parts;
    for (int i = 0; i < 150; ++i) {
        const Vector2 position{static_cast<float>(cell(random)) * 0.5f,
                               static_cast<float>(cell(random)) * 0.5f};
        const Vector2 size{static_cast<float>(side(random)) * 0.5f, static_cast<float>(side(random)) * 0.5f};
        parts.push_back(JointParts::MakeBox(position, size, i % 3 != 0, i % 4 != 0));
    }
    const Pairs expected = JointParts::Pairs(parts, JointParts::AllPairs(parts).Joints());
    ASSERT_GT(expected.size(), 50u);
    EXPECT_EQ(Joints(parts), expected);
}

}  // namespace
}  // namespace Tavo
