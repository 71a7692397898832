// Space music starts slowly once the view leaves the space centre's air and fades out quickly when it
// comes back or the player gets loud.
#include "src/world/scene/SpaceMusicPlayer.h"

#include "tests/parts/StandInRockets.h"
#include "tests/parts/modules/PropulsionParts.h"
#include "tests/world/RocketRig.h"
#include "tests/world/LoadedSystem.h"
#include "tests/world/WorldSceneFixture.h"

#include "src/app/Base.h"
#include "src/audio/MusicPlayer.h"
#include "src/audio/MusicPlaylist.h"
#include "src/audio/MusicTrack.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/world/Rocket.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world_base/SolarSystemLoader.h"

#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tavo {
namespace {

// Lets a test set the thruster level directly, so loudness can be tried without input or fuel.
class LoudAstronaut : public World::Astronaut_EVA {
public:
    float level = 0.0f;
    float MaxThrusterLevel() const override { return level; }
};

class SpaceMusicPlayerTest : public testing::WorldScene {
protected:
    // The music player gets a playlist with a single track, so a started playlist shows as track
    // index 0 and an untouched one as -1.
    void SetUp() override {
        BuildScene();
        testing::RegisterAsLoaded(system());
        controller->SetEnabled(false);  // the view is placed by hand

        auto* object = engine::SceneObject::Create("Space Music");
        music = object->AddComponent<MusicPlayer>();
        auto playlist = std::make_shared<MusicPlaylist>();
        playlist->tracks.push_back(MusicTrack{"Space", 1, 1, MusicTrack::TrackEnd::PlayNext});
        music->playlist = playlist;
        player = object->AddComponent<World::SpaceMusicPlayer>();
        player->music = music;
        // The view starts 100 m above Earth's radius before the first frame runs. Without this the
        // player could start the track during setup, and the check that nothing starts inside the
        // air would fail.
        ViewAtHeight(system()["Earth"], 100.0);
        driver.Step();
    }
    void TearDown() override { Base::planetLoader = nullptr; }

    // Puts the view straight above the planet on the +y side at rest; the height counts from the
    // planet's radius and not from the terrain.
    void ViewAtHeight(Planet& planet, double height) {
        view->SetViewLocation(Location(&planet, {0, planet.Radius() + height}, {}));
    }

    MusicPlayer* music = nullptr;
    World::SpaceMusicPlayer* player = nullptr;
};

TEST_F(SpaceMusicPlayerTest, SilentInTheSpaceCentresAirPlaysAboveIt) {
    Planet& earth = system()["Earth"];
    // The test needs a real border between air and space, so it stops here if Earth has no
    // atmosphere.
    ASSERT_TRUE(earth.HasAtmospherePhysics());
    EXPECT_FALSE(player->Playing());
    EXPECT_EQ(music->trackIndex, -1) << "nothing starts inside the air";

    // The view goes 1000 m above the top of the air and later 1000 m below it, so the two steps
    // differ only in the side of the border.
    ViewAtHeight(earth, earth.AtmosphereHeightPhysics() + 1000.0);
    driver.Step();
    EXPECT_TRUE(player->Playing());
    EXPECT_EQ(music->trackIndex, 0);
    // The fades are not symmetric: 8 s in and 4 s out. The values are the targets handed to the
    // music player, so no time has to pass before they can be checked.
    EXPECT_EQ(music->targetFade, 1.0f);
    EXPECT_EQ(music->fadeTime, 8.0f);

    ViewAtHeight(earth, earth.AtmosphereHeightPhysics() - 1000.0);
    driver.Step();
    EXPECT_FALSE(player->Playing());
    EXPECT_EQ(music->targetFade, 0.0f);
    EXPECT_EQ(music->fadeTime, 4.0f);

    // Another planet's air is no reason for silence.
    ViewAtHeight(system()["Moon"], 10.0);
    driver.Step();
    EXPECT_TRUE(player->Playing());
}

TEST_F(SpaceMusicPlayerTest, ALoudPlayerSilencesIt) {
    Planet& earth = system()["Earth"];
    // The view stays above the air for the whole test, which leaves the player's loudness as the
    // only thing that can stop the music.
    ViewAtHeight(earth, earth.AtmosphereHeightPhysics() + 1000.0);
    auto* object = engine::SceneObject::Create("Astronaut");
    auto* astronaut = object->AddComponent<LoudAstronaut>();
    controller->player.SetValue(astronaut);
    driver.Step();
    EXPECT_TRUE(player->Playing()) << "jet pack off";

    astronaut->level = 0.5f;
    driver.Step();
    EXPECT_FALSE(player->Playing());
    EXPECT_EQ(music->fadeTime, 4.0f);
    // The limit is exclusive: a level equal to it still counts as quiet, so the music returns.
    astronaut->level = 0.01f;  // not above the limit
    driver.Step();
    EXPECT_TRUE(player->Playing());
}

// The level is asked directly after each change, as it is worked out from the rocket's present
// state. A step is needed only before Playing(), which changes when the player component runs its
// frame.
TEST_F(SpaceMusicPlayerTest, ARocketIsAsLoudAsItsStrongestFiringEngineOrBooster) {
    Planet& earth = system()["Earth"];
    ViewAtHeight(earth, earth.AtmosphereHeightPhysics() + 1000.0);
    testing::RocketRig rig = testing::RocketRig::Make();
    Part* a = testing::StandInRockets::MakePart("A");
    Part* b = testing::StandInRockets::MakePart("B");
    EngineModule* engineA = testing::PropulsionParts::AddEngine(*a, "50");
    BoosterModule* booster = testing::PropulsionParts::AddBooster(*b, "0", "20");
    // The engine and the booster sit on different parts, so the level has to be gathered over the
    // whole rocket.
    rig.SetChain({a, b});
    controller->player.SetValue(rig.rocket);
    driver.Step();
    EXPECT_EQ(World::SpaceMusicPlayer::SoundLevel(rig.rocket), 0.0f);
    EXPECT_TRUE(player->Playing()) << "a quiet rocket";

    engineA->throttle_Out.SetValue(0.7f);
    EXPECT_EQ(World::SpaceMusicPlayer::SoundLevel(rig.rocket), 0.0f)
        << "an engine that is off makes no sound";
    engineA->engineOn.SetValue(true);
    engineA->throttle_Out.SetValue(0.7f);  // switching on sets the output afresh
    EXPECT_FLOAT_EQ(World::SpaceMusicPlayer::SoundLevel(rig.rocket), 0.7f);
    driver.Step();
    EXPECT_FALSE(player->Playing()) << "a loud rocket";
    EXPECT_EQ(music->fadeTime, 4.0f);

    // The engine is switched off first, so that whatever is heard next can come only from the
    // booster.
    engineA->engineOn.SetValue(false);
    booster->throttle_Out.SetValue(1.0f);
    EXPECT_EQ(World::SpaceMusicPlayer::SoundLevel(rig.rocket), 0.0f) << "a booster that does not burn";
    // A booster counts as burning while its component is enabled; its throttle output was already
    // 1 above and gave no sound.
    booster->SetEnabled(true);
    EXPECT_FLOAT_EQ(World::SpaceMusicPlayer::SoundLevel(rig.rocket), 1.0f) << "whatever the throttle";
    // With both sources off the rocket is quiet again, and the next frame brings the music back.
    booster->SetEnabled(false);
    driver.Step();
    EXPECT_TRUE(player->Playing());
    // Having no player is silence and not an error.
    EXPECT_EQ(World::SpaceMusicPlayer::SoundLevel(nullptr), 0.0f);
}

}  // namespace
}  // namespace Tavo
