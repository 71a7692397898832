/*
 * Checks which heated modules the temperature bars list, in which order, and when the display is
 * switched on at all. The fixture links a rocket through its aero component to a heat manager;
 * Warm adds modules to that manager, and a step of the driver lets the display fill its rows from
 * them. Changes of the player or of real-time physics act on the display at once, without a step.
 * Three rows are built, so a fourth warm module has nowhere to go.
 */
#include "src/world/scene/hud/TemperatureBarsDisplay.h"

#include "src/app/services/WorldTime.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/aero/Aero_Astronaut.h"
#include "src/world/aero/Aero_Rocket.h"
#include "src/world/aero/HeatManager.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "tests/parts/StandInRockets.h"
#include "tests/world/aero/TestAero.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo::World {
namespace {

using Drag::HeatManager;
using testing::TestHeatModule;

// The player's rocket with a heat manager, and a display of three rows, each a row object with a fill and a
// text.
class TemperatureBarsDisplayTest : public ::testing::Test {
protected:
    TemperatureBarsDisplayTest() {
        clock = engine::SceneObject::Create("Clock")->AddComponent<WorldTime>();
        controller = engine::SceneObject::Create("Player")->AddComponent<PlayerController>();
        // One part without connections is enough, since the heated modules are added to the
        // manager by hand and do not come from the parts.
        rocket = rockets.MakeRocket({testing::StandInRockets::MakePart("Capsule")}, {});
        auto* aero = rocket->sceneObject()->AddComponent<Drag::Aero_Rocket>();
        heating = rocket->sceneObject()->AddComponent<HeatManager>();
        aero->heatManager = heating;
        aero->rocket = rocket;
        // Disabled, as the tests use it only as the link between the rocket and its heat manager.
        // The display must find the manager through rocket->aero, so that link is set as well.
        aero->SetEnabled(false);
        rocket->aero = aero;

        auto* root = engine::SceneObject::Create("Temperature Bars");
        panel = engine::SceneObject::Create("Holder", root->transform());
        auto* attach = engine::SceneObject::Create("Attach Point", root->transform());
        display = root->AddComponent<TemperatureBarsDisplay>();
        display->holder = panel;
        display->attachPoint = attach->AddComponent<engine::RectTransform>();
        // Away from the origin, so that the later position check can tell a panel moved to the
        // attach point from one that was never moved.
        attach->transform()->SetPosition({3, 4, 0});
        // The fill and the text are children of the row object, so hiding the row named in holders
        // hides both with it.
        for (int i = 0; i < 3; ++i) {
            auto* row = engine::SceneObject::Create("Row " + std::to_string(i), panel->transform());
            TemperatureBar bar;
            bar.holders = {row};
            bar.bar = engine::SceneObject::Create("Bar", row->transform())->AddComponent<engine::Image>();
            auto* text = engine::SceneObject::Create("Text", row->transform());
            text->AddComponent<engine::TextLabel>();
            bar.temperatureText = text->AddComponent<TextAdapter>();
            display->bars.push_back(bar);
        }
    }
    // Clears the static pointer to this test's controller before the next test sets up its own.
    ~TemperatureBarsDisplayTest() override { PlayerController::main = nullptr; }

    // Adds a module at the end of the manager's list. The order of the calls is therefore the
    // order of the list, which matters where a test shortens it. The fill of a bar is temperature
    // over tolerance, so 400 of 1000 fills 0.4.
    TestHeatModule* Warm(const std::string& name, float temperature, float tolerance, bool shield = false) {
        auto* module = engine::SceneObject::Create(name)->AddComponent<TestHeatModule>();
        module->name = name;
        module->temperature = temperature;
        module->tolerance = tolerance;
        module->heatShield = shield;
        heating->heatedModules.emplace_back(module);
        return module;
    }
    // Reads the row's own flag, which stays independent of whether the panel above it is hidden.
    bool RowShown(int i) { return display->bars[static_cast<std::size_t>(i)].holders[0]->activeSelf(); }
    std::string RowText(int i) { return display->bars[static_cast<std::size_t>(i)].temperatureText->Text(); }

    engine::HeadlessDriver driver{0.02f};
    testing::StandInRockets rockets;
    WorldTime* clock = nullptr;
    PlayerController* controller = nullptr;
    Rocket* rocket = nullptr;
    HeatManager* heating = nullptr;
    engine::SceneObject* panel = nullptr;
    TemperatureBarsDisplay* display = nullptr;
};

// The modules are added out of their display order on purpose of the ranking: the tank's share is
// 0.4, the nose's 0.3 and the fin's 0.01. The shield is only at 0.1 of its tolerance but ranks
// 0.415, just ahead of the tank. The fin comes fourth and gets no row.
TEST_F(TemperatureBarsDisplayTest, ShowsTheHottestWithShieldsFirstAndHidesTheRest) {
    controller->player.SetValue(rocket);
    Warm("Tank", 400, 1000);
    Warm("Shield", 600, 6000, true);  // 10 %: ranks 0.415
    Warm("Nose", 300, 1000);
    Warm("Fin", 10, 1000);
    driver.Step();
    ASSERT_TRUE(display->enabled());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(RowText(0), "Shield 600°C");
    EXPECT_EQ(RowText(1), "Tank 400°C");
    EXPECT_EQ(RowText(2), "Nose 300°C");
    // Row 1 is the tank: 400 / 1000.
    EXPECT_FLOAT_EQ(display->bars[1].bar->fillAmount(), 0.4f);
    EXPECT_EQ(display->ShownCount(), 3);
    EXPECT_EQ(panel->transform()->position(), engine::Vector3(3, 4, 0)) << "at the attach point";

    // One left warm: one row; none: the panel goes.
    heating->heatedModules.resize(1);
    // The list was cut to its first entry, the tank, so the rows filled in the step before must be
    // hidden again and not keep their old texts.
    driver.Step();
    EXPECT_TRUE(RowShown(0));
    EXPECT_FALSE(RowShown(1));
    EXPECT_FALSE(RowShown(2));
    heating->heatedModules.clear();
    driver.Step();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(display->ShownCount(), 0);
}

// From the first SetValue on there is no further step: each change of the player or of real-time
// physics has to reach the display directly, even while it is disabled. A display that looked for
// a player only in its own update could not switch itself on again.
TEST_F(TemperatureBarsDisplayTest, WatchesOnlyARocketPlayerInRealTimePhysics) {
    Warm("Tank", 400, 1000);
    driver.Step();
    EXPECT_FALSE(display->enabled()) << "no player";
    EXPECT_FALSE(panel->activeSelf());

    controller->player.SetValue(rocket);
    EXPECT_TRUE(display->enabled());
    // The display watches the aero component of the player, not the player itself, so the two
    // pointers must be the same object.
    EXPECT_EQ(display->aero.Value().Get(), rocket->aero.Get());
    EXPECT_TRUE(panel->activeSelf()) << "drawn at once";

    // The rocket is still the player here; turning real-time physics off is enough to hide the
    // panel, and turning it on again brings the display back.
    clock->realtimePhysics.SetValue(false);
    EXPECT_FALSE(display->enabled()) << "on rails";
    EXPECT_FALSE(panel->activeSelf());
    clock->realtimePhysics.SetValue(true);
    EXPECT_TRUE(display->enabled());

    // An astronaut is watched on rails too.
    auto* object = engine::SceneObject::Create("Astronaut");
    auto* astronaut = object->AddComponent<Astronaut_EVA>();
    astronaut->aero = object->AddComponent<Drag::Aero_Astronaut>();
    astronaut->aero->SetEnabled(false);
    // Physics goes off while the rocket is still the player, so the display is off at this point.
    // Making the astronaut the player must switch it on and replace the rocket's aero component
    // with the astronaut's.
    clock->realtimePhysics.SetValue(false);
    controller->player.SetValue(astronaut);
    EXPECT_TRUE(display->enabled());
    EXPECT_EQ(display->aero.Value().Get(), astronaut->aero.Get());
}

}  // namespace
}  // namespace Tavo::World
