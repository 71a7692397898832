/*
 * Drives an audio module through the real sound player and reads the results off the audio sources
 * on the module's scene object. A test builds a part with MakeModule, steps a frame so that the
 * module starts, then changes "power"; the change reaches the volume expression and from there the
 * sources. Start-up has to come before the change, since earlier ones do not count. Clip lengths
 * of 0.1 s and 1 s turn "is it still playing" into a measure of when a sound began. Expected
 * volumes carry a factor of 0.5 from the sound setting made in the fixture.
 */
#include "src/app/Base.h"
#include "src/audio/PartSoundPlayer.h"
#include "src/audio/SoundClips.h"
#include "src/audio/SoundEffect.h"
#include "src/audio/SoundPlayer.h"
#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/PartFields.h"
#include "src/parts/modules/AudioModule.h"
#include "tests/audio/AudioTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"

#include <gtest/gtest.h>

#include <exception>
#include <fstream>
#include <memory>
#include <vector>

namespace Tavo {
namespace {

// Part sounds whose volume follows the part's "power" variable.
class AudioModuleTest : public testing::AudioScene {
protected:
    // The clips are written before any test loads them, and the sound player is published through
    // Base::sound before a module needs it. The volume is set after the frame in which the
    // settings read their file, so 0.5 is what the tests run with.
    AudioModuleTest() {
        PartFields::Register();
        WriteClip("Short", 0.1f);
        WriteClip("Long", 1.0f);
        sounds = engine::SceneObject::Create("Sound Player")->AddComponent<SoundPlayer>();
        Base::sound = sounds;
        driver.Step();  // the settings read their file
        audio->SetSoundVolume(0.5f);
    }
    // Base::sound is static and outlives the fixture, so it must not keep pointing at this test's
    // player.
    ~AudioModuleTest() override { Base::sound = nullptr; }

    // The clip must be one the constructor wrote, and the delay is in seconds. Fields not set here
    // keep their defaults.
    static Sound MakeSound(const char* clip, float volume, float delay = 0) {
        Sound sound;
        sound.clip = SoundClips::Load(clip);
        sound.volume = volume;
        sound.delay = delay;
        return sound;
    }

    // Not started yet: the caller steps a frame for that.
    AudioModule* MakeModule(std::vector<Sound> effectSounds, bool loop = false, bool playOnStart = false,
                            const char* pitch = "1") {
        engine::SceneObject* part = engine::SceneObject::Create("Engine");
        // Replaces the member, so after a second MakeModule call SetPower moves the newest part
        // alone and the earlier module keeps its last value.
        variables = part->AddComponent<Variables::VariablesModule>();
        // Power begins at 0, which lets a test choose the moment the volume first rises.
        variables->doubleVariables.SetValue("power", 0, {true, false});
        auto effect = std::make_shared<SoundEffect>();
        effect->sounds = std::move(effectSounds);
        // Added inactive so the fields are in place before it is created.
        part->SetActive(false);
        auto* module = part->AddComponent<AudioModule>();
        module->soundEffect = effect;
        module->volume.input = "power";
        module->volume.variables = variables;
        module->pitch.input = pitch;
        module->pitch.variables = variables;
        module->loop = loop;
        module->playOnStart = playOnStart;
        part->SetActive(true);
        return module;
    }
    // The module reacts inside this call: tests look at its player and sources straight
    // afterwards, with no frame in between.
    void SetPower(double value) { variables->doubleVariables.GetVariable("power")->SetValue(value); }
    // The tests count on source i playing sound i of the effect.
    static std::vector<engine::AudioSource*> Sources(const AudioModule& module) {
        return module.sceneObject()->GetComponents<engine::AudioSource>();
    }

    SoundPlayer* sounds = nullptr;
    Variables::VariablesModule* variables = nullptr;
};

TEST_F(AudioModuleTest, VolumeAboveZeroPlaysAtZeroStopsAndTheSamePlayerPlaysAgain) {
    AudioModule* module = MakeModule({MakeSound("Long", 0.8f)});
    driver.Step();
    ASSERT_TRUE(module->started);
    EXPECT_EQ(module->player, nullptr) << "nothing plays before the volume rises";

    SetPower(0.5);
    ASSERT_NE(module->player, nullptr);
    // Holding a share keeps the first player alive, so a replacement could not turn up at the same
    // address and pass the comparisons below.
    const std::shared_ptr<PartSoundPlayer> first = module->player;
    ASSERT_EQ(Sources(*module).size(), 1u);
    engine::AudioSource* source = Sources(*module)[0];
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.5f * 0.8f * 0.5f) << "module x sound x setting";
    EXPECT_FLOAT_EQ(source->spatialBlend(), 1) << "positioned on the part";

    SetPower(0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(module->player, first);

    // Half a second passes while stopped. Had the clip run on silently, it would end 0.5 s after
    // the restart and fail the check at 0.9 s; 0.9 + 0.2 = 1.1 s is then past the full clip.
    Run(0.5f);
    SetPower(0.3);
    EXPECT_EQ(module->player, first) << "the same player";
    EXPECT_EQ(Sources(*module).size(), 1u) << "no new sources";
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.3f * 0.8f * 0.5f);
    Run(0.9f);
    EXPECT_TRUE(source->isPlaying()) << "from the start";
    Run(0.2f);
    EXPECT_FALSE(source->isPlaying()) << "the whole clip, no more";
}

TEST_F(AudioModuleTest, ChangesBeforeStartUpAreIgnoredAndTheFirstAfterItCounts) {
    AudioModule* module = MakeModule({MakeSound("Long", 1)});
    SetPower(0.5);
    EXPECT_EQ(module->player, nullptr);
    driver.Step();
    EXPECT_EQ(module->player, nullptr) << "start-up itself plays only with playOnStart";
    // The volume was already above zero at 0.5, so what starts the sound is a change after
    // start-up, not a crossing of zero.
    SetPower(0.6);
    ASSERT_NE(module->player, nullptr);
    EXPECT_TRUE(module->player->IsPlaying());

    // Its own power is still 0, so playOnStart alone brings this player into being.
    AudioModule* onStart = MakeModule({MakeSound("Long", 1)}, false, true);
    EXPECT_EQ(onStart->player, nullptr);
    driver.Step();
    ASSERT_NE(onStart->player, nullptr);
    EXPECT_TRUE(onStart->player->IsPlaying());
}

TEST_F(AudioModuleTest, ADelayedSoundOfTheEffectStartsThatMuchLater) {
    // The second clip waits until 0.2 s and ends at 0.3 s. The checks fall at 0.15, 0.25 and 0.35
    // s: waiting, sounding, over. A source counts as playing during its delay too, so the end is
    // what tells the delay was kept.
    AudioModule* module = MakeModule({MakeSound("Short", 1), MakeSound("Short", 1, 0.2f)});
    driver.Step();
    SetPower(1);
    const auto sources = Sources(*module);
    ASSERT_EQ(sources.size(), 2u);
    Run(0.15f);
    EXPECT_FALSE(sources[0]->isPlaying()) << "at once, and done";
    EXPECT_TRUE(sources[1]->isPlaying()) << "waiting out its delay";
    Run(0.1f);
    EXPECT_TRUE(sources[1]->isPlaying()) << "started 0.2 s in";
    Run(0.1f);
    EXPECT_FALSE(sources[1]->isPlaying());
}

TEST_F(AudioModuleTest, RaisingTheVolumeOfAPlayingSoundDoesNotRestartIt) {
    AudioModule* looping = MakeModule({MakeSound("Long", 1)}, true);
    driver.Step();
    SetPower(0.2);
    // 0.6 + 0.6 = 1.2 s, longer than the 1 s clip, so a source still playing at the end must have
    // looped.
    Run(0.6f);
    SetPower(0.9);
    Run(0.6f);
    ASSERT_EQ(Sources(*looping).size(), 1u);
    EXPECT_TRUE(Sources(*looping)[0]->isPlaying()) << "loops past the clip's end";
    EXPECT_FLOAT_EQ(Sources(*looping)[0]->volume(), 0.9f * 0.5f);

    // Without a loop the end of the clip shows where it started.
    AudioModule* once = MakeModule({MakeSound("Long", 1)});
    driver.Step();
    SetPower(0.2);
    Run(0.6f);
    SetPower(0.9);
    // 0.6 + 0.5 = 1.1 s is past the clip's end; a restart at 0.6 s would have kept it playing
    // until 1.6 s.
    Run(0.5f);
    EXPECT_FALSE(Sources(*once)[0]->isPlaying()) << "it ran on from where it was";
}

TEST_F(AudioModuleTest, PitchFollowsItsExpressionOnceThereIsAPlayer) {
    AudioModule* module = MakeModule({MakeSound("Long", 1)}, false, false, "power * 2");
    driver.Step();
    SetPower(0.5);
    engine::AudioSource* source = Sources(*module)[0];
    EXPECT_FLOAT_EQ(source->pitch(), 1) << "a new player starts at its sounds' own pitch";
    // 0.75 * 2 = 1.5: once the player exists, a change of the variable reaches the source's pitch
    // at once.
    SetPower(0.75);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
}

// Sound effects are records a part template names; their clips are named too.
TEST_F(AudioModuleTest, TemplatesNameASoundEffectRecord) {
    {
        // The temporary stream closes at the end of the statement, so the record is complete on
        // disk before the template names it.
        std::ofstream(data.path() / "resources" / "Sounds" / "Engine_Loop.record.json") << R"({
            "type": "SoundEffect", "fields": {"sounds": [
                {"clip": "Long", "volume": 0.5, "pitch": 1.5, "range": 300}, {"clip": "Short", "delay": 0.2}]}})";
    }
    // The record was added after the fixture's set-up, so resources are cleared to have it looked
    // up afresh.
    engine::Resources::Clear();
    engine::SceneObject* original = engine::TemplateLoader::LoadText(R"({"components": [
        {"type": "VariablesModule", "fields": {"doubleVariables": {"saves": [{"name": "throttle", "data": 0}]}}},
        {"type": "AudioModule", "fields": {"soundEffect": "Engine_Loop", "volume": "throttle * 0.5",
                                           "loop": true}}]})",
                                                                     "Engine.template.json", "Engine");
    ASSERT_NE(original, nullptr);
    // The checks run on a clone: the effect has to come along with it, and its volume has to
    // follow the clone's own variables.
    auto* module = engine::CloneObject(*original)->GetComponent<AudioModule>();
    ASSERT_NE(module->soundEffect, nullptr);
    ASSERT_EQ(module->soundEffect->sounds.size(), 2u);
    EXPECT_EQ(module->soundEffect->sounds[0].clip, SoundClips::Load("Long"));
    EXPECT_EQ(module->soundEffect->sounds[0].range, 300);
    EXPECT_FLOAT_EQ(module->soundEffect->sounds[1].delay, 0.2f);
    driver.Step();
    // MakeModule was not used here, so the fixture's variables pointer is null and the variable is
    // reached through the clone.
    module->sceneObject()
        ->GetComponent<Variables::VariablesModule>()
        ->doubleVariables.GetVariable("throttle")
        ->SetValue(1);
    const auto sources = Sources(*module);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_TRUE(sources[0]->loop());
    // Throttle 1 gives a module volume of 0.5; times the record's 0.5 and the setting's 0.5 that
    // is 0.125.
    EXPECT_FLOAT_EQ(sources[0]->volume(), 0.5f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(sources[0]->maxDistance(), 300);

    // A name with no record behind it fails the load instead of leaving a module without an
    // effect.
    EXPECT_THROW(engine::TemplateLoader::LoadText(
                     R"({"components": [{"type": "AudioModule", "fields": {"soundEffect": "Nothing"}}]})",
                     "Bad.template.json", "Bad"),
                 std::exception);
}

}  // namespace
}  // namespace Tavo
