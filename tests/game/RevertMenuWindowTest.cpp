// The failure menu in a real window on a phone in portrait: after the player's rocket crashes the menu
// shows its cause, and the reverts without a backup behind them are dimmer than the ones that can run.
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/StackedPartSaves.h"
#include "tests/game/WindowWorld.h"

#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/career/RevertMenu.h"
#include "src/foundation/logging/StringLog.h"
#include "src/parts/DestructionReason.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/Rocket.h"
#include "src/world/RocketManager.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/saves/SavingCache.h"
#include "src/world/scene/PlayerController.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Tavo {
namespace {

using testing::Box;
using testing::ScreenBox;

// The brightest pixel of the box, as the mean of its channels.
int Brightest(const engine::Texture& shot, const Box& box) {
    // Starting at 0 means a box with no pixel inside the shot gives 0, the darkest answer. A pixel
    // of 200, 100 and 60 counts as 120.
    int best = 0;
    // Both loops are cut to the shot's edges, so a box that starts at -5 is read from 0 and one
    // that runs past the bottom stops at the last row.
    for (int y = std::max(0, int(box.min.y)); y < std::min(shot.height(), int(box.max.y)); ++y)
        for (int x = std::max(0, int(box.min.x)); x < std::min(shot.width(), int(box.max.x)); ++x) {
            const engine::Color32 p = shot.GetPixel(x, y);
            best = std::max(best, (p.r + p.g + p.b) / 3);
        }
    return best;
}

// How many pixels of the box stand out from the colour at its left edge.
int TextPixels(const engine::Texture& shot, const Box& box) {
    // The background is sampled one pixel in from the left edge at mid height. Unlike the loops
    // this read is not cut to the shot, so that point of the box has to be on screen and clear of
    // letters.
    const engine::Color32 behind = shot.GetPixel(int(box.min.x) + 1, int(box.centre().y));
    const int background = (behind.r + behind.g + behind.b) / 3;
    int count = 0;
    for (int y = std::max(0, int(box.min.y)); y < std::min(shot.height(), int(box.max.y)); ++y)
        for (int x = std::max(0, int(box.min.x)); x < std::min(shot.width(), int(box.max.x)); ++x) {
            const engine::Color32 p = shot.GetPixel(x, y);
            // The margin of 60 keeps small shading differences out of the count: over a background
            // of 40 a pixel counts from 101 up. It finds light text on a darker ground, not the
            // reverse.
            if ((p.r + p.g + p.b) / 3 > background + 60) ++count;
        }
    return count;
}

class RevertMenuWindow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Window::Settings settings;
        settings.width = 540;
        settings.height = 960;
        settings.minHeight = 200;
        // A fatal assertion inside a helper returns from that helper alone; the wrapper makes
        // SetUp stop too, before later steps use a window that did not open.
        ASSERT_NO_FATAL_FAILURE(app.Open(settings));
        GameStartup::Start(app.engine);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
        WorldSettings worldSettings;
        WorldEntryManager* world = nullptr;
        ASSERT_NO_FATAL_FAILURE(testing::OpenWindowWorld("Window", worldSettings, world));
        // The design goes into the persistent build before the world scene is loaded, since the
        // test needs a player rocket to be there once that scene is active.
        Base::saver->SaveBuildPersistent(
            Blueprint(testing::StackedPartSaves({"Fuel Tank_0_0", "Probe_0_0"}), {}, 0, 0, true), false);
        Base::sceneLoader->LoadWorldScene(true);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("World")));
        app.Frames(30);
    }

    engine::testing::WindowedEngine app;
    testing::GameLayersScope layers;
    StringLog log;
};

TEST_F(RevertMenuWindow, TheFailureMenuShowsItsCauseAndDimsTheRevertsItCannotDo) {
    // The cast gives null when the player is no rocket, and the assertion below catches that
    // before the pointer is used.
    auto* rocket = dynamic_cast<Rocket*>(World::PlayerController::main->player.Value().Get());
    ASSERT_TRUE(rocket && RevertMenu::main);
    RevertMenu& menu = *RevertMenu::main;
    RocketManager::DestroyRocket(*rocket, DestructionReason::TerrainCollision);
    // The wait ends on the first frame the menu is current; the limit of 600 frames turns a menu
    // that stays shut into a failure, not a hang.
    for (int i = 0; i < 600 && !menu.IsCurrent(); ++i) app.Frames(1);
    ASSERT_TRUE(menu.IsCurrent()) << "the menu opens after the wait";
    app.Frames(3);
    auto shot = app.Shot("revert-menu-portrait");
    ASSERT_TRUE(shot);

    const Box reason = ScreenBox(menu.reasonText->sceneObject());
    EXPECT_GT(TextPixels(*shot, reason), 200) << "the cause is written in the panel";
    EXPECT_NE(menu.reasonText->Text().find("FAILURE CAUSE:"), std::string::npos);

    // Right after a launch there is no backup: the two backup reverts are off, the others on.
    const auto label = [](const engine::Ref<Button>& button) {
        // The box is that of the text inside the button, so the comparison below is between
        // letters and not between button frames.
        return ScreenBox(button->sceneObject()->GetComponentInChildren<engine::TextLabel>()->sceneObject());
    };
    ASSERT_TRUE(menu.revertToLaunch->isEnabled && !menu.revertTo_30_Sec->isEnabled &&
                !menu.revertTo_3_Min->isEnabled);
    // The dimmer of the two enabled labels is set against the brighter of the two disabled ones,
    // so the check holds for whichever pair is closest.
    const int on =
        std::min(Brightest(*shot, label(menu.revertToLaunch)), Brightest(*shot, label(menu.revertToSave)));
    const int off =
        std::max(Brightest(*shot, label(menu.revertTo_30_Sec)), Brightest(*shot, label(menu.revertTo_3_Min)));
    // In whole numbers, enabled labels at 200 give a limit of 140, so a disabled label may reach
    // 139.
    EXPECT_LT(off, on * 7 / 10) << off << " against " << on;
    menu.Close();
    app.engine.Quit();
}

}  // namespace
}  // namespace Tavo
