#include "src/parts/Part.h"
#include "src/parts/PartFields.h"
#include "src/parts/modules/DockingPortModule.h"
#include "src/parts/modules/ToggleModule.h"
#include "src/parts/modules/TorqueModule.h"
#include "src/parts/modules/VariablesDrawer.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/world/scene/PartDrawSettings.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using testing::StandInRockets;

void AddToggle(Part& part) {
    engine::SceneObject* object = engine::SceneObject::Create("Toggle", part.transform());
    auto* toggle = object->AddComponent<ToggleModule>();
    toggle->state = object->AddComponent<MoveModule>();
}

void AddDrawer(Part& part) {
    auto* drawer = engine::SceneObject::Create("Drawer", part.transform())->AddComponent<VariablesDrawer>();
    drawer->elements.resize(1);
    drawer->elements[0].priority = 7;
}

// One entry per kind of module with rows, in the order the part queues them, with the priorities of the
// rows each queues.
struct Kind {
    const char* name;
    std::function<void(Part&)> add;
    std::vector<std::int32_t> rows;
};

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds{
        {"statistics drawer (torque)",
         [](Part& part) {
             engine::SceneObject::Create("Torque", part.transform())
                 ->AddComponent<TorqueModule>()
                 ->torque.input = "1";
         },
         {80}},
        {"toggle", AddToggle, {-1}},
        {"docking port", [](Part& part) { part.sceneObject()->AddComponent<DockingPortModule>(); }, {71}},
        {"variables drawer", AddDrawer, {7}},
    };
    return kinds;
}

class PartStatsOrderTest : public ::testing::Test {
protected:
    PartStatsOrderTest() { PartFields::Register(); }

    std::vector<std::int32_t> Queued(Part& part, const PartDrawSettings& settings) {
        part.DrawPartStats({&part}, *menu, settings);
        std::vector<std::int32_t> out;
        for (const StatsMenu::Row& row : menu->rows) out.push_back(row.priority);
        menu->rows.clear();
        return out;
    }

    engine::HeadlessDriver driver;
    StatsMenu* menu = engine::SceneObject::Create("Stats")->AddComponent<StatsMenu>();
};

TEST_F(PartStatsOrderTest, RowsComeByKindInTheFixedOrderWhateverTheModuleOrder) {
    Part* part = StandInRockets::MakePart("Everything");
    part->description.TranslatableName = "Does it all";
    part->description.plainText = true;
    // Added last kind first, so the tree order is the reverse of the drawing order.
    for (auto kind = Kinds().rbegin(); kind != Kinds().rend(); ++kind) kind->add(*part);

    std::vector<std::int32_t> expected{100};  // the mass
    for (const Kind& kind : Kinds()) expected.insert(expected.end(), kind.rows.begin(), kind.rows.end());
    expected.push_back(-1000);  // the description
    PartDrawSettings settings = PartDrawSettings::Build;
    settings.drawDescription = true;
    EXPECT_EQ(Queued(*part, settings), expected);
}

TEST_F(PartStatsOrderTest, ThePickersInformationShowsNoToggleAndNoDrawer) {
    Part* part = StandInRockets::MakePart("Leg");
    AddToggle(*part);
    AddDrawer(*part);
    EXPECT_EQ(Queued(*part, PartDrawSettings::PickGrid), std::vector<std::int32_t>{100});
    EXPECT_EQ(Queued(*part, PartDrawSettings::World), (std::vector<std::int32_t>{100, -1, 7}));
}

}  // namespace
}  // namespace Tavo
