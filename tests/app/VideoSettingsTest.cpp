/*
 * Checks that a VideoSettings component keeps three things in step: its record in memory, the
 * settings file in the data folder, and what it asks of engine::Display. The fixture's tests
 * optionally write a file, call Start() to add the component and run the frame in which it loads,
 * then change values through its setters. Saved() runs one more frame and reads the file back, so
 * memory and disk can be compared separately. The load table stands apart from the fixture and
 * builds a new folder, log and driver for each case, so no case reads a file left by another.
 */
#include "src/app/VideoSettings.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonFiles.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// Members are built in declaration order and destroyed in reverse, so the data folder exists
// before the driver starts and is still there while the driver shuts down.
class VideoSettingsTest : public ::testing::Test {
protected:
    // Display is reached through static calls, so its state would carry over from one test to the
    // next; it is reset on both sides of each test.
    VideoSettingsTest() { engine::Display::Reset(); }
    ~VideoSettingsTest() override { engine::Display::Reset(); }

    FilePath File() const { return FileLocations::GetSettingsFile("VideoSettings"); }
    void WriteFile(const std::string& text) { File().WriteText(text); }
    // The record as the file holds it after this frame's end, or none without a file.
    std::optional<VideoSettings::Data> Saved() {
        // A setter's change is read from the file after a frame has ended, so the step has to come
        // before the look at the file.
        driver.Step();
        if (!File().FileExists()) return std::nullopt;
        VideoSettings::Data saved;
        JsonFiles::TryLoad(File(), saved);
        return saved;
    }
    // Each call adds another component and points settings at the newest one; the step gives it
    // the frame in which it loads its record.
    VideoSettings* Start() {
        settings = engine::SceneObject::Create("Video")->AddComponent<VideoSettings>();
        driver.Step();
        return settings;
    }

    engine::testing::ScopedDataFolder data;
    testing::LogCounter log;
    engine::HeadlessDriver driver;
    VideoSettings* settings = nullptr;
};

TEST_F(VideoSettingsTest, LoadPublishesTheMenuValuesAndAsksTheControlsToShowTheRecord) {
    WriteFile(R"({"menuScale":0.25,"menuOpacity":0.5,"fps":90})");
    // Start() is not used here because it would run the loading frame at once; the handlers below
    // have to be attached before that frame to see what loading publishes.
    settings = engine::SceneObject::Create("Video")->AddComponent<VideoSettings>();
    float seenScale = -1;
    settings->menuScale.OnChange() +=
        engine::Handler<float>::Keyed(engine::HandlerKey(this), [&seenScale](float v) { seenScale = v; });
    std::vector<int> fpsShown;  // the record's frame rate each time the controls are asked, at once only
    // The handler reads the record at the moment it is called, so a 90 here shows that the record
    // was already loaded when the controls were asked.
    settings->onControlsChanged += engine::Handler<bool>::Keyed(engine::HandlerKey(this), [&](bool instant) {
        EXPECT_TRUE(instant);
        fpsShown.push_back(settings->settings.fps);
    });
    driver.Step();
    EXPECT_FLOAT_EQ(seenScale, 0.25f);
    EXPECT_FLOAT_EQ(settings->menuOpacity.Value(), 0.5f);
    // Comparing the whole vector also proves that the controls were asked exactly once.
    EXPECT_EQ(fpsShown, std::vector<int>{90});
    // The stored 0.25 is a slider position, not the scale itself: 0.8 + 0.4 * 0.25 = 0.9.
    EXPECT_FLOAT_EQ(settings->GetMenuScale(), 0.9f);
}

// The limits apply when the scale is read, not when the slider is stored: a slider of 3 gives the
// scale of slider 1, yet the file keeps 3.
TEST_F(VideoSettingsTest, MenuScaleRunsFromPointEightToOnePointTwo) {
    struct Case {
        float slider;
        float scale;
    };
    // The expected values repeat the float arithmetic with 0.40000004f because the loop compares
    // exactly; a rounded 1.2f is checked separately with a tolerance at the end.
    const Case cases[] = {{-1.0f, 0.8f},
                          {0.0f, 0.8f},
                          {0.5f, 0.8f + 0.40000004f * 0.5f},
                          {1.0f, 0.8f + 0.40000004f},
                          {3.0f, 0.8f + 0.40000004f}};
    Start();
    for (const Case& c : cases) {
        settings->SetMenuScale(c.slider);
        EXPECT_EQ(settings->GetMenuScale(), c.scale) << "slider " << c.slider;
        EXPECT_EQ(Saved()->menuScale, c.slider) << "slider " << c.slider;
    }
    EXPECT_FLOAT_EQ(settings->GetMenuScale(), 1.2f);
}

// The count is the slider times ten, rounded with halves going to the even number, then held
// between 3 and 10. So 0.74 gives 7.4 and 7, 1.7 gives 17 and is cut to 10, and 0.25 ends at 3 by
// the lower limit. NaN has to end at the least count too.
TEST_F(VideoSettingsTest, OrbitLineSliderSnapsToTenthsWithThreeTheLeast) {
    struct Case {
        float slider;
        int count;
    };
    const Case cases[] = {
        {0.0f, 3},
        {0.25f, 3},
        {0.3f, 3},
        {0.35f, 4},  // 3.5 to even is 4
        {0.45f, 4},  // 4.5 to even is 4, not 5
        {0.5f, 5},
        {0.74f, 7},
        {0.76f, 8},
        {1.0f, 10},
        {1.7f, 10},
        {-2.0f, 3},
        {std::numeric_limits<float>::quiet_NaN(), 3},
    };
    Start();
    for (const Case& c : cases) {
        settings->SetOrbitLineCount(c.slider);
        EXPECT_EQ(settings->settings.orbitLinesCount, c.count) << "slider " << c.slider;
        EXPECT_EQ(Saved()->orbitLinesCount, c.count) << "slider " << c.slider;
    }
}

TEST_F(VideoSettingsTest, RotationNeedsBothThePlayersChoiceAndTheScene) {
    struct Case {
        bool playerAllows;
        bool sceneAllows;
        engine::ScreenOrientation expected;
    };
    const Case cases[] = {{true, true, engine::ScreenOrientation::AutoRotation},
                          {true, false, engine::ScreenOrientation::Portrait},
                          {false, true, engine::ScreenOrientation::Portrait},
                          {false, false, engine::ScreenOrientation::Portrait}};
    Start();
    for (const Case& c : cases) {
        // The player's choice can only be flipped here, not set, so the toggle is called just when
        // the record differs from what the case wants.
        if (settings->settings.freeOrientation != c.playerAllows) settings->ToggleFreeOrientation();
        settings->enableFreeOrientation.SetValue(c.sceneAllows);
        EXPECT_EQ(engine::Display::requestedOrientation(), c.expected)
            << "player " << c.playerAllows << " scene " << c.sceneAllows;
        // A scene that forbids rotation must not overwrite the player's choice, which has to be
        // intact when a later scene allows rotation again.
        EXPECT_EQ(settings->settings.freeOrientation, c.playerAllows);
    }
}

// Both switches are on in a new record, so the first toggle of each turns it off.
TEST_F(VideoSettingsTest, TogglesFlipApplyAndSave) {
    Start();
    settings->ToggleFreeOrientation();
    // Saved() is empty when there is no file, and reading through an empty optional is undefined,
    // so this stops the test before the lines below dereference it.
    ASSERT_TRUE(Saved());
    EXPECT_FALSE(Saved()->freeOrientation);
    settings->ToggleCameraShake();
    EXPECT_FALSE(settings->settings.cameraShake);
    EXPECT_FALSE(Saved()->cameraShake);
    settings->ToggleCameraShake();
    EXPECT_TRUE(Saved()->cameraShake);
    settings->SetMenuOpacity(0.3f);
    EXPECT_FLOAT_EQ(settings->menuOpacity.Value(), 0.3f);
    EXPECT_FLOAT_EQ(Saved()->menuOpacity, 0.3f);
}

TEST_F(VideoSettingsTest, WithoutTheAntiAliasingShaderFXAAIsOffAndTheFileKeepsTheChoice) {
    if (VideoSettings::SupportsFXAA()) GTEST_SKIP() << "this run has the anti-aliasing shader";
    WriteFile(R"({"FXAA":true})");
    Start();
    // Switching FXAA off for lack of the shader changes the record in memory without writing it,
    // unlike the corrected frame rates and line counts in the load table, which go back to the
    // file at once.
    EXPECT_FALSE(settings->settings.FXAA);
    EXPECT_TRUE(Saved()->FXAA) << "in memory only until the next save";
}

// A missing value and an unusable one end differently: without an fps entry the rate is 60, while
// a rate that is not offered, such as 50 or -1, becomes 30. Line counts below 3 are raised to 3.
TEST(VideoSettingsLoad, CorrectsFrameRatesAndOrbitLineCountsItCannotUse) {
    struct Case {
        const char* name;
        const char* file;  // null: none
        int fps;
        int orbitLines;
        bool saved;  // the correction was written back
    };
    const Case cases[] = {
        {"no file", nullptr, 60, 3, false},
        {"offered rate", R"({"fps":144,"orbitLinesCount":7})", 144, 7, false},
        {"rate no longer offered", R"({"fps":50})", 30, 3, true},
        {"unlimited from the desktop file", R"({"fps":-1,"orbitLinesCount":5})", 30, 5, true},
        {"two orbit lines", R"({"orbitLinesCount":2})", 60, 3, true},
        {"no orbit lines", R"({"orbitLinesCount":0})", 60, 3, true},
        {"negative orbit lines", R"({"orbitLinesCount":-4})", 60, 3, true},
        {"least orbit lines", R"({"orbitLinesCount":3})", 60, 3, false},
        {"both", R"({"fps":45,"orbitLinesCount":1})", 30, 3, true},
    };
    for (const Case& c : cases) {
        engine::testing::ScopedDataFolder folder;
        testing::LogCounter log;
        engine::HeadlessDriver run;
        const FilePath file = FileLocations::GetSettingsFile("VideoSettings");
        // With a null text nothing is written, so the component meets a folder without a settings
        // file.
        if (c.file) file.WriteText(c.file);
        auto* video = engine::SceneObject::Create("Video")->AddComponent<VideoSettings>();
        run.Step();
        EXPECT_EQ(video->settings.fps, c.fps) << c.name;
        EXPECT_EQ(video->settings.orbitLinesCount, c.orbitLines) << c.name;
        EXPECT_EQ(engine::Display::targetFrameRate(), c.fps) << c.name;
        // Three outcomes are told apart: a corrected file holds the new values, a missing file
        // stays missing, and a usable file keeps its text character for character, which shows it
        // was not rewritten.
        if (c.saved) {
            VideoSettings::Data saved;
            ASSERT_TRUE(JsonFiles::TryLoad(file, saved)) << c.name;
            EXPECT_EQ(saved.fps, c.fps) << c.name;
            EXPECT_EQ(saved.orbitLinesCount, c.orbitLines) << c.name;
        } else if (!c.file) {
            EXPECT_FALSE(file.FileExists())
                << c.name << ": a missing file is written at the first change only";
        } else {
            EXPECT_EQ(file.ReadText(), c.file) << c.name;
        }
    }
}

TEST_F(VideoSettingsTest, AFolderInPlaceOfTheFileIsOneLogLineAndTheDefaults) {
    // A directory at the file's path exists but cannot be read as a file, which forces the load to
    // fail.
    std::filesystem::create_directories(File().ToPathString());
    Start();
    EXPECT_EQ(log.lines(), 1);
    EXPECT_NE(log.last().find("VideoSettings.txt"), std::string::npos) << log.last();
    // The record is kept as text because the second Start() below repoints settings to a new
    // component.
    const std::string loaded = JsonFiles::ToJson(settings->settings);
    // The same record a first start without any file gets.
    std::filesystem::remove(File().ToPathString());
    // The folder has been removed by now, so this component finds nothing at the path and gives
    // the plain defaults to compare with.
    EXPECT_EQ(JsonFiles::ToJson(Start()->settings), loaded);
}

}  // namespace
}  // namespace Tavo
