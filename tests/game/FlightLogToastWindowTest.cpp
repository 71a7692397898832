// The 1 km mark passed in a real window: the toast shows for the player's vehicle and stays dark for
// another one.
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/app/Base.h"
#include "src/foundation/logging/StringLog.h"
#include "src/stats/StatsRecorder.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/WorldLocation.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldSettings.h"
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/TitleScreen.h"
#include "tests/world/WorldSceneFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <string>

namespace Tavo {
namespace {

// Counts the light pixels of a shot inside a screen box. The casts drop any fraction, so edges at
// 10.7 and 50.9 are read as 10 and 50.
int TextPixels(const engine::Texture& shot, const testing::Box& box) {
    return engine::testing::LightPixelsIn(shot, static_cast<int>(box.min.x), static_cast<int>(box.min.y),
                                          static_cast<int>(box.max.x), static_cast<int>(box.max.y));
}

// Puts a vehicle at rest on the planet's surface, straight up the y axis from its centre, with a
// recorder whose tracker can be driven by hand. `isPlayer` is the only state that differs between
// the test's two vehicles.
StatsRecorder* Vehicle(const char* name, Planet& earth, bool isPlayer) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    auto* location = object->AddComponent<WorldLocation>();
    location->SetValue(Location(&earth, {0, earth.Radius()}, {}));
    auto* player = object->AddComponent<testing::TestPlayer>();
    player->location = location;
    player->isPlayer.SetValue(isPlayer);
    auto* stats = object->AddComponent<StatsRecorder>();
    stats->tracker.recorder = stats;
    // Just under the 1000 m mark, so a next height of 1500 m crosses it: 900 < 1000 < 1500.
    stats->tracker.lastHeight = 900.0;
    // Resting on the ground as its own samples find it, so their landing toast cannot replace the one
    // under test whenever the first sample falls.
    stats->tracker.landed = true;
    stats->tracker.orbit = State_Orbit::None;
    return stats;
}

TEST(FlightLogToastWindow, TheFirstKilometreShowsOnlyForThePlayersVehicle) {
    engine::testing::WindowedEngine app;
    testing::GameLayersScope layers;
    ASSERT_NO_FATAL_FAILURE(app.Open());
    GameStartup::Start(app.engine);
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
    ASSERT_NO_FATAL_FAILURE(testing::HideTitleScreen());
    StringLog log;
    bool loaded = false;
    // The callback writes to a local that is checked on the next line, so the load has to report
    // before this call returns.
    Base::planetLoader->LoadSolarSystem(WorldSettings{}, log, [&](bool success) { loaded = success; });
    ASSERT_TRUE(loaded) << log.Text();
    Planet& earth = *Base::planetLoader->spaceCenter.Planet();
    StatsRecorder* mine = Vehicle("Mine", earth, true);
    StatsRecorder* theirs = Vehicle("Theirs", earth, false);
    app.Frames(5);
    ASSERT_TRUE(MsgDrawer::main && MsgDrawer::main->text);
    // Measured once, before either check, so both shots are read over the same area.
    const testing::Box toast = testing::ScreenBox(MsgDrawer::main->text->sceneObject());
    const Location above(&earth, {0, earth.Radius() + 1500.0}, {0, 100});

    // The other vehicle goes first, while no toast has been raised; text left over from the
    // player's toast would spoil the zero count.
    theirs->tracker.CheckHeight(above);
    app.Frames(20);
    auto others = app.Shot("1km-toast-another-vehicle");
    ASSERT_TRUE(others);
    EXPECT_EQ(TextPixels(*others, toast), 0) << "a toast for someone else's vehicle";

    mine->tracker.CheckHeight(above);
    app.Frames(20);  // past the toast's fade-in
    EXPECT_EQ(MsgDrawer::main->text->Text(), "Reached 1000m altitude");
    auto players = app.Shot("1km-toast-player");
    ASSERT_TRUE(players);
    // The text comparison above would pass even if nothing were drawn; the pixel count shows that
    // the toast is visible.
    EXPECT_GT(TextPixels(*players, toast), 50) << "no text in the toast";
}

}  // namespace
}  // namespace Tavo
