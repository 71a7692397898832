#include "src/parts/Part.h"
#include "src/parts/PartFields.h"
#include "src/parts/modules/DockingPortModule.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/world/scene/PartDrawSettings.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Tavo {
namespace {

// One kind of module with grouped statistics rows: how to give a part one, and the priority of the first
// row it queues in the build scene.
struct ModuleKind {
    const char* name;
    std::function<void(Part&)> add;
    std::int32_t priority;
};

// In the order a part queues their rows.
std::vector<ModuleKind> Kinds() {
    return {
        {"docking port", [](Part& part) { part.sceneObject()->AddComponent<DockingPortModule>(); }, 71},
    };
}

TEST(PartStatsOrder, GroupedRowsComeAfterTheMassInTheirKindsOrder) {
    PartFields::Register();
    engine::HeadlessDriver driver;
    auto* menu = engine::SceneObject::Create("Stats")->AddComponent<StatsMenu>();
    Part* part = testing::StandInRockets::MakePart("Everything");
    std::vector<std::int32_t> expected{100};  // the mass
    // Added in reverse, so that the order of the rows cannot come from the order of the modules.
    const std::vector<ModuleKind> kinds = Kinds();
    for (auto kind = kinds.rbegin(); kind != kinds.rend(); ++kind) kind->add(*part);
    for (const ModuleKind& kind : kinds) expected.push_back(kind.priority);

    part->DrawPartStats({part}, *menu, PartDrawSettings::Build);
    std::vector<std::int32_t> queued;
    for (const StatsMenu::Row& row : menu->rows) queued.push_back(row.priority);
    EXPECT_EQ(queued, expected);
}

}  // namespace
}  // namespace Tavo
