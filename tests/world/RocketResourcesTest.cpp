#include "src/world/RocketResources.h"

#include "tests/world/PartIdentities.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

namespace Tavo {
namespace {

// Picks of the tank groups 0 to 3, each group picked through its own part.
struct TransferCase {
    const char* name;
    std::vector<int> picks;
    std::vector<int> expected;  // the transfers' groups, oldest first
};

class ToggleTransferTest : public ::testing::TestWithParam<TransferCase> {
protected:
    ResourceModule* Group(int i) {
        return reinterpret_cast<ResourceModule*>(&groups[static_cast<std::size_t>(i)]);
    }

    engine::HeadlessDriver driver;
    testing::PartIdentities<4> parts;
    std::array<std::max_align_t, 4> groups{};
};

TEST_P(ToggleTransferTest, KeepsTheTwoLatestPicks) {
    auto* resources = engine::SceneObject::Create("Resources")->AddComponent<RocketResources>();
    for (int pick : GetParam().picks)
        resources->ToggleTransfer(parts[static_cast<std::size_t>(pick)], Group(pick));

    std::vector<int> groupsLeft;
    for (const RocketResources::Transfer& transfer : resources->transfers) {
        for (int i = 0; i < 4; ++i) {
            if (transfer.group != Group(i)) continue;
            groupsLeft.push_back(i);
            EXPECT_EQ(transfer.part, parts[static_cast<std::size_t>(i)]);
        }
    }
    EXPECT_EQ(groupsLeft, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Picks, ToggleTransferTest,
                         ::testing::Values(TransferCase{"One", {0}, {0}}, TransferCase{"Two", {0, 1}, {0, 1}},
                                           TransferCase{"ThirdDropsTheOldest", {0, 1, 2}, {1, 2}},
                                           TransferCase{"SameGroupTwiceRemovesIt", {0, 0}, {}},
                                           TransferCase{"RemovingTheFirstKeepsTheSecond", {0, 1, 0}, {1}},
                                           TransferCase{
                                               "RemovedThenPickedAgainComesLast", {0, 1, 0, 0}, {1, 0}},
                                           TransferCase{"ThirdThenTheDroppedOne", {0, 1, 2, 0}, {2, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavo
