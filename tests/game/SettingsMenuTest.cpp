/*
 * Starts the whole game headless, works the settings menu with queued mouse, wheel and key input,
 * and compares three things: boxes on the screen, the live settings and the files written. Queued
 * input is read when the driver steps, and layout is given a few more frames before boxes are
 * measured. A test starts the game first, which fills the settings pointer that the row lookups
 * begin from, then opens the menu. The last tests cover the language picker of a first start,
 * including one whose list download fails.
 */
#include "src/app/BaseInitializer.h"
#include "src/app/BaseScene.h"
#include "src/app/SceneLoader.h"
#include "src/app/VideoSettings.h"
#include "src/audio/AudioSettings.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/input/BasicMenu.h"
#include "src/input/KeybindingsPC.h"
#include "src/input/ScreenManager.h"
#include "src/menus/HomeMenu.h"
#include "src/ui/menus/AudioSettingsScreen.h"
#include "src/ui/menus/KeybindingElement.h"
#include "src/translations/LanguageManager.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/LanguageSettings.h"
#include "src/ui/menus/LoadingMenu.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/menus/VideoSettingsScreen.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ButtonPC.h"
#include "src/ui/widgets/FillSlider.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/ui/widgets/TextAdapter.h"
#include "tests/game/GameTestScene.h"
#include "tests/game/KeyRows.h"
#include "tests/game/ScreenBox.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Tavo {
namespace {

using engine::KeyCode;
using engine::SceneObject;
using engine::Vector2;

using testing::Box;
using testing::KeyRows;
using testing::RowText;
using testing::ScreenBox;

// Turns an origin and a size into two corners: a safe area of {0, 40, 540, 860} becomes the box
// from (0, 40) to (540, 900), which can be compared with a ScreenBox.
Box SafeArea() {
    const engine::Rect area = engine::Display::safeArea();
    return {{area.x, area.y}, {area.x + area.width, area.y + area.height}};
}

// The game started as `kestrel` starts it, over an empty data folder, up to its home scene. The device is
// offline unless a test says otherwise, so the first start asks for no language.
class SettingsMenuTest : public testing::GameTestScene {
protected:
    // An ASSERT leaves only the function it stands in, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE; otherwise a test would go on with a null settings pointer.
    void StartGame(bool online = false) {
        ASSERT_NO_FATAL_FAILURE(StartIntoHome(online));
        Settle();
        ASSERT_TRUE(Menu::settings) << "no settings menu";
        settings = Menu::settings.Get();
    }

    // Lays out what the last frame changed.
    void Settle() { driver.StepFrames(4); }

    // Looks the path up below the settings menu, so StartGame must have run. A miss is recorded as
    // a failure and gives null; the test itself isn't stopped here.
    SceneObject* Part(const std::string& path) const {
        SceneObject* found = settings->sceneObject()->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    // The name may go on below the row: "Menu Scale/Slider" finds the slider inside the row "Menu
    // Scale".
    SceneObject* Row(const std::string& name) const { return Part("Holder/Panel/List/Content/" + name); }
    Box ListBox() const { return ScreenBox(Part("Holder/Panel/List")); }

    // Queues the position and the button together, so the button changes at that very point.
    // Nothing is read until the caller steps the driver.
    void Mouse(Vector2 at, bool down) {
        engine::Input::QueueMousePosition(at);
        engine::Input::QueueKey(KeyCode::MouseLeft, down);
    }
    // Down and up get a frame each, so the game sees the key held for one frame. Keys queued
    // before the call without a step go down in the same frame as this one, which is how a test
    // presses a combination.
    void PressKey(KeyCode key) {
        engine::Input::QueueKey(key, true);
        driver.Step();
        engine::Input::QueueKey(key, false);
        driver.Step();
    }
    // Drags with the mouse from `from` by `by` pixels, in a few steps.
    void Drag(Vector2 from, Vector2 by) {
        // The press has a frame of its own, so the drag starts from a known point before the
        // pointer moves.
        Mouse(from, true);
        driver.Step();
        constexpr int kSteps = 5;
        // With by.x = -100 the pointer goes to -20, -40, -60, -80 and -100. The last step already
        // reaches the end, so the release that follows adds no travel.
        for (int i = 1; i <= kSteps; ++i) {
            engine::Input::QueueMousePosition({from.x + by.x * i / kSteps, from.y + by.y * i / kSteps});
            driver.Step();
        }
        Mouse({from.x + by.x, from.y + by.y}, false);
        driver.Step();
    }
    // One notch of the wheel over the list, towards its end, and a frame.
    void WheelDownOverList() {
        // The wheel needs the pointer over the list, so it is put at the centre each time; an
        // earlier click or drag may have left it elsewhere.
        engine::Input::QueueMousePosition(ListBox().centre());
        engine::Input::QueueScroll({0, -1});
        driver.Step();
    }
    // Turns the wheel over the list, one notch a frame, until the object is wholly inside the list's frame.
    void ScrollIntoView(const SceneObject* object) {
        // The wheel turns one way only, so the object has to lie in view or further down; one
        // above the view is never reached. The limit of 200 notches ends the loop in that case,
        // and the check after settling then fails.
        for (int i = 0; i < 200 && !ListBox().Contains(ScreenBox(object)); ++i) WheelDownOverList();
        // The box is checked again after some more frames, so a list that moves on and carries the
        // object out of view again is noticed.
        Settle();
        ASSERT_TRUE(ListBox().Contains(ScreenBox(object))) << object->name() << " never scrolled into view";
    }

    void OpenSettings() {
        settings->Open();
        Settle();
        // Inside a test this stops only the helper; the recorded failure still fails the test.
        ASSERT_EQ(ScreenManager::main->CurrentScreen(), settings);
    }

    static std::vector<KeybindingElement*> KeysOf(const SceneObject* row) {
        std::vector<KeybindingElement*> shown;
        for (KeybindingElement* element : row->GetComponentsInChildren<KeybindingElement>(false))
            shown.push_back(element);
        return shown;
    }
    // A missing row is recorded as a failure and returned as null, so callers assert the pointer
    // before they use the row.
    static SceneObject* KeyRow(const std::string& text) {
        SceneObject* row = testing::FindKeyRow(text);
        if (!row) ADD_FAILURE() << "no key row '" << text << "'";
        return row;
    }

    template <class Record>
    static Record Saved(const char* file) {
        // Reads the file afresh on each call, so a comparison with the live settings shows whether
        // a change reached the disk. A file that can't be loaded fails the expectation, and the
        // caller still gets a record.
        Record saved;
        EXPECT_TRUE(JsonFiles::TryLoad(FileLocations::GetSettingsFile(file), saved)) << file;
        return saved;
    }

    // Null until StartGame has succeeded. The menu belongs to its scene, and the fixture only
    // points at it.
    BasicMenu* settings = nullptr;
};

TEST_F(SettingsMenuTest, TheMenuIsClonedIntoTheBaseSceneWithItsScreensBound) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NE(settings->sceneObject()->scene(), nullptr);
    EXPECT_EQ(settings->sceneObject()->scene()->name(), SceneLoader::SceneName("Base"));
    ASSERT_TRUE(settings->menuHolder);
    EXPECT_FALSE(settings->menuHolder->activeSelf()) << "open before anybody asked";

    // The settings' own components sit on the menu and point into this copy.
    SceneObject* menu = settings->sceneObject();
    // The static pointer must name the component on this very menu, not one on another copy.
    EXPECT_EQ(KeybindingsPC::main.Get(), menu->GetComponent<KeybindingsPC>());
    EXPECT_EQ(LanguageSettings::main.Get(), menu->GetComponent<LanguageSettings>());
    auto* video = menu->GetComponent<VideoSettingsScreen>();
    auto* audio = menu->GetComponent<AudioSettingsScreen>();
    ASSERT_NE(video, nullptr);
    ASSERT_NE(audio, nullptr);
    // Pointers that a clone should have turned to its own children. One that still named the
    // template's child would not be null, so the loop also asks whether the object lies under this
    // menu's holder.
    const std::vector<std::pair<const char*, const engine::Component*>> parts{
        {"menu scale", video->menuScaleSlider.Get()},
        {"menu opacity", video->menuOpacitySlider.Get()},
        {"orbit lines", video->conicSectionsCountSlider.Get()},
        {"frame rate", video->fpsText.Get()},
        {"sound", audio->soundSlider.Get()},
        {"music", audio->musicSlider.Get()},
        {"language", LanguageSettings::main->languageName.Get()},
        {"key rows", KeybindingsPC::main->keybindingsHolder->transform()},
    };
    for (const auto& [name, part] : parts) {
        ASSERT_NE(part, nullptr) << name;
        EXPECT_TRUE(part->transform()->IsChildOf(settings->menuHolder->transform())) << name;
    }
    // The row templates stay templates: the rows are copies in the list.
    EXPECT_NE(KeybindingsPC::main->bindingTemplate->scene(), menu->scene());
    // The template lies outside the menu's scene, so a list with rows in it shows that copies were
    // made.
    EXPECT_FALSE(KeyRows().empty());

    // The sliders show the settings as loaded: the defaults over an empty folder.
    EXPECT_NEAR(video->menuScaleSlider->fillValue, VideoSettings::main->settings.menuScale, 1e-6f);
    // The track stands for ten counts, so a fill of 0.3 is three orbit lines.
    EXPECT_NEAR(video->conicSectionsCountSlider->slider->fillAmount(), 0.3f, 1e-6f);
    EXPECT_EQ(video->fpsText->text(), std::to_string(VideoSettings::main->settings.fps));
    EXPECT_NEAR(audio->musicSlider->fillValue, AudioSettings::main->settings.musicVolume, 1e-6f);
}

TEST_F(SettingsMenuTest, OpenedItsPanelLiesInsideTheSafeAreaOnEveryScreen) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    struct Case {
        const char* name;
        int width, height;
        engine::Rect safeArea;
        // The slider position from 0 to 1, not the resulting factor: 0 gives the smallest menus
        // and 1 the biggest.
        float menuScale;  // slider position
    };
    const Case cases[] = {
        {"portrait with a notch", 540, 960, {0, 40, 540, 860}, 0.75f},
        {"portrait, biggest menus", 540, 960, {0, 40, 540, 860}, 1.0f},
        {"portrait, smallest menus", 540, 960, {0, 0, 540, 960}, 0.0f},
        {"landscape with a notch", 960, 540, {50, 0, 860, 540}, 0.75f},
        {"landscape, biggest menus", 960, 540, {50, 20, 860, 520}, 1.0f},
        {"tall phone", 720, 1600, {0, 60, 720, 1440}, 0.75f},
    };
    for (const Case& c : cases) {
        // Size, safe area and scale are set while the menu is closed, so each case opens it under
        // its own conditions instead of adjusting an open one.
        engine::Display::SetSize(c.width, c.height);
        engine::Display::SetSafeAreaOverride(&c.safeArea);
        VideoSettings::main->SetMenuScale(c.menuScale);
        OpenSettings();
        ASSERT_TRUE(settings->menuHolder->activeInHierarchy()) << c.name;

        const Box safe = SafeArea();
        const Box panel = ScreenBox(Part("Holder/Panel"));
        EXPECT_TRUE(safe.Contains(panel)) << c.name << ": the panel leaves the safe area";
        // Lying inside the safe area alone would also pass for a tiny panel. With a safe area of
        // 540 by 860 the panel must be wider than 432 and taller than 688 pixels.
        EXPECT_GT(panel.width(), safe.width() * 0.8f)
            << c.name << ": the panel uses too little of the screen";
        EXPECT_GT(panel.height(), safe.height() * 0.8f) << c.name;
        for (const char* part : {"Holder/Panel/Title", "Holder/Panel/Close", "Holder/Panel/List"})
            EXPECT_TRUE(panel.Contains(ScreenBox(Part(part)))) << c.name << ": " << part;
        EXPECT_FALSE(ScreenBox(Part("Holder/Panel/Close")).Contains(ScreenBox(Part("Holder/Panel/List"))));
        EXPECT_EQ(Part("Holder/Panel/Title")->GetComponent<engine::TextLabel>()->text(), "Settings");

        // The first rows show at the top of the list, each as wide as the list.
        const Box list = ListBox();
        for (const char* row : {"Video Title", "Menu Scale", "Menu Opacity"}) {
            const Box box = ScreenBox(Row(row));
            EXPECT_TRUE(list.Contains(box)) << c.name << ": " << row << " is not in view";
            EXPECT_NEAR(box.width(), list.width(), 1.0f) << c.name << ": " << row;
        }
        // The rows of the list never overlap.
        std::vector<Box> rows;
        // The rows are taken in child order, which is also their order from top to bottom. Hidden
        // children are left out, since they are not shown and their boxes say nothing about the
        // layout.
        engine::Transform* content = Part("Holder/Panel/List/Content")->transform();
        for (size_t i = 0; i < content->childCount(); ++i)
            if (content->GetChild(i)->sceneObject()->activeSelf())
                rows.push_back(ScreenBox(content->GetChild(i)->sceneObject()));
        // Screen y grows upwards, so a row's top edge may not be above the bottom edge of the row
        // before it. Half a pixel is allowed for rounding.
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_LE(rows[i].max.y, rows[i - 1].min.y + 0.5f) << c.name << ": row " << i;

        settings->Close();
        Settle();
        EXPECT_FALSE(settings->menuHolder->activeSelf()) << c.name;
    }
}

TEST_F(SettingsMenuTest, DraggingASliderChangesItsSettingAndItsFile) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    OpenSettings();
    struct Case {
        const char* row;
        // Plain function pointers, filled from lambdas without captures. They read the value when
        // called, so the same entry serves before and after the drag.
        float (*recorded)();
        float (*saved)();
    };
    const Case cases[] = {
        {"Menu Scale", [] { return VideoSettings::main->settings.menuScale; },
         [] { return Saved<VideoSettings::Data>("VideoSettings").menuScale; }},
        {"Menu Opacity", [] { return VideoSettings::main->settings.menuOpacity; },
         [] { return Saved<VideoSettings::Data>("VideoSettings").menuOpacity; }},
        {"Sound", [] { return AudioSettings::main->settings.soundVolume; },
         [] { return Saved<AudioSettings::Data>("AudioSettings").soundVolume; }},
        {"Music", [] { return AudioSettings::main->settings.musicVolume; },
         [] { return Saved<AudioSettings::Data>("AudioSettings").musicVolume; }},
    };
    for (const Case& c : cases) {
        SceneObject* slider = Row(std::string(c.row) + "/Slider");
        // Taken before the drag because the expected value is relative to it; the loaded default
        // itself doesn't matter here.
        const float before = c.recorded();
        const Box box = ScreenBox(slider);
        // A quarter of the track to the left: the fill follows the pointer's travel.
        Drag(box.centre(), {-box.width() / 4, 0});
        Settle();
        // A start of 0.75 must end near 0.5, between 0.44 and 0.56. If the fill jumped to the
        // pointer instead of following its travel, the result would be near 0.25 whatever the
        // start.
        const float after = c.recorded();
        EXPECT_NEAR(after, before - 0.25f, 0.06f) << c.row;
        // Compared with the live value rather than with the expected one, so the drag's tolerance
        // doesn't loosen the check of the file.
        EXPECT_FLOAT_EQ(c.saved(), after) << c.row << ": the file lags the slider";
        EXPECT_NEAR(slider->GetComponent<FillSlider>()->slider->fillAmount(), after, 1e-6f) << c.row;
        // The percentage shown beside the label follows the fill.
        EXPECT_FALSE(Row(std::string(c.row) + "/Percent")->GetComponent<engine::TextLabel>()->text().empty());
        // The drag must neither close the settings nor open another screen, or the next case would
        // have no list to work on.
        EXPECT_EQ(ScreenManager::main->CurrentScreen(), settings) << c.row;
    }
    // The menu scale reaches the scalers.
    EXPECT_FLOAT_EQ(VideoSettings::main->menuScale.Value(), VideoSettings::main->settings.menuScale);
    // The observable value is kept beside the record, and both must have followed the drag.
    EXPECT_FLOAT_EQ(AudioSettings::main->musicVolume.Value(), AudioSettings::main->settings.musicVolume);
}

TEST_F(SettingsMenuTest, TheOrbitLineSliderSnapsToWholeCounts) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    OpenSettings();
    SceneObject* slider = Row("Orbit Lines/Slider");
    const Box box = ScreenBox(slider);
    // From 0.3 the fill is carried to about 0.72, which lies between two counts on purpose: 7.2
    // lines have to become 7.
    Drag(box.centre(), {box.width() * 0.42f, 0});
    Settle();
    const int count = VideoSettings::main->settings.orbitLinesCount;
    EXPECT_EQ(count, 7) << "0.3 dragged by 0.42 of the track";
    EXPECT_EQ(Saved<VideoSettings::Data>("VideoSettings").orbitLinesCount, count);
    // The slider has to show the snapped 0.7, not the 0.72 where the pointer left it.
    EXPECT_NEAR(slider->GetComponent<FillSlider>()->slider->fillAmount(), count / 10.0f, 1e-6f);
    EXPECT_EQ(Row("Orbit Lines/Percent")->GetComponent<engine::TextLabel>()->text(), std::to_string(count));
}

TEST_F(SettingsMenuTest, TheListScrollsUnderTheWheelAndADragAndSpringsBackPastItsEnd) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    OpenSettings();
    SceneObject* content = Part("Holder/Panel/List/Content");
    // Measures the content's upper edge on the screen. Moving on in the list pushes the content
    // up, so this value grows.
    const auto top = [&] { return ScreenBox(content).max.y; };
    struct Case {
        const char* name;
        bool wheel;
    };
    for (const Case& c : {Case{"wheel", true}, Case{"drag", false}}) {
        ScrollElement* scroll = content->GetComponent<ScrollElement>();
        // A y of 1 is the top of the list and 0 its end. Both ways of scrolling start from the
        // same place, whatever the case before left behind.
        scroll->SetPercentPosition({0.5f, 1});  // back to the top
        Settle();
        const float start = top();
        EXPECT_NEAR(start, ListBox().max.y, 0.5f) << c.name << ": the list does not start at its top";
        if (c.wheel) {
            for (int i = 0; i < 4; ++i) WheelDownOverList();
        } else {
            // On a title, which takes no press itself: the list's own button gets it.
            Drag(ScreenBox(Row("Audio Title")).centre(), {0, 200});
        }
        // Gives the movement time to run on after the input has ended, before the distance is
        // measured.
        driver.StepFrames(30);
        EXPECT_GT(top() - start, 100) << c.name << ": the list did not move on";
        // A drag ends with a button release over the list, which must not count as a press that
        // leaves the screen.
        EXPECT_EQ(ScreenManager::main->CurrentScreen(), settings) << c.name;
    }

    // Past the end the rubber band lets the list go a little and springs back.
    ScrollElement* scroll = content->GetComponent<ScrollElement>();
    scroll->SetPercentPosition({0.5f, 0});
    Settle();
    // The resting place at the very end, against which the spring back is measured.
    const float bottom = ScreenBox(content).min.y;
    EXPECT_NEAR(bottom, ListBox().min.y, 0.5f) << "the list's end is not at its frame's bottom";
    // Ten more notches push against the end, and 120 frames give the list time to return to within
    // a pixel of where it rested.
    for (int i = 0; i < 10; ++i) WheelDownOverList();
    driver.StepFrames(120);
    EXPECT_NEAR(ScreenBox(content).min.y, bottom, 1.0f) << "the list did not spring back to its end";
}

TEST_F(SettingsMenuTest, TheKeyRowsFollowTheBindingsOrderWithTheirSpaces) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    OpenSettings();
    // "" is a space.
    const std::vector<std::string> expected{"Save/Load",
                                            "",
                                            "",
                                            "",
                                            "Select all",
                                            "Copy/Paste",
                                            "Duplicate",
                                            "Delete",
                                            "",
                                            "Rotate part",
                                            "Flip part",
                                            "",
                                            "Undo",
                                            "Redo",
                                            "",
                                            "",
                                            "",
                                            "Toggle ignition",
                                            "Adjust throttle",
                                            "Min/Max throttle",
                                            "",
                                            "Turn rocket",
                                            "",
                                            "Toggle RCS",
                                            "Move using RCS",
                                            "",
                                            "Activate stage",
                                            "",
                                            "Toggle map",
                                            "",
                                            "Timewarp",
                                            "",
                                            "Switch rocket",
                                            "",
                                            "",
                                            "",
                                            "Toggle console"};
    std::vector<std::string> shown;
    for (const SceneObject* row : KeyRows()) shown.push_back(RowText(row));
    // Spaces are rows too, so the comparison also fixes how many of them stand between two groups,
    // not just the order of the names.
    EXPECT_EQ(shown, expected);

    // A row has one button per key, in the keys' order, side by side inside the list.
    const KeybindingsData defaults;
    struct Case {
        const char* row;
        std::vector<Key> keys;
    };
    // The expected keys come from a default record rather than from the live bindings, which works
    // because the data folder is empty. The console has a single key, so it is wrapped in a list
    // to fit the others.
    const Case cases[] = {
        {"Flip part", defaults.flipPart},
        {"Move using RCS", defaults.moveRCS},
        {"Copy/Paste", defaults.copyPaste},
        {"Adjust throttle", defaults.adjustThrottle},
        {"Toggle console", {defaults.toggleConsole}},
    };
    const Box list = ListBox();
    for (const Case& c : cases) {
        SceneObject* row = KeyRow(c.row);
        ASSERT_NE(row, nullptr);
        const std::vector<KeybindingElement*> keys = KeysOf(row);
        // The counts must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(keys.size(), c.keys.size()) << c.row;
        const Box rowBox = ScreenBox(row);
        EXPECT_NEAR(rowBox.width(), list.width(), 1.0f) << c.row;
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(keys[i]->text->text(), c.keys[i].Text()) << c.row << " key " << i;
            EXPECT_EQ(keys[i]->BoundKey()->key, c.keys[i].key) << c.row << " key " << i;
            const Box key = ScreenBox(keys[i]->sceneObject());
            EXPECT_TRUE(rowBox.Contains(key)) << c.row << " key " << i << " leaves its row";
            // The button must be at least as wide as its text's box, so that a long key name
            // doesn't stick out.
            EXPECT_GE(key.width(), ScreenBox(keys[i]->text->sceneObject()).width()) << c.row << " key " << i;
            if (i > 0) {
                // Strictly greater: neighbouring buttons may not even touch.
                EXPECT_GT(key.min.x, ScreenBox(keys[i - 1]->sceneObject()).max.x) << c.row << " key " << i;
            }
        }
    }
}

// Closed scrolled down, the list opens at its top the next time, from wherever the settings are opened;
// a key capture over it leaves the list where the player had it.
TEST_F(SettingsMenuTest, TheListOpensAtItsTopAndKeepsItsPlaceUnderAKeyCapture) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    OpenSettings();
    SceneObject* content = Part("Holder/Panel/List/Content");
    // The list's frame stays put while the content moves. Content whose upper edge is at this
    // height is not scrolled; the amount above it is the scrolled distance.
    const float top = ListBox().max.y;
    ASSERT_NEAR(ScreenBox(content).max.y, top, 0.5f) << "the first opening starts at the top";

    SceneObject* row = KeyRow("Toggle map");
    ASSERT_NE(row, nullptr);
    ASSERT_NO_FATAL_FAILURE(ScrollIntoView(row));
    const float scrolled = ScreenBox(content).max.y;
    // Without a clear distance from the top, the later checks could not tell a kept place from a
    // reset one.
    ASSERT_GT(scrolled - top, 100) << "the list scrolled down";
    ClickOn(KeysOf(row).front()->sceneObject());
    // Pressing the key that is already bound ends the capture and leaves the text as it was, so a
    // moved list can't be blamed on a row that changed its size.
    PressKey(KeyCode::M);  // the key it has
    Settle();
    ASSERT_EQ(ScreenManager::main->CurrentScreen(), settings);
    EXPECT_NEAR(ScreenBox(content).max.y, scrolled, 0.5f) << "back from the key capture the list moved";

    for (const char* way : {"close button", "escape"}) {
        SCOPED_TRACE(way);
        if (std::string(way) == "escape")
            PressKey(KeyCode::Escape);
        else
            settings->Close();
        Settle();
        ASSERT_NE(ScreenManager::main->CurrentScreen(), settings);
        OpenSettings();
        EXPECT_NEAR(ScreenBox(content).max.y, top, 0.5f) << "the settings reopened scrolled";
        // Scrolls down again so that the next way of closing also starts from a scrolled list.
        ASSERT_NO_FATAL_FAILURE(ScrollIntoView(row));
    }
}

TEST_F(SettingsMenuTest, AKeyButtonRebindsWithTheNextKeyAndResetBringsTheDefaultsBack) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    OpenSettings();
    // Scrolled half out under the title, a key button is hidden there and takes no press there.
    {
        SceneObject* first = KeyRow("Save/Load");
        ASSERT_NE(first, nullptr);
        SceneObject* key = KeysOf(first).front()->sceneObject();
        SceneObject* content = Part("Holder/Panel/List/Content");
        // ScrollElement::Move takes the content's own units while the boxes are in pixels. Content
        // 1200 units high that is drawn 600 pixels high gives 2 units per pixel.
        const float unitsPerPixel =
            engine::RectTransform::Of(content->transform())->size().y / ScreenBox(content).height();
        // Moves the content up by the distance between the key's centre and the list's upper edge,
        // so the edge cuts the button in half.
        content->GetComponent<ScrollElement>()->Move(
            {0, (ListBox().max.y - ScreenBox(key).centre().y) * unitsPerPixel});
        Settle();
        // Six pixels above the list's edge, at the middle of the button's width: a point in the
        // hidden half.
        const Vector2 hidden{ScreenBox(key).centre().x, ListBox().max.y + 6};
        // If the button didn't reach this point, the click would miss it anyway and the next check
        // would prove nothing.
        ASSERT_GT(ScreenBox(key).max.y, hidden.y) << "the button did not reach the title";
        ClickAt(hidden);
        EXPECT_EQ(ScreenManager::main->CurrentScreen(), settings) << "a hidden key button took a press";
    }

    SceneObject* row = KeyRow("Toggle map");
    ASSERT_NE(row, nullptr);
    ASSERT_NO_FATAL_FAILURE(ScrollIntoView(row));
    // The same element is used up to the end of the test, so rebinding and Reset must update it in
    // place.
    KeybindingElement* element = KeysOf(row).front();
    const FilePath file = FileLocations::GetSettingsFile("Keybindings");

    ClickOn(element->sceneObject());
    // While it waits for a key, the element itself is the current screen, on top of the settings.
    // It gives way again once a key has come.
    EXPECT_EQ(ScreenManager::main->CurrentScreen(), element);
    EXPECT_TRUE(settings->menuHolder->activeInHierarchy()) << "the list hides while a key is captured";
    EXPECT_EQ(element->text->text(), "-");
    EXPECT_TRUE(ListBox().Contains(ScreenBox(row))) << "capturing moved the list";
    PressKey(KeyCode::F6);
    EXPECT_EQ(KeybindingsPC::keys().toggleMap.key, KeyCode::F6);
    EXPECT_EQ(element->text->text(), "F6");
    EXPECT_EQ(ScreenManager::main->CurrentScreen(), settings);
    // Nothing had written this file before: the folder started empty and the capture is the first
    // change to a binding.
    ASSERT_TRUE(file.FileExists());
    EXPECT_EQ(Saved<KeybindingsData>("Keybindings").toggleMap.key, KeyCode::F6);

    SceneObject* reset = Row("Reset/Button");
    // Works from the place the list has now, since Reset lies further down than the map row and
    // the helper only scrolls that way.
    ASSERT_NO_FATAL_FAILURE(ScrollIntoView(reset));
    ClickOn(reset);
    EXPECT_EQ(KeybindingsPC::keys().toggleMap.key, KeyCode::M);
    EXPECT_EQ(element->text->text(), "M");
    // Reset has to write the file as well, or the old binding would return at the next start.
    EXPECT_EQ(Saved<KeybindingsData>("Keybindings").toggleMap.key, KeyCode::M);
}

// A wider binding and Reset: the key button goes back to the slot a freshly opened screen gives it.
TEST_F(SettingsMenuTest, AfterResetTheKeyButtonHasTheSizeOfAFreshScreen) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    OpenSettings();
    SceneObject* row = KeyRow("Toggle map");
    ASSERT_NE(row, nullptr);
    ASSERT_NO_FATAL_FAILURE(ScrollIntoView(row));
    KeybindingElement* element = KeysOf(row).front();
    auto* key = engine::RectTransform::Of(element->sceneObject()->transform());
    // Copies of the values, taken before the rebinding changes the rectangle that the pointer
    // still refers to.
    const engine::Vector2 freshSize = key->size();
    const engine::Vector2 freshPosition = key->anchoredPosition();

    ClickOn(element->sceneObject());
    // Queued without a step, so Ctrl and K go down in the same frame and Ctrl is still held when K
    // is read. Its release is queued after K's and read in the first frame of Settle.
    engine::Input::QueueKey(KeyCode::LeftControl, true);
    PressKey(KeyCode::K);
    engine::Input::QueueKey(KeyCode::LeftControl, false);
    Settle();
    ASSERT_EQ(element->text->text(), "Ctrl + K");
    // Makes sure that the button did change, as otherwise the comparison after Reset would hold
    // trivially.
    EXPECT_GT(key->size().x, freshSize.x) << "the wider text did not widen the button";

    SceneObject* reset = Row("Reset/Button");
    ASSERT_NO_FATAL_FAILURE(ScrollIntoView(reset));
    ClickOn(reset);
    Settle();
    ASSERT_EQ(element->text->text(), "M");
    // Compared exactly, without a tolerance: the layout has to come back to the same numbers, not
    // close to them.
    EXPECT_EQ(key->size(), freshSize);
    EXPECT_EQ(key->anchoredPosition(), freshPosition);

    // And the same as the screen opened again.
    settings->Close();
    Settle();
    OpenSettings();
    EXPECT_EQ(key->size(), freshSize);
    EXPECT_EQ(key->anchoredPosition(), freshPosition);
}

// Translated labels of any length share their row with the value: beside it, wrapped or shrunk, never over
// it and never past the row, on a narrow and a wide screen.
TEST_F(SettingsMenuTest, ALongLabelStaysBesideItsValue) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    Tavo_Translation translation;
    // 60 characters each.
    translation.Menu_Scale().SetVariant(0, "Interface scale of all menus and dialogs of the whole game!!");
    translation.Sound_Name().SetVariant(0, "Volume of the sounds of engines, buttons, stages, parachutes");
    // Set while the menu is closed, so the rows are laid out with the long labels when it opens.
    TranslationState::SetTranslation(TranslationState::kNonDefault, std::move(translation));
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(width);
        engine::Display::SetSize(width, height);
        OpenSettings();
        // In the order of the list, because ScrollIntoView only moves down. Each screen size opens
        // the menu anew and so begins at the top again.
        for (const char* row : {"Menu Scale", "Sound"}) {
            SCOPED_TRACE(row);
            ASSERT_NO_FATAL_FAILURE(ScrollIntoView(Row(row)));
            Settle();
            const Box label = ScreenBox(Row(std::string(row) + "/Label"));
            const Box value = ScreenBox(Row(std::string(row) + "/Percent"));
            const Box whole = ScreenBox(Row(row));
            EXPECT_LE(label.max.x, value.min.x + 0.5f) << "the label's box runs into the value";
            EXPECT_TRUE(whole.Contains(label));
            EXPECT_TRUE(whole.Contains(value));
            // The text itself stays in its box: along its line unwrapped, in its height wrapped.
            auto* text = Row(std::string(row) + "/Label")->GetComponent<engine::TextLabel>();
            // The label's own rectangle in its local units, the ones the preferred sizes use. The
            // screen boxes above are in pixels and can't be compared with them.
            const engine::Rect box = engine::RectTransform::Of(text->sceneObject()->transform())->rect();
            // A wrapped text breaks at the box, and its unbroken length says nothing about
            // fitting. For it only the height check below counts.
            if (!text->wrap()) {
                EXPECT_LE(text->preferredWidth(), box.width + 0.5f) << "the text runs on";
            }
            EXPECT_LE(text->preferredHeight(), box.height + 0.5f) << "the label's lines do not fit its line";
        }
        settings->Close();
        Settle();
    }
}

TEST_F(SettingsMenuTest, TheFrameRateButtonOpensTheFrameRateMenu) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    OpenSettings();
    ClickOn(Row("Frame Rate/Button"));
    Settle();
    OptionsMenu* options = Menu::options.Get();
    ASSERT_EQ(ScreenManager::main->CurrentScreen(), options);
    // Unlike a key capture, which leaves the list visible, the options menu takes the place of the
    // settings while it is open.
    EXPECT_FALSE(settings->menuHolder->activeSelf()) << "the covered settings stay shown";
    std::vector<std::string> labels;
    Button* ninety = nullptr;
    // Collects the labels in the order shown and picks out the button to press on the way. It
    // stays null if 90 isn't offered, which the assertion below catches before the click.
    for (Button* button : OptionButtons()) {
        labels.push_back(LabelOf(button));
        if (labels.back() == "90") ninety = button;
    }
    std::vector<std::string> offered;
    for (int fps : VideoSettings::main->fpsOptions) offered.push_back(std::to_string(fps));
    // Both the rates and their order have to match the options the video settings hold.
    EXPECT_EQ(labels, offered);
    ASSERT_NE(ninety, nullptr);

    ClickOn(ninety->sceneObject());
    Settle();
    EXPECT_EQ(ScreenManager::main->CurrentScreen(), settings);
    EXPECT_TRUE(settings->menuHolder->activeSelf());
    EXPECT_EQ(VideoSettings::main->settings.fps, 90);
    EXPECT_EQ(Saved<VideoSettings::Data>("VideoSettings").fps, 90);
    // The row behind the menu must show the new rate too, not just the record and the file.
    EXPECT_EQ(Row("Frame Rate/Button/Text")->GetComponent<engine::TextLabel>()->text(), "90");
}

TEST_F(SettingsMenuTest, TheHomeButtonOpensTheSettingsOverTheTitleScreen) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const engine::Rect notch{0, 30, 540, 880};
    // Set after the start, so the home scene has to follow a safe area that changes while it is
    // shown.
    engine::Display::SetSafeAreaOverride(&notch);
    Settle();
    ScreenManager* screens = ScreenManager::main.Get();
    ASSERT_NE(screens, nullptr);
    EXPECT_EQ(screens->sceneObject()->scene()->name(), SceneLoader::SceneName("Home"));
    ASSERT_NE(HomeMenu::main.Get(), nullptr);
    EXPECT_EQ(screens->CurrentScreen(), HomeMenu::main.Get()) << "the home scene starts on its title screen";
    // The title screen counts as one entry. With the settings open there are two, and closing them
    // has to leave the title screen as the current one.
    EXPECT_EQ(screens->GetStackCount(), 1);

    SceneObject* button = nullptr;
    for (Button* b : screens->sceneObject()->GetComponentsInChildren<Button>())
        if (b->sceneObject()->name() == "Settings Button") button = b->sceneObject();
    ASSERT_NE(button, nullptr);
    const Box box = ScreenBox(button);
    EXPECT_TRUE(SafeArea().Contains(box)) << "the home button leaves the safe area";
    EXPECT_GT(box.min.x, SafeArea().centre().x) << "not at the right";
    // Comparing the lower-left corner with the centre puts the whole button in the upper right
    // quarter, as y grows upwards.
    EXPECT_GT(box.min.y, SafeArea().centre().y) << "not at the top";

    // Closed by its own button and by Escape, back to the title screen each time.
    struct Case {
        const char* name;
        bool escape;
    };
    // The second round opens the settings once more with the same button, which also shows that
    // closing them left the home scene usable.
    for (const Case& c : {Case{"close button", false}, Case{"escape", true}}) {
        ClickOn(button);
        Settle();
        EXPECT_EQ(screens->CurrentScreen(), settings) << c.name;
        EXPECT_TRUE(settings->menuHolder->activeInHierarchy()) << c.name;
        EXPECT_EQ(screens->GetStackCount(), 2) << c.name;
        if (c.escape)
            PressKey(KeyCode::Escape);
        else
            ClickOn(Part("Holder/Panel/Close"));
        Settle();
        EXPECT_EQ(screens->CurrentScreen(), HomeMenu::main.Get()) << c.name;
        EXPECT_FALSE(settings->menuHolder->activeSelf()) << c.name;
    }
}

// The parameter tells whether the device is online at the start.
class LanguageOnHomeStart : public SettingsMenuTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LanguageOnHomeStart, TheHomeSceneSetsUpTheLanguageAndAsksForOneOnTheFirstStartOnline) {
    const bool online = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartGame(online));
    // Setting up the language may need more frames than StartGame waits for.
    driver.StepFrames(10);
    ASSERT_TRUE(LanguageSettings::main);
    EXPECT_TRUE(LanguageSettings::main->initializeStarted);
    Screen* current = ScreenManager::main->CurrentScreen();
    if (!online) {
        EXPECT_EQ(current, HomeMenu::main.Get()) << "offline, nobody is asked";
        // Nobody has chosen a language, so no choice may be stored; otherwise a later start online
        // would look as if the question had been answered.
        EXPECT_FALSE(FileLocations::GetSettingsFile("LanguageSettings_2").FileExists());
        return;
    }
    ASSERT_EQ(current, Menu::options.Get()) << "no language picker on the first start online";
    const std::vector<Button*> languages = OptionButtons();
    ASSERT_FALSE(languages.empty());
    // Takes whichever language is listed first, so the test doesn't depend on what the list
    // contains.
    ClickOn(languages.front()->sceneObject());
    driver.StepFrames(10);
    EXPECT_EQ(ScreenManager::main->CurrentScreen(), HomeMenu::main.Get());
    EXPECT_TRUE(FileLocations::GetSettingsFile("LanguageSettings_2").FileExists());
    EXPECT_FALSE(LanguageSettings::main->languageName->Text().empty()) << "the settings show no language";
}

INSTANTIATE_TEST_SUITE_P(OfflineAndOnline, LanguageOnHomeStart, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Turns the parameter into a readable ending for the test's name in
                             // place of 0 and 1.
                             return info.param ? "Online" : "Offline";
                         });

// The first start online with a language list address that refuses at once.
class FirstStartWithoutList : public SettingsMenuTest {
protected:
    static constexpr const char* kRefusing = "http://127.0.0.1:1/links.txt";

    // Goes through the start step by step instead of calling StartGame, because the address has to
    // be replaced while the base scene is being built, before the language setup can use it.
    void SetUp() override {
        // Subscribed before anything starts, so no line logged during the start is missed.
        engine::Log::Subscribe(engine::HandlerKey(this),
                               [this](std::string_view message, std::string_view, engine::LogType) {
                                   std::lock_guard lock(mutex);
                                   logged.emplace_back(message);
                               });
        engine::Display::Reset();
        layers.emplace(true);
        // The hook runs when the base scene is built, so it must be registered before
        // GameStartup::Start.
        BaseScene::AddToBuild([](engine::Scene&, BaseInitializer& initializer) {
            if (LanguageManager* language = initializer.language.Get())
                language->languageListAddress = kRefusing;
        });
        engine::Input::Reset();
        engine::Input::Attach(driver.engine());
        GameStartup::Start(driver.engine());
        // The download answers in real time, on a worker.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Ends as soon as the picker is open, or after ten seconds of real time. Counting frames
        // would not do, since the frames here can pass far faster than the worker answers.
        while (std::chrono::steady_clock::now() < until && !PickerOpen()) {
            driver.Step();
            // Notes the text in every frame that shows the notice, so the same text may appear
            // many times. The notice is gone once the picker is open and can't be read later.
            if (LoadingMenu* loading = Menu::loading.Get(); loading && loading->isShown())
                noticeTexts.push_back(loading->text->text());
            // A short pause per frame leaves the worker time and keeps this loop from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(PickerOpen()) << "no language picker on the first start online";
        Settle();
        settings = Menu::settings.Get();
    }
    void TearDown() override {
        // The handler points at this object, so it is taken out before the rest is torn down.
        engine::Log::Unsubscribe(engine::HandlerKey(this));
        SettingsMenuTest::TearDown();
    }
    static bool PickerOpen() {
        // Early in the start there is no screen manager yet, which counts as not open.
        return ScreenManager::main && ScreenManager::main->CurrentScreen() == Menu::options.Get();
    }
    std::vector<std::string> Logged(std::string_view containing) {
        // Held while the lines are searched, since the handler may add one from another thread.
        // The result holds copies and stays valid once the lock is gone.
        std::lock_guard lock(mutex);
        std::vector<std::string> found;
        for (const std::string& line : logged)
            if (line.find(containing) != std::string::npos) found.push_back(line);
        return found;
    }

    // Guards the logged lines. The notice texts need no lock: only the test's own thread touches
    // them.
    std::mutex mutex;
    std::vector<std::string> logged;
    std::vector<std::string> noticeTexts;  // what the loading notice showed, frame by frame
};

TEST_F(FirstStartWithoutList, TheFailedDownloadIsLoggedOnceWithItsReasonAndEnglishIsOffered) {
    const std::vector<std::string> lines = Logged("language list");
    // Exactly one line: none would leave the failure unexplained, and more would mean that it was
    // reported repeatedly.
    ASSERT_EQ(lines.size(), 1u) << "one line tells why the list is missing";
    EXPECT_NE(lines[0].find(kRefusing), std::string::npos) << lines[0];
    // The reason stands in brackets after the message, so an opening bracket is enough to show
    // that one was given, whatever its wording.
    EXPECT_NE(lines[0].find("("), std::string::npos) << "no reason given: " << lines[0];
    std::vector<std::string> labels;
    for (const Button* button : OptionButtons()) labels.push_back(LabelOf(button));
    // With no list to choose from, English has to remain as the only choice.
    EXPECT_EQ(labels, std::vector<std::string>{"English"});
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(noticeTexts.empty()) << "no loading notice while the list downloaded";
    for (const std::string& text : noticeTexts) EXPECT_TRUE(text.starts_with("Loading languages")) << text;
}

// The picker is a menu screen on the stack: the gear of the home scene beneath it takes no click.
TEST_F(FirstStartWithoutList, ThePickerIsModal) {
    SceneObject* gear = ScreenManager::main->sceneObject()->Find("Canvas/Safe Area/Home/Settings Button");
    ASSERT_NE(gear, nullptr);
    // The click goes to the place where the gear is drawn, though the picker lies over it.
    ClickOn(gear);
    Settle();
    EXPECT_EQ(ScreenManager::main->CurrentScreen(), Menu::options.Get());
    EXPECT_FALSE(Menu::settings->menuHolder->activeSelf()) << "the settings opened over the picker";
}

}  // namespace
}  // namespace Tavo
