/*
 * Checks that a group of started sounds levels its sources as sound times group times setting, and
 * that it counts as playing while one of them sounds or waits out a delay. The fixture hands out
 * sound and source pairs on one shared object, and the tests then advance time with Run and read
 * the results straight from the sources. The last test goes through SoundPlayer instead, where
 * later plays prune the list that the volume setting is applied to.
 */
#include "src/app/Base.h"
#include "src/audio/PlayingSoundGroup.h"
#include "src/audio/SoundClips.h"
#include "src/audio/SoundEffect.h"
#include "src/audio/SoundPlayer.h"
#include "tests/audio/AudioTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tavo {
namespace {

class SoundGroupTest : public testing::AudioScene {
protected:
    SoundGroupTest() {
        // At 0.1 s the clip is over within each 0.2 s Run that follows a start without delay.
        WriteClip("Short", 0.1f);
        holder = engine::SceneObject::Create("Sources");
    }

    // A sound of the short clip on a fresh source of its own.
    SoundSource Pair(float soundVolume) const {
        Sound sound;
        sound.clip = SoundClips::Load("Short");
        sound.volume = soundVolume;
        auto* source = holder->AddComponent<engine::AudioSource>();
        source->SetClip(sound.clip);
        return {sound, source};
    }

    engine::SceneObject* holder = nullptr;
};

TEST_F(SoundGroupTest, EverySourceGetsSoundTimesGroupTimesSettingAndGoneSourcesAreSkipped) {
    struct Case {
        float first, second, group, setting;
    } cases[] = {
        {1, 1, 1, 1}, {0.5f, 0.25f, 0.8f, 0.5f}, {1, 0.5f, 0, 1}, {0.5f, 1, 1, 0}, {0, 1, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        // Set before the group is levelled. The second case gives 0.5 * 0.8 * 0.5 = 0.2 for the
        // first source and 0.25 * 0.8 * 0.5 = 0.1 for the second.
        audio->SetSoundVolume(c.setting);
        const PlayingSoundGroup group({Pair(c.first), Pair(c.second)}, c.group);
        group.UpdateVolume();
        engine::AudioSource* first = group.sources()[0].second.Get();
        engine::AudioSource* second = group.sources()[1].second.Get();
        EXPECT_FLOAT_EQ(first->volume(), c.first * c.group * c.setting) << c.first << " " << c.group;
        EXPECT_FLOAT_EQ(second->volume(), c.second * c.group * c.setting) << c.second << " " << c.group;

        // The setting is read at each call, and a destroyed source does not stop the others.
        engine::DestroyImmediate(first);
        // Halving the setting must halve the surviving source, from 0.1 to 0.05 in the second
        // case, while the group's own volume stays as given.
        audio->SetSoundVolume(c.setting / 2);
        group.UpdateVolume();
        EXPECT_FLOAT_EQ(second->volume(), c.second * c.group * c.setting / 2) << c.second << " " << c.group;
        EXPECT_EQ(group.volume(), c.group);
    }
}

TEST_F(SoundGroupTest, PlaysWhileAnySourcePlaysOrWaitsOutItsDelay) {
    SoundSource now = Pair(1);
    SoundSource later = Pair(1);
    const PlayingSoundGroup group({now, later}, 1);
    EXPECT_FALSE(group.IsPlaying()) << "nothing started";
    now.second->Play();
    later.second->PlayDelayed(0.3f);
    EXPECT_TRUE(group.IsPlaying());
    // Now at 0.2 s: the first clip ended at 0.1 s and the second starts at 0.3 s. The next checks
    // fall at 0.35 s, while it sounds, and at 0.45 s, after its end at 0.4 s.
    Run(0.2f);
    EXPECT_FALSE(now.second->isPlaying());
    EXPECT_TRUE(group.IsPlaying()) << "the second waits out its delay";
    Run(0.15f);
    EXPECT_TRUE(later.second->isPlaying());
    EXPECT_TRUE(group.IsPlaying());
    Run(0.1f);
    EXPECT_FALSE(group.IsPlaying());

    // Started again so that the false below comes from the destroyed source and not from a clip
    // that had already ended.
    later.second->Play();
    engine::DestroyImmediate(later.second.Get());
    EXPECT_FALSE(group.IsPlaying()) << "a destroyed source plays nothing";
}

// The player forgets finished 2D plays; one that still waits out a delay must keep following the setting.
TEST_F(SoundGroupTest, APlayStillWaitingOutItsDelayIsReleveledAfterLaterPlays) {
    auto* player = engine::SceneObject::Create("Sound Player")->AddComponent<SoundPlayer>();
    Base::sound = player;
    // The player has to be started before the setting changes, or it would not hear of the change.
    driver.Step();
    SoundEffect delayed;
    Sound sound;
    sound.clip = SoundClips::Load("Short");
    sound.delay = 0.5f;
    delayed.sounds.push_back(sound);
    SoundEffect click;
    click.sounds.push_back({SoundClips::Load("Short")});

    delayed.Play2D(0.5f);
    // The pool was empty, so its first entry belongs to the delayed play. The pointer is kept
    // because the clicks below use the pool too.
    engine::AudioSource* waiting = player->sourcePool()[0].source.Get();
    Run(0.2f);
    click.Play2D();  // prunes what has finished
    Run(0.2f);
    click.Play2D();
    // At 0.4 s the delay of 0.5 s is still running, and two clicks have pruned the list since. A
    // play dropped by them would stay at 0.5 instead of falling to 0.2.
    audio->SetSoundVolume(0.4f);
    EXPECT_TRUE(waiting->isPlaying());
    EXPECT_FLOAT_EQ(waiting->volume(), 0.5f * 0.4f);
    // The pointer is static and would otherwise carry this test's player into the next test.
    Base::sound = nullptr;
}

}  // namespace
}  // namespace Tavo
