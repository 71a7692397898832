/*
 * Runs the video and audio settings pages headlessly against the settings components they edit,
 * following a change from a slider, switch or menu button to the live record, the published value
 * and the JSON file. The helpers build pages from bare UI objects, drive them by raising widget
 * events directly, and read results back from the image fill, the knob and the file. The fixture
 * starts the settings first and the pages one step later; the tests outside it build their own
 * scene because they need another start order. Memory changes at once, while the file is checked
 * only after a driver step.
 */
#include "src/app/VideoSettings.h"
#include "src/audio/AudioSettings.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/input/InputEndData.h"
#include "src/input/InputStayData.h"
#include "src/input/ScreenManager.h"
#include "src/ui/InterfaceFields.h"
#include "src/ui/layout/SizeSyncElement.h"
#include "src/ui/layout/VerticalLayoutElement.h"
#include "src/ui/layout/WrapperElement.h"
#include "src/ui/menus/AudioSettingsScreen.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/menus/VideoSettingsScreen.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/FillSlider.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/ui/widgets/SizeClamp.h"
#include "src/ui/widgets/ToggleButton.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"
#include "tests/ui/menus/MenuTestScene.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using testing::MakeUI;

// A slider dragged along a 100 px wide horizontal fill, so a drag of 1 px moves it by 0.01.
FillSlider* MakeSlider(const char* name, SceneObject* parent) {
    // The button goes on the same object as the slider because Drag finds it there and raises its
    // hold event. Bind comes last, once both the button and the fill image are in place.
    SceneObject* o = MakeUI(name, parent, {100, 20});
    o->AddComponent<Button>();
    auto* fill = MakeUI("Fill", o, {100, 20})->AddComponent<engine::Image>();
    fill->SetFillMethod(engine::ImageFillMethod::Horizontal);
    auto* slider = o->AddComponent<FillSlider>();
    slider->slider = fill;
    slider->Bind();
    return slider;
}

// Stands in for a finger by raising the button's hold event with a horizontal movement. No frame
// passes here, so a test can apply many movements in a row and check the result before any step.
void Drag(FillSlider* slider, float pixels) {
    InputStayData data{};
    data.delta.deltaPixel = {pixels, 0};
    slider->GetComponent<Button>()->onHold.Invoke(data);
}

// Reads the fill the image shows, which is not the same as the slider's fillValue. On the
// orbit-line slider the image rests on whole counts, while fillValue keeps the fractions that a
// drag has gathered.
float Fill(const FillSlider* slider) {
    return slider->slider->fillAmount();
}

// A switch whose knob slides along x from -30 (off) to 30 (on) in 0.15 s of real time.
ToggleButton* MakeSwitch(const char* name, SceneObject* parent) {
    SceneObject* o = MakeUI(name, parent, {124, 64});
    auto* knob = o->AddComponent<MoveModule>();
    knob->animationTime = 0.15f;
    knob->unscaledTime = true;
    MoveData& slide = knob->animationElements.emplace_back();
    slide.type = MoveType::Position;
    slide.transform = MakeUI("Knob", o, {52, 52})->transform();
    slide.X = engine::FloatCurve({{0, -30, 60, 60}, {1, 30, 60, 60}});
    auto* toggle = o->AddComponent<ToggleButton>();
    // Ties the switch to its knob animation; KnobTime and the tests reach the knob through this
    // link.
    toggle->moveModule = knob;
    return toggle;
}

// Gives the knob's place in its slide rather than its x: 0 is off, 1 is on, and anything between
// means that it is still moving.
float KnobTime(const engine::Ref<ToggleButton>& toggle) {
    return toggle->moveModule->time.Value();
}

// The video page as the settings menu lays it out: a sizer around a column of a 100 high row and the
// 80 high anti-aliasing row.
VideoSettingsScreen* MakeVideoScreen() {
    SceneObject* page = MakeUI("Video Page", nullptr);
    auto* sizer = page->AddComponent<WrapperElement>();
    SceneObject* columnObject = MakeUI("Column", page);
    auto* column = columnObject->AddComponent<VerticalLayoutElement>();
    // The layout tests depend on these heights. The column adds nothing between rows, so the sizer
    // measures 100 + 80 = 180 with both rows and 100 with the second one hidden.
    column->AddElement(MakeUI("Scale Row", columnObject, {200, 100})->AddComponent<WrapperElement>());
    SceneObject* fxaaRow = MakeUI("FXAA Row", columnObject, {200, 80});
    column->AddElement(fxaaRow->AddComponent<WrapperElement>());
    sizer->SetChild(column);

    auto* screen = page->AddComponent<VideoSettingsScreen>();
    screen->settingsMenuSizer = sizer;
    // The same row that the column lays out, so hiding it through the screen also takes its 80 out
    // of the sizer's height.
    screen->fxaaHolder = engine::RectTransform::Of(*fxaaRow);
    // Sliders, text and switches hang from the page and not from the column, so they add nothing
    // to the measured height.
    screen->menuScaleSlider = MakeSlider("Menu Scale", page);
    screen->menuOpacitySlider = MakeSlider("Menu Opacity", page);
    screen->conicSectionsCountSlider = MakeSlider("Orbit Lines", page);
    screen->fpsText = MakeUI("Fps", page)->AddComponent<engine::TextLabel>();
    screen->autoRotate = MakeSwitch("Screen Rotation", page);
    screen->shakesToggle = MakeSwitch("Camera Shake", page);
    screen->fxaaToggle = MakeSwitch("Anti-Aliasing", page);
    return screen;
}

// No layout is built here, as the tests look at nothing but the two sliders of this page.
AudioSettingsScreen* MakeAudioScreen() {
    SceneObject* page = MakeUI("Audio Page", nullptr);
    auto* screen = page->AddComponent<AudioSettingsScreen>();
    screen->soundSlider = MakeSlider("Sound", page);
    screen->musicSlider = MakeSlider("Music", page);
    return screen;
}

// Loads the record from disk each time instead of asking the live component, so a test sees what
// was really written. A failed load is reported with the file's name but does not stop the test,
// which then goes on with the record as it stands.
template <class Record>
Record Saved(const char* file) {
    Record saved;
    EXPECT_TRUE(JsonFiles::TryLoad(FileLocations::GetSettingsFile(file), saved)) << file;
    return saved;
}

float SizerHeight(const VideoSettingsScreen* screen) {
    return screen->settingsMenuSizer->RectSize().y;
}

// Both settings started over an empty data folder, both pages bound to them, and the shared options menu
// over a base screen for the frame-rate menu.
class SettingsScreensTest : public testing::MenuTestScene {
protected:
    // The order matters. The display state is static and may carry values from an earlier test, so
    // it is reset first. The step after adding the settings starts them before any page exists,
    // and the second step lets the pages start and bind to settings that are already running.
    void SetUp() override {
        engine::Display::Reset();
        InterfaceFields::Register();
        BuildScreens(driver);
        BuildMenus();

        SceneObject* settingsObject = SceneObject::Create("Settings");
        video = settingsObject->AddComponent<VideoSettings>();
        audio = settingsObject->AddComponent<AudioSettings>();
        driver.Step();
        videoScreen = MakeVideoScreen();
        audioScreen = MakeAudioScreen();
        driver.Step();
    }
    // The frame-rate test changes the static target frame rate, so the display is reset again to
    // keep that from reaching later tests.
    void TearDown() override {
        MenuTestScene::TearDown();
        engine::Display::Reset();
    }

    // Members are destroyed in reverse order, so the driver goes first and the data folder last,
    // and the folder is still there for as long as the driver lives.
    engine::testing::ScopedDataFolder data;
    testing::LogCounter log;
    // Frames of 0.01 s make the switch animation of 0.15 s last about 15 steps, which the frame
    // counts in the knob test rely on.
    engine::HeadlessDriver driver{0.01f};
    VideoSettings* video = nullptr;
    AudioSettings* audio = nullptr;
    VideoSettingsScreen* videoScreen = nullptr;
    AudioSettingsScreen* audioScreen = nullptr;
};

TEST_F(SettingsScreensTest, SlidingStoresPublishesAndSaves) {
    struct Case {
        const char* name;
        FillSlider* slider;
        float value;
        // Getters rather than values, because the table is built before any slider moves and the
        // results have to be read after the slide.
        std::function<float()> published;
        std::function<float()> saved;
    };
    const Case cases[] = {
        {"menu scale", videoScreen->menuScaleSlider.Get(), 0.4f, [this] { return video->menuScale.Value(); },
         [] { return Saved<VideoSettings::Data>("VideoSettings").menuScale; }},
        {"menu opacity", videoScreen->menuOpacitySlider.Get(), 0.6f,
         [this] { return video->menuOpacity.Value(); },
         [] { return Saved<VideoSettings::Data>("VideoSettings").menuOpacity; }},
        {"sound", audioScreen->soundSlider.Get(), 0.3f, [this] { return audio->soundVolume.Value(); },
         [] { return Saved<AudioSettings::Data>("AudioSettings").soundVolume; }},
        {"music", audioScreen->musicSlider.Get(), 0.8f, [this] { return audio->musicVolume.Value(); },
         [] { return Saved<AudioSettings::Data>("AudioSettings").musicVolume; }},
    };
    for (const Case& c : cases) {
        // The true asks for the slide event, so the value travels the same way as a user's change.
        // The published value is compared before the step and the file after it.
        c.slider->SetFillAmount(c.value, true);
        EXPECT_FLOAT_EQ(c.published(), c.value) << c.name;
        driver.Step();
        EXPECT_FLOAT_EQ(c.saved(), c.value) << c.name;
        // Read after the step as well, so a refresh that moved the fill away from the chosen value
        // would show up here.
        EXPECT_FLOAT_EQ(Fill(c.slider), c.value) << c.name;
    }
}

TEST_F(SettingsScreensTest, ASwitchClickFlipsItsSettingSavesAndAnimatesTheKnob) {
    struct Case {
        const char* name;
        engine::Ref<ToggleButton> toggle;
        // A pointer to member lets one loop read the matching flag both from the live record and
        // from the one loaded from disk.
        bool VideoSettings::Data::*member;
    } cases[] = {
        {"free orientation", videoScreen->autoRotate, &VideoSettings::Data::freeOrientation},
        {"camera shake", videoScreen->shakesToggle, &VideoSettings::Data::cameraShake},
        {"anti-aliasing", videoScreen->fxaaToggle, &VideoSettings::Data::FXAA},
    };
    for (const Case& c : cases) {
        const bool before = video->settings.*c.member;
        // The expected knob place follows from the setting's current value, so the loop works
        // whichever way a flag starts: a true flag must go from 1 to 0, a false one from 0 to 1.
        const float from = before ? 1.0f : 0.0f;
        ASSERT_FLOAT_EQ(KnobTime(c.toggle), from) << c.name;
        c.toggle->OnInputEnd(InputEndData{InputType::Touch, TouchPosition{{0, 0}}, true});
        EXPECT_EQ(video->settings.*c.member, !before) << c.name;
        // The setting has already flipped, but the knob must still stand where it was, since its
        // movement takes frames.
        EXPECT_FLOAT_EQ(KnobTime(c.toggle), from) << c.name << ": no jump";
        driver.Step();
        EXPECT_EQ(Saved<VideoSettings::Data>("VideoSettings").*c.member, !before) << c.name;
        // With the step above, 5 frames or about 0.05 s have gone by, a third of the slide, so the
        // knob has to be strictly between its ends.
        driver.StepFrames(4);
        const float halfway = KnobTime(c.toggle);
        EXPECT_GT(halfway, 0.0f) << c.name;
        EXPECT_LT(halfway, 1.0f) << c.name;
        // Brings the total to 20 frames, or 0.2 s, comfortably past the 0.15 s that the slide
        // takes.
        driver.StepFrames(15);
        EXPECT_FLOAT_EQ(KnobTime(c.toggle), 1.0f - from) << c.name << ": there after 0.15 s";
    }
}

TEST_F(SettingsScreensTest, OrbitLineSliderSnapsToWholeCountsWithoutRaisingSliderEvents) {
    struct Case {
        float slider;
        int count;
        float fill;
    };
    // The fill shown after the snap is the count divided by 10. A slide to 0.25 ends at 3 lines
    // and a fill of 0.3, one to 0.45 at 4 lines and 0.4, while 0.5 and 1.0 already lie on a whole
    // count and stay put.
    const Case cases[] = {{0.25f, 3, 0.3f}, {0.45f, 4, 0.4f}, {0.5f, 5, 0.5f}, {1.0f, 10, 1.0f}};
    // Every slider's event counted on the way to the settings.
    int raised[3] = {};
    FillSlider* sliders[3] = {videoScreen->menuScaleSlider.Get(), videoScreen->menuOpacitySlider.Get(),
                              videoScreen->conicSectionsCountSlider.Get()};
    // Wraps each slider's handler in one that counts and then passes the value on, so the settings
    // still receive it. The old handler and the index are captured by value because both change or
    // end with the loop pass, whereas the counters are captured by reference to be read later.
    for (int i = 0; i < 3; ++i) {
        std::function<void(float)> bound = sliders[i]->onSlide;
        sliders[i]->onSlide = [&raised, i, bound](float v) {
            ++raised[i];
            bound(v);
        };
    }
    int refreshes = 0;
    video->onControlsChanged +=
        engine::Handler<bool>::Keyed(engine::HandlerKey(&refreshes), [&refreshes] { ++refreshes; });
    for (const Case& c : cases) {
        // Cleared for each case, so the expected counts of one slide event and one refresh belong
        // to this slide alone.
        raised[0] = raised[1] = raised[2] = 0;
        refreshes = 0;
        sliders[2]->SetFillAmount(c.slider, true);
        EXPECT_EQ(video->settings.orbitLinesCount, c.count) << c.slider;
        driver.Step();
        EXPECT_EQ(Saved<VideoSettings::Data>("VideoSettings").orbitLinesCount, c.count) << c.slider;
        EXPECT_FLOAT_EQ(Fill(sliders[2]), c.fill) << c.slider;
        EXPECT_EQ(raised[2], 1) << c.slider << ": the snap is silent";
        EXPECT_EQ(raised[0] + raised[1], 0) << c.slider << ": the other fills are refreshed silently";
        EXPECT_EQ(refreshes, 1) << c.slider;
    }
}

// A drag changes the setting every frame but writes its file once, when the finger lifts.
TEST_F(SettingsScreensTest, ADragWritesItsSettingsFileOnceWhenItEnds) {
    struct Case {
        const char* name;
        FillSlider* slider;
        std::function<float()> saved;
    };
    const Case cases[] = {
        {"sound", audioScreen->soundSlider.Get(),
         [] { return Saved<AudioSettings::Data>("AudioSettings").soundVolume; }},
        {"orbit lines", videoScreen->conicSectionsCountSlider.Get(),
         [] { return static_cast<float>(Saved<VideoSettings::Data>("VideoSettings").orbitLinesCount); }},
    };
    for (const Case& c : cases) {
        // Sets a known starting point and lets it be saved: 0.5 for the sound and 5 for the orbit
        // lines. The drag must leave this stored value alone until it ends.
        c.slider->SetFillAmount(0.5f, true);
        driver.Step();
        const float before = c.saved();
        // Held during the frame's input, as the pointer input does it.
        bool held = true;
        // The handler refers to locals of this loop pass and is keyed by the address of held,
        // which is how it is taken off again before held goes out of scope.
        driver.engine().onInputPoll += engine::Handler<>::Keyed(engine::HandlerKey(&held), [&] {
            if (held) Drag(c.slider, 1);
        });
        for (int frame = 0; frame < 37; ++frame) {
            driver.Step();
            ASSERT_EQ(c.saved(), before) << c.name << ": frame " << frame << " of the drag wrote the file";
        }
        // 37 frames of 1 px add 0.37 to the starting 0.5. The orbit-line slider reaches 0.87 too,
        // since its fillValue is not rounded to the count on show.
        EXPECT_NEAR(c.slider->fillValue, 0.87f, 1e-4f) << c.name << ": the drag moved the value meanwhile";
        held = false;
        // A frame without a hold event is what ends the drag, and the file is expected to be
        // written within that same step.
        driver.Step();
        EXPECT_NE(c.saved(), before) << c.name << ": written when the drag ended";
        driver.engine().onInputPoll -= engine::HandlerKey(&held);
    }
    EXPECT_NEAR(audio->settings.soundVolume, 0.87f, 1e-4f);
    EXPECT_NEAR(Saved<AudioSettings::Data>("AudioSettings").soundVolume, 0.87f, 1e-4f);
    // 0.87 of 10 lines is 8.7, which is stored as 9.
    EXPECT_EQ(Saved<VideoSettings::Data>("VideoSettings").orbitLinesCount, 9);
}

TEST_F(SettingsScreensTest, SlowDragStillAdvancesTheOrbitLineCount) {
    FillSlider* slider = videoScreen->conicSectionsCountSlider.Get();
    ASSERT_FLOAT_EQ(Fill(slider), 0.3f);
    // Steps of a tenth of a count each, far below the half count a single step would need.
    for (int step = 0; step < 20; ++step) Drag(slider, 1);
    // 20 px add 0.2 to the starting fill of 0.3, giving 0.5 or 5 lines. If each step were rounded
    // back into fillValue, 0.31 would fall to 0.3 every time and the count would never move.
    EXPECT_EQ(video->settings.orbitLinesCount, 5);
    EXPECT_FLOAT_EQ(Fill(slider), 0.5f);
    for (int step = 0; step < 40; ++step) Drag(slider, -1);
    // 40 px back would lead from 0.5 to 0.1, or a single line, but the count stops at its minimum
    // of 3 and the fill stays at 0.3 with it.
    EXPECT_EQ(video->settings.orbitLinesCount, 3);
    EXPECT_FLOAT_EQ(Fill(slider), 0.3f);
}

TEST_F(SettingsScreensTest, FrameRateMenuListsTheOptionsAndAChoiceClosesStoresAppliesAndSaves) {
    const std::vector<std::string> offered = {"30", "60", "75", "90", "100", "120", "144"};
    struct Case {
        size_t button;
        int fps;
    };
    // Starting from the default of 60, every choice differs from the one before it (30, 90, 144,
    // then 60 again), so each pass is a real change that has to be stored and saved.
    const Case cases[] = {{0, 30}, {3, 90}, {6, 144}, {1, 60}};
    for (const Case& c : cases) {
        std::vector<bool> refreshes;  // instant flags of the controls' refreshes
        video->onControlsChanged += engine::Handler<bool>::Keyed(
            engine::HandlerKey(&refreshes), [&refreshes](bool instant) { refreshes.push_back(instant); });
        videoScreen->OpenFPSMenu();
        ASSERT_EQ(screens->CurrentScreen(), options);
        // The same options menu is opened in every pass, so comparing the full label list also
        // shows that buttons from the pass before do not pile up.
        const std::vector<Button*> buttons = Buttons();
        std::vector<std::string> labels;
        for (const Button* button : buttons) {
            labels.push_back(button->sceneObject()->GetComponentInChildren<engine::TextLabel>(true)->text());
            const auto* clamp = button->GetComponent<SizeClamp>();
            EXPECT_TRUE(clamp->minWidth.enabled && clamp->minHeight.enabled);
            EXPECT_EQ(clamp->minWidth.value, 300);
            EXPECT_EQ(clamp->minHeight.value, 60);
        }
        EXPECT_EQ(labels, offered);
        auto* sync = options->content->sceneObject()->GetComponent<SizeSyncElement>();
        ASSERT_TRUE(sync);
        // Together with the minimum width of 300 on each button, this mode takes the width from
        // the widest child, and the count below makes sure that all seven buttons take part.
        EXPECT_EQ(sync->horizontalSync, SizeSyncMode::MaxChildSize);
        EXPECT_EQ(sync->children.size(), offered.size());

        buttons[c.button]->onClick.Invoke(InputEndData{});
        EXPECT_EQ(screens->CurrentScreen(), base) << c.fps;
        EXPECT_EQ(video->settings.fps, c.fps);
        // The choice reaches the record and the display without a frame passing; the file follows
        // after the step.
        EXPECT_EQ(engine::Display::targetFrameRate(), c.fps);
        driver.Step();
        EXPECT_EQ(Saved<VideoSettings::Data>("VideoSettings").fps, c.fps);
        EXPECT_EQ(videoScreen->fpsText->text(), std::to_string(c.fps));
        // Exactly one refresh, with its instant flag false, so the controls are not refreshed
        // twice for one choice.
        EXPECT_EQ(refreshes, std::vector<bool>{false}) << "an animated refresh";
        // The vector ends with this pass, so its handler has to leave the event here.
        video->onControlsChanged -= engine::HandlerKey(&refreshes);
    }
}

TEST_F(SettingsScreensTest, EscapeLeavesTheFrameRateMenuWithoutAChange) {
    videoScreen->OpenFPSMenu();
    ASSERT_EQ(screens->CurrentScreen(), options);
    PressEscape();
    EXPECT_EQ(screens->CurrentScreen(), base);
    // 60 is the default over an empty data folder, so both the record and the label must still
    // show it.
    EXPECT_EQ(video->settings.fps, 60);
    EXPECT_EQ(videoScreen->fpsText->text(), "60");
}

TEST_F(SettingsScreensTest, AMenuScaleChangeLaysTheSettingsMenuOutAgain) {
    // The first child of the page is the column and the first child of the column is the 100 high
    // row, which holds as long as MakeVideoScreen creates them in that order.
    SceneObject* row = videoScreen->settingsMenuSizer->sceneObject()->GetChild(0)->GetChild(0);
    const float others = SizerHeight(videoScreen) - 100;  // whatever the anti-aliasing row adds
    engine::RectTransform::Of(*row)->SetSizeDelta({200, 150});
    // Resizing the row does not go through the settings; the slide is the change under test. No
    // step follows, so the sizer must have its new height as soon as the event returns: 230 with
    // the anti-aliasing row, 150 without it.
    videoScreen->menuScaleSlider->SetFillAmount(0.2f, true);
    EXPECT_FLOAT_EQ(SizerHeight(videoScreen), 150 + others);
}

TEST(SettingsScreensFXAA, WithoutTheShaderTheRowHidesAndTheMenuLaysOutAgain) {
    if (VideoSettings::SupportsFXAA()) GTEST_SKIP() << "this run has the anti-aliasing shader";
    engine::testing::ScopedDataFolder data;
    testing::LogCounter log;
    engine::HeadlessDriver driver;
    SceneObject::Create("Video")->AddComponent<VideoSettings>();
    VideoSettingsScreen* screen = MakeVideoScreen();
    // The page lays itself out first, with the row; the screen joins it afterwards.
    screen->SetEnabled(false);
    driver.Step();
    // Proves that the row was laid out at first, 100 + 80, so the later 100 can only come from
    // hiding it.
    ASSERT_FLOAT_EQ(SizerHeight(screen), 180);
    screen->SetEnabled(true);
    driver.Step();
    EXPECT_FALSE(screen->fxaaHolder->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(SizerHeight(screen), 100);
}

// The settings menu may be built before the settings read their files or after: the pages show the
// stored record either way, and showing it raises no slider event (which would save the file again).
TEST(SettingsScreensStart, FillsShowTheStoredFilesInEitherStartOrder) {
    // The values are picked to differ from what the screens show by default, such as 90 against 60
    // frames per second, so a page that missed the file is noticed. The text is also compared as a
    // whole at the end.
    const std::string videoFile =
        R"({"freeOrientation":false,"fps":90,"menuScale":0.2,"menuOpacity":0.6,"cameraShake":false,)"
        R"("orbitLinesCount":7})";
    const std::string audioFile = R"({"soundVolume":0.25,"musicVolume":0.75})";
    for (const bool settingsFirst : {true, false}) {
        // Folder, driver and scene are made anew in each pass, so the second start order gets
        // nothing from the first.
        engine::testing::ScopedDataFolder data;
        testing::LogCounter log;
        engine::HeadlessDriver driver;
        engine::Display::Reset();
        const FilePath videoPath = FileLocations::GetSettingsFile("VideoSettings");
        const FilePath audioPath = FileLocations::GetSettingsFile("AudioSettings");
        // The files must be in place before the settings start, since that is when they are read.
        videoPath.WriteText(videoFile);
        audioPath.WriteText(audioFile);

        SceneObject* settingsObject = SceneObject::Create("Settings");
        auto* video = settingsObject->AddComponent<VideoSettings>();
        auto* audio = settingsObject->AddComponent<AudioSettings>();
        if (settingsFirst) {
            driver.Step();
        } else {
            // Disabled settings do not start in the next step, so the pages come up first and have
            // only the defaults to show.
            video->SetEnabled(false);
            audio->SetEnabled(false);
        }
        VideoSettingsScreen* videoScreen = MakeVideoScreen();
        AudioSettingsScreen* audioScreen = MakeAudioScreen();
        driver.Step();
        if (!settingsFirst) {
            EXPECT_EQ(videoScreen->fpsText->text(), "60") << "the defaults until the file is read";
            EXPECT_FLOAT_EQ(KnobTime(videoScreen->autoRotate), 1.0f) << "free rotation is on by default";
            video->SetEnabled(true);
            audio->SetEnabled(true);
            driver.Step();
        }
        EXPECT_EQ(videoScreen->fpsText->text(), "90") << settingsFirst;
        // The knobs sit at the record at once, without animating there.
        EXPECT_FLOAT_EQ(KnobTime(videoScreen->autoRotate), 0.0f) << settingsFirst;
        EXPECT_FLOAT_EQ(KnobTime(videoScreen->shakesToggle), 0.0f) << settingsFirst;
        // A time of 0 alone could be a knob about to move; a target of 0 as well means that it has
        // nowhere left to go.
        EXPECT_FLOAT_EQ(videoScreen->autoRotate->moveModule->targetTime.Value(), 0.0f) << settingsFirst;
        EXPECT_EQ(video->autoRotate.Get(), videoScreen->autoRotate.Get()) << "the settings hold the switches";
        EXPECT_FLOAT_EQ(Fill(videoScreen->menuScaleSlider.Get()), 0.2f) << settingsFirst;
        EXPECT_FLOAT_EQ(Fill(videoScreen->menuOpacitySlider.Get()), 0.6f) << settingsFirst;
        // 7 stored lines out of 10 give a fill of 0.7.
        EXPECT_FLOAT_EQ(Fill(videoScreen->conicSectionsCountSlider.Get()), 0.7f) << settingsFirst;
        EXPECT_FLOAT_EQ(Fill(audioScreen->soundSlider.Get()), 0.25f) << settingsFirst;
        EXPECT_FLOAT_EQ(Fill(audioScreen->musicSlider.Get()), 0.75f) << settingsFirst;
        // Compares the raw text, so even a save that kept the values but wrote them in another
        // form would be caught.
        EXPECT_EQ(videoPath.ReadText(), videoFile) << settingsFirst;
        EXPECT_EQ(audioPath.ReadText(), audioFile) << settingsFirst;
        // Bound in both orders: a slide still reaches the settings.
        audioScreen->musicSlider->SetFillAmount(0.5f, true);
        EXPECT_FLOAT_EQ(audio->musicVolume.Value(), 0.5f) << settingsFirst;
    }
    engine::Display::Reset();
}

}  // namespace
}  // namespace Tavo
