/*
 * Drives SoundPlayer through SoundEffect's Play2D and Play3D and checks the sources that result.
 * Flat plays draw on a pool on the player's own object, while spatial plays add sources to the
 * target and return a PartSoundPlayer that controls them. Both kinds follow the volume setting,
 * which the tests change in mid-play. The effects find the player through the static Base::sound,
 * so the fixture sets it before each test and clears it afterwards.
 */
#include "src/app/Base.h"
#include "src/audio/PartSoundPlayer.h"
#include "src/audio/SoundClips.h"
#include "src/audio/SoundEffect.h"
#include "src/audio/SoundPlayer.h"
#include "tests/audio/AudioTestSupport.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Tavo {
namespace {

class SoundPlayerTest : public testing::AudioScene {
protected:
    SoundPlayerTest() {
        // Two lengths: the short clip ends within a Run of 0.2 s, and the long one lasts through
        // the checks made on it.
        WriteClip("Short", 0.1f);
        WriteClip("Long", 1.0f);
        player = engine::SceneObject::Create("Sound Player")->AddComponent<SoundPlayer>();
        Base::sound = player;
        driver.Step();  // settings loaded, player subscribed
    }
    // Base::sound is static and outlives the fixture, so it is cleared before another test can
    // reach this player.
    ~SoundPlayerTest() override { Base::sound = nullptr; }

    static Sound MakeSound(const char* clip, float volume = 1, float delay = 0) {
        Sound sound;
        sound.clip = SoundClips::Load(clip);
        sound.volume = volume;
        sound.delay = delay;
        return sound;
    }
    static SoundEffect Effect(std::vector<Sound> sounds) {
        SoundEffect effect;
        effect.sounds = std::move(sounds);
        return effect;
    }
    // Ids in pool order. A slot gets a new id when it is reused, so comparing the whole list shows
    // both which slot was taken and that the others were left alone.
    std::vector<int> PoolIds() const {
        std::vector<int> ids;
        for (const auto& pooled : player->sourcePool()) ids.push_back(pooled.id);
        return ids;
    }
    // The index must be below the pool's size, so tests that rely on a certain size assert it
    // first.
    engine::AudioSource* Pooled(size_t i) const { return player->sourcePool()[i].source.Get(); }

    SoundPlayer* player = nullptr;
};

TEST_F(SoundPlayerTest, TwoDimensionalSourcesAreReusedOnceSilentUnderANewId) {
    const SoundEffect click = Effect({MakeSound("Short")});
    click.Play2D();
    click.Play2D();
    ASSERT_EQ(PoolIds(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(Pooled(0)->isPlaying());
    EXPECT_TRUE(Pooled(1)->isPlaying());
    engine::AudioSource* first = Pooled(0);

    Run(0.2f);  // both finished
    // Ids 0 and 1 are used up, so the third play puts id 2 on slot 0. Slot 1 loses its clip in the
    // search but keeps id 1.
    click.Play2D();
    EXPECT_EQ(PoolIds(), (std::vector<int>{2, 1})) << "the first free source, with the next id";
    EXPECT_EQ(Pooled(0), first);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(Pooled(1)->clip()) << "silent sources are cleared as the pool is searched";

    // The pool only grows to the most ever playing at once.
    Run(0.2f);
    // Each click is over before the next one starts, so one source is enough for all five and the
    // pool stays at the two that the first clicks needed.
    for (int i = 0; i < 5; ++i) {
        click.Play2D();
        Run(0.2f);
    }
    EXPECT_EQ(player->sourcePool().size(), 2u);
    for (const auto& pooled : player->sourcePool())
        EXPECT_EQ(pooled.source->sceneObject(), player->sceneObject());
}

TEST_F(SoundPlayerTest, EachSoundOfAnEffectGetsItsOwnSourceAndItsDelay) {
    const SoundEffect effect = Effect({MakeSound("Short"), MakeSound("Short", 1, 0.5f)});
    effect.Play2D();
    ASSERT_EQ(player->sourcePool().size(), 2u);
    engine::AudioSource* now = Pooled(0);
    engine::AudioSource* later = Pooled(1);
    // At 0.3 s the second sound still has 0.2 s to wait, and isPlaying counts that wait as
    // playing.
    Run(0.3f);
    EXPECT_FALSE(now->isPlaying());
    EXPECT_TRUE(later->isPlaying()) << "still waiting out its delay";
    // Now at 0.55 s. A 0.1 s clip that began before 0.45 s would be silent by now, so this check
    // pins the start, and the one at 0.65 s pins the end.
    Run(0.25f);
    EXPECT_TRUE(later->isPlaying()) << "started half a second after the call";
    Run(0.1f);
    EXPECT_FALSE(later->isPlaying());
}

TEST_F(SoundPlayerTest, VolumeIsTheProductOfSoundCallerAndSettingAndFollowsTheSetting) {
    audio->SetSoundVolume(0.5f);
    const SoundEffect quiet = Effect({MakeSound("Long", 0.5f)});
    quiet.Play2D(0.8f);
    auto* target = engine::SceneObject::Create("Engine");
    // The spatial source is added to the target and not to the pool, which is why it is fetched
    // from there below. The caller's volume of 2 is not capped by itself: 0.25 * 2 * 0.5 = 0.25.
    std::shared_ptr<PartSoundPlayer> engineSound =
        Effect({MakeSound("Long", 0.25f)}).Play3D(target->transform(), 2, true);
    ASSERT_TRUE(engineSound);
    engine::AudioSource* flat = Pooled(0);
    engine::AudioSource* spatial = target->GetComponent<engine::AudioSource>();
    EXPECT_FLOAT_EQ(flat->volume(), 0.5f * 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(spatial->volume(), 0.25f * 2 * 0.5f);

    // Nothing is played again here; the change of setting alone must reach both kinds of play.
    audio->SetSoundVolume(1);
    EXPECT_FLOAT_EQ(flat->volume(), 0.4f);
    EXPECT_FLOAT_EQ(spatial->volume(), 0.5f);

    audio->SetSoundVolume(0);
    EXPECT_EQ(flat->volume(), 0);
    EXPECT_EQ(spatial->volume(), 0);
    // A setting of 0 mutes the source without stopping it, so raising the setting later can bring
    // the sound back in mid-clip.
    EXPECT_TRUE(flat->isPlaying());
}

TEST_F(SoundPlayerTest, AReusedSourceEndsWithTheVolumeOfItsLatestPlay) {
    Effect({MakeSound("Short", 1)}).Play2D(1);
    Run(0.2f);
    // The first play ended at 0.1 s, so this one takes over its source. If the finished play were
    // still levelled, it could write 1 * 0.5 over the 0.3 * 0.5 = 0.15 that is expected.
    Effect({MakeSound("Long", 1)}).Play2D(0.3f);
    ASSERT_EQ(player->sourcePool().size(), 1u);
    audio->SetSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(Pooled(0)->volume(), 0.15f);
}

TEST_F(SoundPlayerTest, ThreeDimensionalSoundsFadeLinearlyOverTheirRange) {
    // The listener is never moved, so the target's x below is its distance from the listener.
    auto* listener = engine::SceneObject::Create("Listener");
    listener->AddComponent<engine::AudioListener>();
    auto* target = engine::SceneObject::Create("Separator");
    Sound sound = MakeSound("Long");
    sound.range = 100;
    sound.pitch = 1.5f;
    const std::shared_ptr<PartSoundPlayer> played = Effect({sound}).Play3D(target->transform(), 1, false);
    auto* source = target->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->maxDistance(), 100);
    EXPECT_EQ(source->minDistance(), 1);
    EXPECT_EQ(source->spatialBlend(), 1);
    EXPECT_EQ(source->panStereo(), 0);
    EXPECT_FALSE(source->loop());
    EXPECT_EQ(source->pitch(), 1.5f);
    EXPECT_TRUE(played->IsPlaying());

    struct Case {
        float distance;
        float gain;
    };
    // The gain falls in a straight line from 1 at distance 1 to 0 at the range of 100. At 50.5
    // that is 1 - 49.5 / 99 = 0.5. Nearer or farther it stays at the end values.
    for (const Case& c : {Case{0.5f, 1}, Case{1, 1}, Case{50.5f, 0.5f}, Case{100, 0}, Case{150, 0}}) {
        target->transform()->SetPosition({c.distance, 0, 0});
        EXPECT_NEAR(source->CurrentParameters().gainLeft, c.gain, 1e-5f) << "at " << c.distance;
    }

    // Every call adds sources of its own.
    Effect({sound, sound}).Play3D(target->transform(), 1, true);
    // One source from the first call and two from the second make three, but the player keeps one
    // entry for each call, hence two plays.
    EXPECT_EQ(target->GetComponents<engine::AudioSource>().size(), 3u);
    EXPECT_EQ(player->plays3D().size(), 2u);
    player->Clear3DSounds();
    EXPECT_TRUE(player->plays3D().empty());
    EXPECT_TRUE(played->IsPlaying()) << "forgetting a play does not stop it";
    // Without a transform to put sources on, the call returns a null pointer.
    EXPECT_FALSE(player->PlaySound_3D(Effect({sound}), nullptr, 1, false));
}

TEST_F(SoundPlayerTest, APartSoundPlayerReplaysStopsRepitchesAndOutlivesItsSources) {
    auto* target = engine::SceneObject::Create("Engine");
    Sound first = MakeSound("Short", 0.5f);
    // At double pitch the 0.1 s clip lasts 0.05 s, so it is over at the first check, while the
    // delayed sound still waits for 0.2 s.
    first.pitch = 2;
    Sound delayed = MakeSound("Short", 1, 0.2f);
    const std::shared_ptr<PartSoundPlayer> played =
        Effect({first, delayed}).Play3D(target->transform(), 0.5f, false);
    const auto sources = target->GetComponents<engine::AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    Run(0.15f);
    EXPECT_FALSE(sources[0]->isPlaying());
    EXPECT_TRUE(sources[1]->isPlaying());

    played->Play();  // from the start, the delay again
    EXPECT_TRUE(sources[0]->isPlaying());
    // The replay at 0.15 s restarts the delay, so the second sound runs from 0.35 s to 0.45 s and
    // is heard now, at 0.4 s. On the old delay it would have ended at 0.3 s.
    Run(0.25f);
    EXPECT_TRUE(sources[1]->isPlaying());
    played->Stop();
    EXPECT_FALSE(played->IsPlaying());

    // The pitch multiplies each sound's own pitch: 2 * 0.5 = 1 and 1 * 0.5 = 0.5.
    played->SetPitch(0.5f);
    EXPECT_FLOAT_EQ(sources[0]->pitch(), 1);
    EXPECT_FLOAT_EQ(sources[1]->pitch(), 0.5f);
    // The new volume replaces the 0.5 given to Play3D but keeps each sound's own: 0.5 * 0.4 = 0.2,
    // not 0.1.
    played->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(sources[0]->volume(), 0.2f);
    EXPECT_FLOAT_EQ(sources[1]->volume(), 0.4f);

    // From here on the raw pointers in sources dangle, so the checks go through the
    // PartSoundPlayer, which must skip the sources that are gone.
    engine::DestroyImmediate(target);
    played->Play();
    played->SetVolume(1);
    audio->SetSoundVolume(0.3f);  // re-levels a play whose sources are gone
    EXPECT_FALSE(played->IsPlaying());
}

}  // namespace
}  // namespace Tavo
