/*
 * Tests a settings component that loads a record from a JSON file when it starts and writes it
 * back at the end of a frame. TestSettings is a small component over AudioRecord; the fixture's
 * Start adds one and steps a frame, so it has loaded by the time a test sees it. Save only marks
 * the record as waiting, so tests call Step before looking at the file. The later tests cover held
 * saves, files that can't be read or written, and the notice shown to the player.
 */
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/SettingsBase.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"

#include "src/foundation/logging/MsgLogger.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Tavo {
namespace {

struct AudioRecord {
    // These defaults are repeated as expected values in the tests below, in the load table and in
    // the exact saved text, so a change here has to be made there too.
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
    void Change(float musicVolume) {
        settings.musicVolume = musicVolume;
        Save();
    }
    int loads = 0;
    AudioRecord seenOnLoad;

protected:
    std::string FileName() const override { return "AudioSettings"; }
    void OnLoad() override {
        ++loads;
        // Copies the record at the moment of the call, which lets a test prove that OnLoad runs
        // after the values are in place and not before.
        seenOnLoad = settings;
    }
    void OnStart() override { Load(); }
};

class SettingsBaseTest : public ::testing::Test {
protected:
    TestSettings* Start() {
        auto* settings = engine::SceneObject::Create("Settings")->AddComponent<TestSettings>();
        // OnStart runs within this frame, so without the step the returned component would still
        // hold its defaults.
        driver.Step();
        return settings;
    }
    FilePath File() const { return FileLocations::GetSettingsFile("AudioSettings"); }
    // The music volume the file holds, or NaN when it holds none.
    float SavedMusic() const {
        AudioRecord saved;
        // NaN fails EXPECT_NEAR against any number, so a missing or unreadable file can't pass for
        // a saved value.
        return JsonFiles::TryLoad(File(), saved) ? saved.musicVolume : std::numeric_limits<float>::quiet_NaN();
    }

    // Members are destroyed in reverse order, so the driver goes first. A save still waiting at
    // that point is written while the data folder and the log counter exist.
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
    // A member absent from the file keeps its default, even inside a vector: {"y":3} leaves
    // panelOffset.x alone. A file that fails to parse gives nothing at all: "cut off" holds a
    // complete soundVolume of 0.2, yet 0.8 is expected. A missing file is normal and logs nothing,
    // while a broken one logs one line.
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
        // The counter runs on through all the cases, so each one compares against its own starting
        // count.
        const int before = log.lines();
        TestSettings* settings = Start();
        // OnLoad is called once whether the file was read, missing or broken.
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
    // A folder at this path is there but can't be read as a file, so unlike a missing file it is
    // logged.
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
    driver.Step();
    // The text is compared exactly: members in JsonMembers order, unchanged defaults included, two
    // spaces of indent, no newline at the end. Whole floats keep ".0", and 0.8f is written as 0.8
    // and not as its longer double value.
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
    // A second component has its own record, so these values can only have come from the file.
    TestSettings* again = Start();
    EXPECT_EQ(again->settings.musicVolume, 0.125f);
    EXPECT_TRUE(again->settings.muted);
}

TEST_F(SettingsBaseTest, AFailedSaveIsLoggedAndTheRecordKept) {
    TestSettings* settings = Start();
    // A folder where the file should be.
    File().GetFolder().CloneAndExtend("AudioSettings.txt").CreateFolder();
    settings->settings.musicVolume = 0.75f;
    // Taken after Start, which found no file and so logged nothing; the one line counted below
    // comes from the failed save.
    const int before = log.lines();
    settings->Save();
    driver.Step();
    EXPECT_EQ(log.lines() - before, 1);
    EXPECT_EQ(settings->settings.musicVolume, 0.75f);
}

}  // namespace
}  // namespace Tavo

namespace Tavo {
namespace {

// The toast as a test sees it.
class ToastLog : public MsgLogger {
public:
    // Makes its own string of each message, since the view doesn't own its text.
    void Log(std::string_view message) override { messages.emplace_back(message); }
    std::vector<std::string> messages;
};

TEST_F(SettingsBaseTest, ChangesOfOneFrameAreWrittenOnceAtItsEnd) {
    TestSettings* settings = Start();
    // The three changes share one frame, so the last value, 0.3, is the one written.
    for (const float volume : {0.1f, 0.2f, 0.3f}) settings->Change(volume);
    EXPECT_FALSE(File().FileExists()) << "nothing written before the frame ends";
    EXPECT_TRUE(settings->savePending());
    driver.Step();
    EXPECT_FALSE(settings->savePending());
    EXPECT_NEAR(SavedMusic(), 0.3f, 1e-5f);
    // A frame without changes writes nothing.
    File().DeleteFile();
    driver.Step();
    EXPECT_FALSE(File().FileExists());
}

TEST_F(SettingsBaseTest, ADragHoldsItsSavesAndWritesOnceWhenItEnds) {
    TestSettings* settings = Start();
    // Saved before the drag begins, so there is a known text to compare with during it.
    settings->Change(0.5f);
    driver.Step();
    const std::string before = File().ReadText();
    settings->BeginDrag();
    for (int frame = 0; frame < 37; ++frame) {
        // Falls by 0.01 a frame from 0.49 at frame 0 to 0.5 - 0.37 = 0.13 at frame 36, the value
        // expected once the drag ends.
        settings->Change(0.5f - 0.01f * static_cast<float>(frame + 1));
        driver.Step();
        // Stops at the first failure, so one early write isn't reported again for each frame that
        // follows.
        ASSERT_EQ(File().ReadText(), before) << "frame " << frame << " of the drag wrote the file";
    }
    settings->EndDrag();
    EXPECT_EQ(File().ReadText(), before) << "written at the frame's end";
    driver.Step();
    EXPECT_NEAR(SavedMusic(), 0.13f, 1e-5f);
    EXPECT_FALSE(settings->savePending());
}

TEST_F(SettingsBaseTest, ASaveStillWaitingIsWrittenWhenTheComponentGoes) {
    TestSettings* settings = Start();
    settings->BeginDrag();
    settings->Change(0.25f);
    // No frame runs after the change and the drag is never ended, so the write has to happen
    // during the destruction itself.
    engine::DestroyImmediate(settings->sceneObject());
    EXPECT_NEAR(SavedMusic(), 0.25f, 1e-5f);
}

TEST_F(SettingsBaseTest, AFileThatFailedToLoadIsKeptAsideBeforeTheFirstSave) {
    // Well-formed JSON with one member of the wrong kind. Its musicVolume of 0.3 is readable but
    // isn't taken, so the record stays at 0.5.
    const std::string broken = R"({"soundVolume": "loud", "musicVolume": 0.3, "muted": true})";
    const FilePath aside(File().ToPathString() + ".bad");
    File().WriteText(broken);
    // The name is already in use, so this also shows that an older copy is replaced by the newer
    // broken file.
    aside.WriteText("an older broken file");
    TestSettings* settings = Start();
    EXPECT_EQ(settings->settings.musicVolume, 0.5f) << "the record starts from its defaults";
    EXPECT_EQ(File().ReadText(), broken) << "loading changes nothing";

    const int before = log.lines();
    settings->Change(0.9f);
    driver.Step();
    EXPECT_EQ(aside.ReadText(), broken);
    EXPECT_NEAR(SavedMusic(), 0.9f, 1e-5f);
    // The one line reports the move and names the new path. The line about the failed load came
    // before the count was taken.
    ASSERT_EQ(log.lines() - before, 1);
    EXPECT_NE(log.last().find(aside.ToString()), std::string::npos) << log.last();

    // Kept once: later saves write over the file as usual.
    settings->Change(0.7f);
    driver.Step();
    EXPECT_EQ(aside.ReadText(), broken);
    EXPECT_EQ(log.lines() - before, 1);

    // A file that loaded is never moved aside.
    aside.DeleteFile();
    TestSettings* again = Start();
    again->Change(0.6f);
    driver.Step();
    EXPECT_FALSE(aside.FileExists());
}

// Two runs of the game over a data folder whose settings folder takes no file.
TEST(SettingsSaver, ThePlayerHearsOncePerRunThatSettingsCantBeSaved) {
    engine::testing::ScopedDataFolder data;
    testing::LogCounter log;
    ToastLog toast;
    bool toastShown = false;  // no toast yet at first
    // The function is static and captures locals by reference, so it is cleared at the end of the
    // test. It is asked again at each notice, which lets the toast appear halfway through a run.
    SettingsSaver::playerNotice = [&]() -> MsgLogger* { return toastShown ? &toast : nullptr; };
    const FilePath file = FileLocations::GetSettingsFile("AudioSettings");
    const FolderPath folder = file.GetFolder();
    // A plain file takes the folder's name, so no settings file can be created under it and each
    // save fails.
    folder.DeleteFolder();
    FilePath(folder.ToString()).WriteText("a file where the settings folder should be");
    {
        engine::HeadlessDriver driver;
        auto* settings = engine::SceneObject::Create("Settings")->AddComponent<TestSettings>();
        driver.Step();
        settings->Change(0.1f);
        driver.Step();
        // A notice that nobody could receive doesn't use up the run's one message: the failures
        // after the toast appears still produce it.
        EXPECT_TRUE(toast.messages.empty()) << "nobody to tell yet";
        toastShown = true;
        for (const float volume : {0.2f, 0.3f, 0.4f}) {
            settings->Change(volume);
            driver.Step();
        }
        // Three more saves fail, but the player is told once.
        ASSERT_EQ(toast.messages.size(), 1u);
        EXPECT_EQ(toast.messages[0], "Settings can't be saved in " + folder.ToString());
        EXPECT_EQ(settings->settings.musicVolume, 0.4f) << "the setting still applies";
    }
    {
        engine::HeadlessDriver driver;
        auto* settings = engine::SceneObject::Create("Settings")->AddComponent<TestSettings>();
        driver.Step();
        settings->Change(0.5f);
        driver.Step();
        // The toast outlives both drivers, so its count carries over: one message from the first
        // run and one from this one.
        EXPECT_EQ(toast.messages.size(), 2u) << "the next run tells again";
    }
    SettingsSaver::playerNotice = nullptr;
}

}  // namespace
}  // namespace Tavo
