#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using engine::AudioClip;
using engine::AudioSource;

namespace {

constexpr int kRate = 1000;  // a slow rate keeps the sample arithmetic readable

std::shared_ptr<AudioClip> Constant(float value, int frames) {
    return AudioClip::FromSamples("constant", 1, kRate,
                                  std::vector<float>(static_cast<size_t>(frames), value));
}

// Sample i is i / 1000.
std::shared_ptr<AudioClip> Ramp(int frames) {
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i) samples.push_back(static_cast<float>(i) / 1000.0f);
    return AudioClip::FromSamples("ramp", 1, kRate, std::move(samples));
}

}  // namespace

class Mixing : public ::testing::Test {
protected:
    Mixing() : mixer(driver.engine(), kRate) {
        mixer.SetClockedByFrames(false);
        engine::SceneObject::Create("Listener")->AddComponent<engine::AudioListener>();
    }

    AudioSource* MakeSource(const char* name, std::shared_ptr<AudioClip> clip,
                            engine::Vector3 position = {}) {
        auto* object = engine::SceneObject::Create(name);
        object->transform()->SetPosition(position);
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }

    std::vector<float> Mix(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        mixer.Mix(out.data(), frames);
        return out;
    }

    engine::HeadlessDriver driver;
    engine::AudioMixer mixer;
};

// One flat source at half volume and one spatial source at half its roll-off range, played at twice its
// speed: each output frame is their weighted sum.
TEST_F(Mixing, TwoSourcesWithVolumePitchAndRolloff) {
    AudioSource* flat = MakeSource("flat", Constant(0.8f, 1000));
    flat->SetVolume(0.5f);
    AudioSource* far = MakeSource("far", Ramp(1000), {6, 0, 0});
    far->SetSpatialBlend(1);
    far->SetMinDistance(1);
    far->SetMaxDistance(11);
    far->SetPitch(2);
    flat->Play();
    far->Play();
    const std::vector<float> out = Mix(100);
    for (int k = 0; k < 100; ++k) {
        const float expected = 0.8f * 0.5f + (2.0f * k / 1000.0f) * 0.5f;
        EXPECT_NEAR(out[2 * k], expected, 1e-5f) << "frame " << k;
        EXPECT_NEAR(out[2 * k + 1], expected, 1e-5f) << "frame " << k;
    }

    // Moved to the far edge it falls silent once the frame sends its new distance.
    far->transform()->SetPosition({0, 11, 0});
    driver.Step();
    EXPECT_NEAR(Mix(1)[0], 0.4f, 1e-6f);
    EXPECT_TRUE(far->isPlaying());

    // Half spatial: half of the sound ignores distance.
    far->SetSpatialBlend(0.5f);
    far->SetPitch(0);  // held where it is: 101 frames at speed 2 reached sample 202
    EXPECT_NEAR(Mix(1)[0], 0.4f + 0.202f * 0.5f, 1e-5f);
    EXPECT_NEAR(Mix(1)[0], 0.4f + 0.202f * 0.5f, 1e-5f);

    // Panned fully right, the flat source leaves the left channel.
    far->Stop();
    flat->SetPanStereo(1);
    const std::vector<float> panned = Mix(1);
    EXPECT_FLOAT_EQ(panned[0], 0.0f);
    EXPECT_NEAR(panned[1], 0.4f, 1e-6f);
}

TEST_F(Mixing, LinearRolloffBetweenMinAndMaxDistance) {
    struct Row {
        float distance, min, max, expected;
    };
    const Row rows[] = {
        {0, 1, 11, 1},    {1, 1, 11, 1},
        {6, 1, 11, 0.5f}, {8.5f, 1, 11, 0.25f},
        {11, 1, 11, 0},   {5000, 1, 5000, 0},
        {20, 1, 11, 0},   {5, 5, 5, 1},
        {6, 5, 5, 0},     {std::numeric_limits<float>::quiet_NaN(), 1, 11, 1},
    };
    for (const Row& r : rows)
        EXPECT_FLOAT_EQ(AudioSource::Rolloff(r.distance, r.min, r.max), r.expected)
            << r.distance << " in " << r.min << ".." << r.max;
}

TEST_F(Mixing, DelayedStartEndAndLoop) {
    AudioSource* once = MakeSource("once", Constant(0.5f, 100));
    once->PlayDelayed(0.05f);  // 50 frames
    EXPECT_TRUE(once->isPlaying());
    std::vector<float> out = Mix(200);
    EXPECT_FLOAT_EQ(out[2 * 49], 0.0f);
    EXPECT_FLOAT_EQ(out[2 * 50], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 149], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 150], 0.0f);
    EXPECT_FALSE(once->isPlaying());

    AudioSource* looped = MakeSource("looped", Ramp(10));
    looped->SetLoop(true);
    looped->Play();
    out = Mix(25);
    EXPECT_FLOAT_EQ(out[2 * 9], 0.009f);
    EXPECT_FLOAT_EQ(out[2 * 10], 0.0f);
    EXPECT_FLOAT_EQ(out[2 * 23], 0.003f);
    EXPECT_TRUE(looped->isPlaying());
    looped->Play();  // starts over
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.0f);
}

TEST_F(Mixing, SourcesStopWhenDisabledOrGivenAnotherClip) {
    AudioSource* source = MakeSource("s", Constant(0.5f, 1000));
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // a disabled source stays quiet
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    source->Play();
    source->SetClip(Constant(0.1f, 10));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.0f);
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

// Without an output device the mixer keeps time with the frames, so a clip still ends.
TEST_F(Mixing, WithoutADeviceSoundsEndInRealTime) {
    mixer.SetClockedByFrames(true);
    AudioSource* source = MakeSource("s", Constant(0.5f, 100));  // 0.1 s
    source->Play();
    driver.StepFrames(5);  // 5 / 60 s
    EXPECT_TRUE(source->isPlaying());
    driver.StepFrames(2);
    EXPECT_FALSE(source->isPlaying());
}
