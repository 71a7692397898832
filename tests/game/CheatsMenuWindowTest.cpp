/*
 * Runs the cheats menu and its indicator in a window and judges them largely by the pixels of
 * screenshots. The test starts the game up to its home scene, puts the world manager into a
 * sandbox and compares the centre of each switch with the on and off colours. It then toggles a
 * cheat, closes the menu and looks for the indicator's text, checks that the text is gone without
 * cheats, and last opens a challenge world whose overlays must hide the switches. Menu, settings
 * and label carry over from step to step, so the order matters.
 */
#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/input/ScreenManager.h"
#include "src/ui/widgets/ToggleButton.h"
#include "src/world/scene/CheatsIndicator.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/TitleScreen.h"
#include "tests/game/WindowEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace Tavo {
namespace {

using engine::testing::WindowedEngine;
using testing::Box;
using testing::Near;
using testing::ScreenBox;

engine::Color32 Centre(const engine::Texture& shot, const engine::Component* component) {
    const engine::Vector2 at = ScreenBox(component->sceneObject()).centre();
    return shot.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
}

// Light pixels (text) inside the box.
int LightPixels(const engine::Texture& shot, const Box& box) {
    return testing::LightPixels(shot, box, 450);
}

// The switches' "on" colour, as the template's gradient ends.
constexpr engine::Color32 kOn{0x3D, 0x8B, 0xFF, 255};
// The track of a switch that is off. Against kOn it differs by 89 in green (50 to 139) and 183 in
// blue (72 to 255), so a tolerance of 8 cannot take one for the other.
constexpr engine::Color32 kOff{0x2A, 0x32, 0x48, 255};

TEST(CheatsMenuWindow, TheSwitchesShowTheWorldsCheatsAndTheIndicatorFollows) {
    // These three are destroyed in reverse order, so the data folder's scope outlasts the engine.
    engine::testing::ScopedDataFolder data;
    WindowedEngine app;
    testing::GameLayersScope layers;
    ASSERT_NO_FATAL_FAILURE(app.Open());
    GameStartup::Start(app.engine);
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));

    auto* manager = dynamic_cast<WorldEntryManager*>(Base::worldBase.Get());
    World::CheatsMenu* menu = World::CheatsMenu::main.Get();
    ASSERT_TRUE(manager && menu);
    ASSERT_NO_FATAL_FAILURE(testing::HideTitleScreen());
    // Puts the manager into a world without loading one. insideWorld goes false and then true so
    // that a repeated call is a change again, and it turns true only after paths and settings are
    // in place. The menu holds its own copy of the cheats, which is filled before UpdateUI.
    auto open = [&](WorldMode::Mode mode, World::CheatSettings cheats) {
        auto settings = std::make_shared<WorldSettings>();
        settings->mode.mode = mode;
        settings->cheats = cheats;
        manager->insideWorld.SetValue(false);
        manager->paths = std::make_shared<WorldReference>("Window");
        manager->settings = settings;
        menu->settings = cheats;
        manager->insideWorld.SetValue(true);
        menu->UpdateUI(true);
    };

    // The HUD's indicator, top left on a canvas of its own.
    auto* hud = engine::SceneObject::Create("HUD", nullptr, app.engine.scenes().activeScene());
    hud->AddComponent<engine::RectTransform>();
    hud->AddComponent<engine::Canvas>();
    auto* textObject = engine::SceneObject::Create("Cheats Text", hud->transform());
    auto* rect = textObject->AddComponent<engine::RectTransform>();
    // Anchors and pivot at (0, 1) pin the text's top left corner to that of the canvas. The offset
    // moves it 10 right and 10 down, so the box spans 10 to 310 across and 10 to 210 below the
    // top, in canvas units.
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    rect->SetAnchoredPosition({10, -10});
    rect->SetSizeDelta({300, 200});
    auto* label = textObject->AddComponent<engine::TextLabel>();
    label->SetFontSize(24);
    textObject->AddComponent<World::CheatsIndicator>();

    World::CheatSettings cheats;
    cheats.noHeatDamage = true;
    cheats.partClipping = true;
    open(WorldMode::Mode::Sandbox, cheats);
    menu->Open();
    app.Frames(3);
    auto shot = app.Shot("cheats_sandbox");
    ASSERT_TRUE(shot);
    struct Row {
        const char* name;
        ToggleButton* toggle;
        bool on;
    };
    const Row rows[] = {
        {"infinite fuel", menu->infiniteFuelToggle.Get(), false},
        {"no drag", menu->noAtmosphericDragToggle.Get(), false},
        {"unbreakable", menu->unbreakablePartsToggle.Get(), false},
        {"no gravity", menu->noGravityToggle.Get(), false},
        {"no heat damage", menu->noHeatDamageToggle.Get(), true},
        {"no burn marks", menu->noBurnMarksToggle.Get(), false},
        {"infinite build area", menu->infiniteBuildAreaToggle.Get(), false},
        {"part clipping", menu->partClippingToggle.Get(), true},
    };
    // The knob sits to one side, so the switch's centre shows its track colour.
    for (const Row& row : rows) {
        ASSERT_NE(row.toggle, nullptr) << row.name;
        EXPECT_TRUE(Near(Centre(*shot, row.toggle), row.on ? kOn : kOff, 8)) << row.name;
    }
    const Box textBox = ScreenBox(textObject);
    // The HUD sits under the menu's dim: what shows through is the text, if any.
    const int before = LightPixels(*shot, textBox);

    // Called directly instead of clicked. It adds no gravity to the two cheats already on; the
    // label then lists it with no heat damage, while part clipping is on but not listed.
    menu->noGravityToggle->toggleAction();
    menu->Close();
    app.Frames(12);
    shot = app.Shot("cheats_indicator");
    ASSERT_TRUE(shot);
    EXPECT_EQ(label->text(), "No Gravity\nNo Heat Damage\n");
    EXPECT_GT(LightPixels(*shot, textBox), 50) << "the indicator's text shows";
    EXPECT_GT(LightPixels(*shot, textBox), before);

    // Without cheats the indicator is empty.
    open(WorldMode::Mode::Sandbox, {});
    // The lambda writes the settings without going through a toggle, so the event is raised by
    // hand for the indicator to follow.
    menu->onToggleCheat.Invoke();
    app.Frames(2);
    shot = app.Shot("cheats_none");
    EXPECT_EQ(LightPixels(*shot, textBox), 0) << "no text before a cheat is on";

    // A challenge world: the overlays cover the switches.
    open(WorldMode::Mode::Challenge, cheats);
    menu->Open();
    app.Frames(3);
    shot = app.Shot("cheats_challenge");
    ASSERT_TRUE(shot);
    // The lambda takes cheats by value, so the no gravity toggled earlier is not in it and the
    // rows again state how each switch is set. Finding that colour at a switch's centre would mean
    // the overlay does not cover it.
    for (const Row& row : rows)
        EXPECT_FALSE(Near(Centre(*shot, row.toggle), row.on ? kOn : kOff, 8)) << row.name << " shows through";
    EXPECT_GT(LightPixels(*shot, ScreenBox(menu->cheatsOverlay->sceneObject())), 100)
        << "the overlay says why";
    menu->Close();
    app.engine.Quit();
}

}  // namespace
}  // namespace Tavo
