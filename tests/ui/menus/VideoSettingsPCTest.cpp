/*
 * Tests the desktop video settings component with real drop-downs and sliders on a simulated
 * display. Each test sets up the display or the file first, then calls Start, which builds the
 * component and runs its first frame, and afterwards moves a control or reads the state. Results
 * are checked in three places: the live record, the static display state and the JSON file, which
 * is read after a further driver step. The display is shared by the whole process, so the fixture
 * resets it before and after each test.
 */
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/ui/menus/VideoSettingsPC.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Display.h"
#include "engine/render/DisplayModes.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/DropDown.h"
#include "engine/ui/widgets/Slider.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Display;
using engine::FullScreenMode;
using engine::Resolution;

std::vector<std::string> Texts(const engine::DropDown* dropdown) {
    std::vector<std::string> texts;
    for (const auto& option : dropdown->options()) texts.push_back(option.text);
    return texts;
}

// The desktop settings on their own in a headless scene, with every drop-down and slider, on a display
// that offers 1920 x 1080 at two refresh rates, 1280 x 720 and the window's own 540 x 960.
class VideoSettingsPCTest : public ::testing::Test {
protected:
    // The modes are set here and not in Start, so they are known before the component fills its
    // resolution list, and a test can still replace them in between.
    VideoSettingsPCTest() {
        Display::Reset();
        Display::SetResolutions({{1920, 1080, 60}, {1920, 1080, 144}, {1280, 720, 60}, {540, 960, 60}});
        Display::SetNativeResolution({1920, 1080, 60});
        Display::onModeRequested +=
            engine::Handler<>::Keyed(engine::HandlerKey(this), [this] { ++modeRequests; });
    }
    // The handler holds this fixture and the event outlives it, so it must be removed. The key
    // alone identifies it, which is why an empty body will do.
    ~VideoSettingsPCTest() override {
        Display::onModeRequested -= engine::Handler<>::Keyed(engine::HandlerKey(this), [] {});
        Display::Reset();
    }

    FilePath File() const { return FileLocations::GetSettingsFile("VideoSettings"); }
    // The record as the file holds it after this frame's end, or none without a file.
    std::optional<VideoSettingsPC::Data> Saved() {
        // Every call moves the scene on by one frame, because a change reaches the file only with
        // a step. A missing file gives no value, so tests assert on the result before they look
        // inside it.
        driver.Step();
        if (!File().FileExists()) return std::nullopt;
        VideoSettingsPC::Data saved;
        JsonFiles::TryLoad(File(), saved);
        return saved;
    }

    // A fresh component, as a scene would hold it, started.
    VideoSettingsPC* Start() {
        auto* root = engine::SceneObject::Create("Video PC");
        // Kept inactive while the controls are created and assigned, so the component does not
        // start with empty fields. Activating the root at the end and stepping once starts it with
        // everything in place.
        root->SetActive(false);
        settings = root->AddComponent<VideoSettingsPC>();
        auto dropdown = [root](const char* name) {
            auto* object = engine::SceneObject::Create(name, root->transform());
            engine::RectTransform::GetOrAdd(*object);
            return object->AddComponent<engine::DropDown>();
        };
        // The limits come from the caller, since each slider works in the setting's own units and
        // not in a fraction from 0 to 1.
        auto slider = [root](const char* name, float min, float max) {
            auto* object = engine::SceneObject::Create(name, root->transform());
            engine::RectTransform::GetOrAdd(*object);
            auto* s = object->AddComponent<engine::Slider>();
            s->SetMinValue(min);
            s->SetMaxValue(max);
            return s;
        };
        settings->windowModeDropdown = dropdown("Window Mode");
        settings->videoResolutionDropdown = dropdown("Resolution");
        settings->verticalSyncDropdown = dropdown("Vertical Sync");
        settings->fpsDropdown = dropdown("Frame Rate");
        settings->shakesDropdown = dropdown("Camera Shake");
        settings->antiAliasingDropdown = dropdown("Anti-aliasing");
        settings->uiScaleSlider = slider("UI Scale", 0.5f, 1.5f);
        settings->uiOpacitySlider = slider("UI Opacity", 0, 1);
        // The lower limit matches the smallest count that the settings accept: a stored 1 is
        // raised to 3 and the slider shows 3.
        settings->conicSectionsCountSlider = slider("Orbit Lines", 3, 10);
        root->SetActive(true);
        driver.Step();
        return settings;
    }

    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    // Belongs to the scene and points to the component made by the latest Start. After a test
    // destroys that one, this must not be used until Start has run again.
    VideoSettingsPC* settings = nullptr;
    int modeRequests = 0;
};

TEST_F(VideoSettingsPCTest, TheFileKeepsItsMembersInOrderAndReadsBackAfterARestart) {
    Start();
    // List positions and stored modes are different numbers: position 0 is stored as 0, position 1
    // as 2 and position 2 as 3.
    settings->windowModeDropdown->SetValue(1);  // borderless
    driver.Step();
    const std::string text = File().ReadText();
    size_t at = 0;
    for (const char* member : {"windowMode", "currentResolution", "uiScale", "uiOpacity", "verticalSync",
                               "fps", "cameraShake", "orbitLinesCount", "FXAA"}) {
        // Searching with the quotes included keeps a short name such as fps from matching inside a
        // longer one. Each position must lie beyond the last, and the first is above 0 because the
        // opening brace comes before it.
        const size_t found = text.find(std::string("\"") + member + "\"");
        ASSERT_NE(found, std::string::npos) << member << " missing from " << text;
        EXPECT_GT(found, at) << member << " out of order in " << text;
        at = found;
    }
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->windowMode, 2);
    // The size not chosen yet became the screen's.
    EXPECT_EQ(Saved()->currentResolution, engine::Vector2(540, 960));

    // The step lets the destroyed component go before a new one starts, so what the second Start
    // shows can only have come from the file.
    engine::Destroy(settings->sceneObject());
    driver.Step();
    Start();
    EXPECT_EQ(settings->settings.windowMode, 2);
    EXPECT_EQ(settings->windowModeDropdown->value(), 1) << "the list shows the borderless option again";
}

TEST_F(VideoSettingsPCTest, TheOptionListsAreFilledOnceFromTheTextTableAndTheDisplay) {
    Start();
    EXPECT_EQ(Texts(settings->windowModeDropdown.Get()),
              (std::vector<std::string>{"Fullscreen", "Borderless", "Windowed"}));
    // Each size once, in the display's order; refresh rates do not matter.
    EXPECT_EQ(Texts(settings->videoResolutionDropdown.Get()),
              (std::vector<std::string>{"1920x1080", "1280x720", "540x960"}));
    EXPECT_EQ(Texts(settings->verticalSyncDropdown.Get()), (std::vector<std::string>{"On", "Off"}));
    EXPECT_EQ(Texts(settings->shakesDropdown.Get()), (std::vector<std::string>{"On", "Off"}));
    EXPECT_EQ(Texts(settings->fpsDropdown.Get()),
              (std::vector<std::string>{"Unlimited", "30", "60", "100", "120", "144", "240"}));
    EXPECT_EQ(Texts(settings->antiAliasingDropdown.Get()), (std::vector<std::string>{"Off", "FXAA"}));
    // The screen's size is the second offered one.
    EXPECT_EQ(settings->videoResolutionDropdown->value(), 2);

    Display::SetResolutions({{800, 600, 60}});
    // The display now offers a single size, yet the list keeps its three, so a second call neither
    // adds to the options nor replaces them.
    settings->FillOptionLists();
    EXPECT_EQ(settings->videoResolutionDropdown->options().size(), 3u) << "filled a second time";
}

TEST_F(VideoSettingsPCTest, EachControlChangesItsSettingAppliesItAndSaves) {
    struct Case {
        const char* name;
        std::function<void(VideoSettingsPC&)> act;
        // Runs twice for each case, first on the live record and then on the one loaded from the
        // file, so the display and event checks inside it must hold both before and after the
        // save.
        std::function<void(const VideoSettingsPC::Data&)> check;
    };
    // Declared ahead of the table because its checks capture these by reference.
    int scaleEvents = 0, opacityEvents = 0;
    // The cases share one component and run in this order, so each starts from what the earlier
    // ones left behind.
    const Case cases[] = {
        {"window mode: windowed", [](VideoSettingsPC& s) { s.windowModeDropdown->SetValue(2); },
         [](const VideoSettingsPC::Data& d) {
             EXPECT_EQ(d.windowMode, 3);
             EXPECT_EQ(Display::fullScreenMode(), FullScreenMode::Windowed);
         }},
        {"window mode: exclusive", [](VideoSettingsPC& s) { s.windowModeDropdown->SetValue(0); },
         [](const VideoSettingsPC::Data& d) {
             EXPECT_EQ(d.windowMode, 0);
             EXPECT_EQ(Display::fullScreenMode(), FullScreenMode::ExclusiveFullScreen);
         }},
        {"resolution", [](VideoSettingsPC& s) { s.videoResolutionDropdown->SetValue(1); },
         [](const VideoSettingsPC::Data& d) {
             EXPECT_EQ(d.currentResolution, engine::Vector2(1280, 720));
             // The request has 0 where the offered modes have a refresh rate, so choosing a size
             // does not pick one of the rates.
             EXPECT_EQ(Display::requestedResolution(), (Resolution{1280, 720, 0}));
         }},
        {"ui scale", [](VideoSettingsPC& s) { s.uiScaleSlider->SetValue(1.25f); },
         [&scaleEvents](const VideoSettingsPC::Data& d) {
             EXPECT_FLOAT_EQ(d.uiScale, 1.25f);
             EXPECT_EQ(scaleEvents, 1);
         }},
        {"ui opacity", [](VideoSettingsPC& s) { s.uiOpacitySlider->SetValue(0.5f); },
         [&opacityEvents](const VideoSettingsPC::Data& d) {
             EXPECT_FLOAT_EQ(d.uiOpacity, 0.5f);
             EXPECT_EQ(opacityEvents, 1);
         }},
        {"vertical sync off", [](VideoSettingsPC& s) { s.verticalSyncDropdown->SetValue(1); },
         [](const VideoSettingsPC::Data& d) {
             // The list reads On, Off, so position 1 switches it off and the stored count becomes
             // 0.
             EXPECT_EQ(d.verticalSync, 0);
             EXPECT_EQ(Display::vSyncCount(), 0);
         }},
        {"frame rate 144", [](VideoSettingsPC& s) { s.fpsDropdown->SetValue(5); },
         [](const VideoSettingsPC::Data& d) {
             // Position 5 in the list that starts with Unlimited, 30, 60, 100, 120 is 144.
             EXPECT_EQ(d.fps, 144);
             EXPECT_EQ(Display::targetFrameRate(), 144);
         }},
        {"frame rate unlimited", [](VideoSettingsPC& s) { s.fpsDropdown->SetValue(0); },
         [](const VideoSettingsPC::Data& d) {
             // Unlimited has no number of its own and is stored and applied as -1.
             EXPECT_EQ(d.fps, -1);
             EXPECT_EQ(Display::targetFrameRate(), -1);
         }},
        {"camera shake off", [](VideoSettingsPC& s) { s.shakesDropdown->SetValue(1); },
         [](const VideoSettingsPC::Data& d) { EXPECT_FALSE(d.cameraShake); }},
        {"orbit lines truncated", [](VideoSettingsPC& s) { s.conicSectionsCountSlider->SetValue(7.0f); },
         [](const VideoSettingsPC::Data& d) { EXPECT_EQ(d.orbitLinesCount, 7); }},
        {"anti-aliasing off", [](VideoSettingsPC& s) { s.antiAliasingDropdown->SetValue(0); },
         [](const VideoSettingsPC::Data& d) { EXPECT_FALSE(d.FXAA); }},
    };
    Start();
    // Attached after Start, so events raised while the component starts up are not counted.
    settings->onScaleUIChanged += engine::Handler<>::Keyed(engine::HandlerKey(this), [&] { ++scaleEvents; });
    settings->onOpacityChanged +=
        engine::Handler<>::Keyed(engine::HandlerKey(this), [&] { ++opacityEvents; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset before each action; the expected 1 also has to survive the steps taken by Saved,
        // so saving must not raise the event again.
        scaleEvents = opacityEvents = 0;
        c.act(*settings);
        c.check(settings->settings);
        ASSERT_TRUE(Saved());
        c.check(*Saved());
    }
    // A slider's truncation: 7.9 gives 7.
    settings->SetOrbitLinesCount(7.9f);
    // Rounding to the nearest count would have stored 8 here.
    EXPECT_EQ(Saved()->orbitLinesCount, 7);
}

TEST_F(VideoSettingsPCTest, ASizeTheDisplayDoesNotOfferFallsBackToTheNativeSizeAndIsKept) {
    // Mode 3 is the windowed one, 1000 x 700 is not among the offered sizes, and one orbit line is
    // below the minimum of 3. Members left out of the text are not checked here.
    File().WriteText(R"({"windowMode":3,"currentResolution":{"x":1000,"y":700},"orbitLinesCount":1})");
    Start();
    EXPECT_EQ(Display::requestedResolution(), (Resolution{1920, 1080, 0}));
    // The stored mode asks for a window, but with the fallback size the display goes to exclusive
    // full screen instead.
    EXPECT_EQ(Display::fullScreenMode(), FullScreenMode::ExclusiveFullScreen);
    // The fallback affects the display alone; the record keeps the size it was given.
    EXPECT_EQ(settings->settings.currentResolution, engine::Vector2(1000, 700));
    EXPECT_EQ(settings->settings.orbitLinesCount, 3) << "raised in memory";
    EXPECT_EQ(settings->conicSectionsCountSlider->value(), 3);
    // At least one request must have gone out; how many are made on the way is left open.
    EXPECT_GT(modeRequests, 0);
}

TEST_F(VideoSettingsPCTest, TheResolutionListComesFromTheModesTheSystemReports) {
    // The system's own answer, on its display-less driver: one mode or more, each size listed once.
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // Copied at once, because the text behind the pointer from getenv may change or go away when
    // the variable is set again below.
    const std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::vector<Resolution> modes = engine::DisplayModes::Read();
    const Resolution native = engine::DisplayModes::Native();
    // Put back before the first assertion, since a failing ASSERT leaves the test early and would
    // otherwise carry the changed variable into later tests. A variable that was not set before is
    // removed, not set to an empty text.
    if (old)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    ASSERT_FALSE(modes.empty());
    EXPECT_GT(native.width, 0);
    Display::SetResolutions(modes);
    Start();
    ASSERT_FALSE(settings->resolutions.empty());
    // Dropping repeated sizes keeps the first of each, so the front entry has to be the size of
    // the first reported mode.
    EXPECT_EQ(settings->resolutions.front(), std::make_pair(modes.front().width, modes.front().height));
    EXPECT_EQ(Texts(settings->videoResolutionDropdown.Get()).front(),
              std::to_string(modes.front().width) + "x" + std::to_string(modes.front().height));
    // Less or equal, because modes that differ in nothing but their refresh rate end up as one
    // entry.
    EXPECT_LE(settings->resolutions.size(), modes.size());
}

}  // namespace
}  // namespace Tavo
