/*
 * Checks the path of the two volumes between the settings file and their observable values, in
 * both directions. On load the component publishes its defaults first and the file's values once a
 * frame has run; on a change it publishes at once and writes the file at the end of the frame.
 */
#include "src/audio/AudioSettings.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonFiles.h"
#include "tests/audio/AudioTestSupport.h"

#include "engine/core/Handler.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tavo {
namespace {

class AudioSettingsTest : public testing::AudioScene {
protected:
    FilePath File() const { return FileLocations::GetSettingsFile("AudioSettings"); }
};

TEST(AudioSettingsLoad, PublishesTheFilesVolumesOverTheDefaults) {
    struct Case {
        const char* file;  // null: none
        float sound;
        float music;
    };
    // A key missing from the file keeps its default of 1, while a stored 0 is a real value and
    // stays 0. Text that does not parse leaves both at 1.
    const Case cases[] = {{nullptr, 1, 1},
                          {R"({"soundVolume":0.25,"musicVolume":0.75})", 0.25f, 0.75f},
                          {R"({"musicVolume":0})", 1, 0},
                          {"not json", 1, 1}};
    for (const Case& c : cases) {
        engine::testing::ScopedDataFolder folder;
        testing::LogCounter log;
        engine::HeadlessDriver run;
        if (c.file) FileLocations::GetSettingsFile("AudioSettings").WriteText(c.file);
        auto* settings = engine::SceneObject::Create("Audio")->AddComponent<AudioSettings>();
        std::vector<float> heard;
        // Subscribed before the first step, so for the file with 0.25 the first value heard is
        // still 1.
        settings->soundVolume.OnChange() += engine::Handler<float>::Keyed(
            engine::HandlerKey(&heard), [&heard](float v) { heard.push_back(v); });
        run.Step();
        EXPECT_EQ(settings->soundVolume.Value(), c.sound) << (c.file ? c.file : "no file");
        EXPECT_EQ(settings->musicVolume.Value(), c.music) << (c.file ? c.file : "no file");
        EXPECT_EQ(heard.front(), 1) << "the default until the file is read";
    }
}

TEST_F(AudioSettingsTest, SettingAVolumeStoresPublishesAndSaves) {
    // Lets the initial load finish first, so that it cannot overwrite the volumes set next.
    driver.Step();
    audio->SetMusicVolume(0.4f);
    audio->SetSoundVolume(0.1f);
    EXPECT_FLOAT_EQ(audio->musicVolume.Value(), 0.4f);
    EXPECT_FLOAT_EQ(AudioSettings::CurrentSoundVolume(), 0.1f);
    driver.Step();  // both changes written at the frame's end
    AudioSettings::Data saved;
    ASSERT_TRUE(JsonFiles::TryLoad(File(), saved));
    EXPECT_FLOAT_EQ(saved.soundVolume, 0.1f);
    EXPECT_FLOAT_EQ(saved.musicVolume, 0.4f);
    // Loading back would succeed under any key name the reader and writer share; this pins the
    // name in the file.
    EXPECT_NE(File().ReadText().find("\"soundVolume\""), std::string::npos);
}

}  // namespace
}  // namespace Tavo
