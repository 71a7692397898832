/*
 * Checks which rows a part's statistics queue and in what order, comparing nothing but the
 * priority of each row. Small helpers hang one module each under a part, and a table pairs such a
 * helper with the priorities its module should add. The fixture draws the part, copies the
 * priorities out and empties the menu, so one test can draw the same part again under other
 * settings.
 */
#include "src/parts/Part.h"
#include "src/parts/PartFields.h"
#include "src/parts/ResourceType.h"
#include "src/parts/modules/DetachModule.h"
#include "src/parts/modules/DockingPortModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/parts/modules/LES_Module.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/parts/modules/ToggleModule.h"
#include "src/parts/modules/TorqueModule.h"
#include "src/parts/modules/VariablesDrawer.h"
#include "src/parts/modules/WheelModule.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/world/scene/PartDrawSettings.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using testing::StandInRockets;

void AddToggle(Part& part) {
    engine::SceneObject* object = engine::SceneObject::Create("Toggle", part.transform());
    auto* toggle = object->AddComponent<ToggleModule>();
    // The state is linked by hand, with the MoveModule on the toggle's own object.
    toggle->state = object->AddComponent<MoveModule>();
}

void AddWheel(Part& part) {
    engine::SceneObject::Create("Wheel", part.transform())->AddComponent<WheelModule>();
}

void AddDrawer(Part& part) {
    auto* drawer = engine::SceneObject::Create("Drawer", part.transform())->AddComponent<VariablesDrawer>();
    // One element makes one row. No other kind queues priority 7, so the drawer's row can be told
    // apart in the expected lists.
    drawer->elements.resize(1);
    drawer->elements[0].priority = 7;
}

ResourceModule* AddTank(Part& part) {
    // Built on the first call and then shared, so tanks of different parts hold the same resource
    // type object.
    static const auto fuel = std::make_shared<ResourceType>();
    auto* tank = engine::SceneObject::Create("Tank", part.transform())->AddComponent<ResourceModule>();
    tank->resourceType = fuel;
    return tank;
}

void AddEngine(Part& part) {
    auto* module = engine::SceneObject::Create("Engine", part.transform())->AddComponent<EngineModule>();
    module->thrust.input = "2";
    module->ISP.input = "300";
}

DetachModule* AddSeparator(Part& part) {
    auto* separator =
        engine::SceneObject::Create("Separator", part.transform())->AddComponent<DetachModule>();
    separator->showForceMultiplier = true;
    return separator;
}

// One entry per kind of module with rows, in the order the part queues them, with the priorities of the
// rows each queues.
struct Kind {
    const char* name;
    std::function<void(Part&)> add;
    std::vector<std::int32_t> rows;
};

// The order of the entries is itself the expectation, since the first test joins their rows from
// top to bottom. A new kind belongs where the part queues it, not simply at the end.
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds{
        {"statistics drawer (torque)",
         [](Part& part) {
             engine::SceneObject::Create("Torque", part.transform())
                 ->AddComponent<TorqueModule>()
                 ->torque.input = "1";
         },
         {80}},
        {"resource", [](Part& part) { AddTank(part); }, {0}},
        {"toggle", AddToggle, {-1}},
        {"engine", AddEngine, {50, 40, 0, 0}},
        {"separator", [](Part& part) { AddSeparator(part); }, {70}},
        {"wheel", AddWheel, {-1}},
        {"docking port", [](Part& part) { part.sceneObject()->AddComponent<DockingPortModule>(); }, {71}},
        {"escape system",
         [](Part& part) {
             engine::SceneObject::Create("Tower", part.transform())->AddComponent<LES_Module>();
         },
         {0}},
        {"variables drawer", AddDrawer, {7}},
    };
    return kinds;
}

class PartStatsOrderTest : public ::testing::Test {
protected:
    PartStatsOrderTest() { PartFields::Register(); }

    // The list passed along holds the part alone, so no row is grouped with another part's
    // modules. Without the clear, a second call would return the first draw's rows again.
    std::vector<std::int32_t> Queued(Part& part, const PartDrawSettings& settings) {
        part.DrawPartStats({&part}, *menu, settings);
        std::vector<std::int32_t> out;
        for (const StatsMenu::Row& row : menu->rows) out.push_back(row.priority);
        menu->rows.clear();
        return out;
    }

    // Declared before the menu because members are initialised in this order, and the menu's
    // initialiser already creates a scene object.
    engine::HeadlessDriver driver;
    StatsMenu* menu = engine::SceneObject::Create("Stats")->AddComponent<StatsMenu>();
};

TEST_F(PartStatsOrderTest, RowsComeByKindInTheFixedOrderWhateverTheModuleOrder) {
    Part* part = StandInRockets::MakePart("Everything");
    // The text is needed: a part with an empty description queues no row for it.
    part->description.TranslatableName = "Does it all";
    part->description.plainText = true;
    // Added last kind first, so the tree order is the reverse of the drawing order.
    for (auto kind = Kinds().rbegin(); kind != Kinds().rend(); ++kind) kind->add(*part);

    // Joined with the table this gives 100, 80, 0, -1, 50, 40, 0, 0, 70, -1, 71, 0, 7, -1000. The
    // queue is not sorted by priority: 71 follows -1.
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
    AddWheel(*part);
    AddDrawer(*part);
    // The wheel stays out as well, which leaves the mass alone; in the world the toggle and the
    // wheel add -1 each and the drawer 7.
    EXPECT_EQ(Queued(*part, PartDrawSettings::PickGrid), std::vector<std::int32_t>{100});
    EXPECT_EQ(Queued(*part, PartDrawSettings::World), (std::vector<std::int32_t>{100, -1, -1, 7}));
}

TEST_F(PartStatsOrderTest, TanksThatHideTheirAmountAndEnginesWithoutGimbalDrawFewerRows) {
    Part* part = StandInRockets::MakePart("Tank");
    AddTank(*part)->showDescription = false;
    AddEngine(*part);
    // The part keeps its first module list, so this lookup has to come after AddEngine.
    part->GetModules<EngineModule>().front()->hasGimbal = false;
    // Of the engine's 50, 40, 0, 0 one 0 goes with the gimbal, and the picker drops the other. The
    // tank adds nothing to either list.
    EXPECT_EQ(Queued(*part, PartDrawSettings::Build), (std::vector<std::int32_t>{100, 50, 40, 0}));
    EXPECT_EQ(Queued(*part, PartDrawSettings::PickGrid), (std::vector<std::int32_t>{100, 50, 40}));
}

TEST_F(PartStatsOrderTest, ASeparatorThatHidesItsDescriptionDrawsNoRow) {
    Part* part = StandInRockets::MakePart("Hidden Separator");
    // This outweighs showForceMultiplier, which AddSeparator has switched on.
    AddSeparator(*part)->showDescription = false;
    EXPECT_EQ(Queued(*part, PartDrawSettings::Build), std::vector<std::int32_t>{100});
}

}  // namespace
}  // namespace Tavo
