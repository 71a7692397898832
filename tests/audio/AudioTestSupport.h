#pragma once
#include "src/audio/AudioSettings.h"
#include "src/audio/SoundClips.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Tavo::testing {

// A mono 16-bit WAV of a steady tone, `seconds` long.
inline void WriteToneWav(const std::filesystem::path& path, float seconds, int rate = 8000) {
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * static_cast<float>(rate)));
    std::vector<std::uint8_t> bytes;
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    auto tag = [&bytes](const char* text) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(text[i]));
    };
    tag("RIFF");
    put(36 + frames * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate) * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) put(static_cast<std::uint16_t>(i % 2 ? 8000 : -8000), 2);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A running engine with a mixer that keeps time by frames, an audio-settings component in a data folder of
// its own, and a resource folder of its own for test clips (WriteClip). The resource folder of the game
// comes back afterwards.
class AudioScene : public ::testing::Test {
protected:
    AudioScene() : mixer(driver.engine()), previousRoot(engine::Resources::root()) {
        engine::Display::Reset();
        std::filesystem::create_directories(data.path() / "resources");
        engine::Resources::SetRoot(data.path() / "resources");
        SoundClips::ReleaseUnused();
        audio = engine::SceneObject::Create("Audio Settings")->AddComponent<AudioSettings>();
    }
    ~AudioScene() override {
        engine::Resources::SetRoot(previousRoot);
        engine::Display::Reset();
    }

    // A clip of the given length among the test's resources.
    void WriteClip(const std::string& name, float seconds) {
        WriteToneWav(data.path() / "resources" / "Sounds" / (name + ".wav"), seconds);
        engine::Resources::Clear();
    }

    // Frames of 1/60 s until `seconds` have passed.
    void Run(float seconds) {
        const int frames = static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f));
        driver.StepFrames(frames);
    }

    engine::testing::ScopedDataFolder data;
    LogCounter log;
    engine::HeadlessDriver driver;
    engine::AudioMixer mixer;
    std::filesystem::path previousRoot;
    AudioSettings* audio = nullptr;
};

}  // namespace Tavo::testing
