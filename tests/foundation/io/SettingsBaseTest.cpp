#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/SettingsBase.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

namespace Tavo {
namespace {

struct AudioRecord {
    float soundVolume = 0.8f;
    float musicVolume = 0.5f;
    bool muted = false;
    engine::Vector2 panelOffset{10.0f, -4.0f};
    engine::Color accent{0.1f, 0.2f, 0.3f, 1.0f};

    static constexpr auto JsonMembers() {
        return std::tuple{
            JsonField("soundVolume", &AudioRecord::soundVolume),
            JsonField("musicVolume", &AudioRecord::musicVolume), JsonField("muted", &AudioRecord::muted),
            JsonField("panelOffset", &AudioRecord::panelOffset), JsonField("accent", &AudioRecord::accent)};
    }
};

// Loads when it starts, like every settings component.
class TestSettings : public SettingsBase<AudioRecord> {
public:
    using SettingsBase::Load;
    using SettingsBase::Save;
    int loads = 0;
    AudioRecord seenOnLoad;

protected:
    std::string FileName() const override { return "AudioSettings"; }
    void OnLoad() override {
        ++loads;
        seenOnLoad = settings;
    }
    void OnStart() override { Load(); }
};

class SettingsBaseTest : public ::testing::Test {
protected:
    TestSettings* Start() {
        auto* settings = engine::SceneObject::Create("Settings")->AddComponent<TestSettings>();
        driver.Step();
        return settings;
    }
    FilePath File() const { return FileLocations::GetSettingsFile("AudioSettings"); }

    engine::testing::ScopedDataFolder data;
    testing::LogCounter log;
    engine::HeadlessDriver driver;
};

TEST_F(SettingsBaseTest, LoadReadsTheFileOverTheDefaults) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        float soundVolume;
        float musicVolume;
        float offsetY;
        int logLines;
    };
    const Case cases[] = {
        {"missing", nullptr, 0.8f, 0.5f, -4.0f, 0},
        {"partial", R"({"musicVolume":0.25})", 0.8f, 0.25f, -4.0f, 0},
        {"partial vector", R"({"panelOffset":{"y":3}})", 0.8f, 0.5f, 3.0f, 0},
        {"full", R"({"soundVolume":0,"musicVolume":1,"muted":true,"panelOffset":{"x":0,"y":0}})", 0.0f, 1.0f,
         0.0f, 0},
        {"unknown members", R"({"volume":0.1,"musicVolume":0.3})", 0.8f, 0.3f, -4.0f, 0},
        {"empty", "", 0.8f, 0.5f, -4.0f, 1},
        {"not json", "soundVolume=0.2", 0.8f, 0.5f, -4.0f, 1},
        {"cut off", R"({"soundVolume":0.2,)", 0.8f, 0.5f, -4.0f, 1},
        {"wrong kind", R"({"soundVolume":"loud"})", 0.8f, 0.5f, -4.0f, 1},
    };
    for (const Case& c : cases) {
        File().DeleteFile();
        if (c.text) File().WriteText(c.text);
        const int before = log.lines();
        TestSettings* settings = Start();
        EXPECT_EQ(settings->loads, 1) << c.name;
        EXPECT_EQ(settings->settings.soundVolume, c.soundVolume) << c.name;
        EXPECT_EQ(settings->settings.musicVolume, c.musicVolume) << c.name;
        EXPECT_EQ(settings->settings.panelOffset.y, c.offsetY) << c.name;
        EXPECT_EQ(settings->settings.accent, engine::Color(0.1f, 0.2f, 0.3f, 1.0f)) << c.name;
        EXPECT_EQ(settings->seenOnLoad.musicVolume, c.musicVolume)
            << c.name << ": OnLoad sees the loaded record";
        EXPECT_EQ(log.lines() - before, c.logLines) << c.name;
        EXPECT_EQ(File().FileExists(), c.text != nullptr) << c.name << ": loading writes nothing";
    }
}

TEST_F(SettingsBaseTest, AFolderWhereTheFileShouldBeIsLoggedOnceAndGivesTheDefaults) {
    std::filesystem::create_directories(File().ToPathString());
    TestSettings* settings = Start();
    EXPECT_EQ(log.lines(), 1);
    EXPECT_NE(log.last().find(File().ToString()), std::string::npos) << log.last();
    EXPECT_EQ(settings->settings.musicVolume, 0.5f);
    EXPECT_EQ(settings->loads, 1);
}

TEST_F(SettingsBaseTest, SaveWritesTheWholeRecordIndentedAndLoadReadsItBack) {
    TestSettings* settings = Start();
    settings->settings.musicVolume = 0.125f;
    settings->settings.muted = true;
    settings->Save();
    EXPECT_EQ(File().ReadText(), R"({
  "soundVolume": 0.8,
  "musicVolume": 0.125,
  "muted": true,
  "panelOffset": {
    "x": 10.0,
    "y": -4.0
  },
  "accent": {
    "r": 0.1,
    "g": 0.2,
    "b": 0.3,
    "a": 1.0
  }
})");
    TestSettings* again = Start();
    EXPECT_EQ(again->settings.musicVolume, 0.125f);
    EXPECT_TRUE(again->settings.muted);
}

TEST_F(SettingsBaseTest, AFailedSaveIsLoggedAndTheRecordKept) {
    TestSettings* settings = Start();
    // A folder where the file should be.
    File().GetFolder().CloneAndExtend("AudioSettings.txt").CreateFolder();
    settings->settings.musicVolume = 0.75f;
    const int before = log.lines();
    settings->Save();
    EXPECT_EQ(log.lines() - before, 1);
    EXPECT_EQ(settings->settings.musicVolume, 0.75f);
}

}  // namespace
}  // namespace Tavo
