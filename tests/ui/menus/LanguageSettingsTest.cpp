/*
 * Takes a language choice from the stored file, the language menu or a drop-down through loading
 * to the label, the saved settings and the caller's callback. Tests put cached and custom files in
 * place first, then call StartManager, which reads the list, and then MakeSettings, which uses
 * that manager. A pick is made by invoking a menu button's onClick, and messages appear in the
 * real message menu, where Escape closes them. Network reachability and the translation tables
 * outlive a test, so the fixture sets them on the way in and out.
 */
#include "src/ui/menus/LanguageSettings.h"

#include "src/app/Base.h"
#include "src/app/I_LoadingScreen.h"
#include "src/app/MainThreadQueue.h"
#include "src/app/services/RemoteConfig.h"
#include "tests/app/services/RemoteValues.h"
#include "src/foundation/io/FileLocations.h"
#include "src/input/InputEndData.h"
#include "src/input/ScreenManager.h"
#include "src/ui/InterfaceFields.h"
#include "src/translations/LanguageManager.h"
#include "src/translations/TranslationState.h"
#include "src/ui/layout/SizeSyncElement.h"
#include "src/ui/menus/LoadingMenu.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/SizeClamp.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/device/HttpClient.h"
#include "engine/device/NetworkReachability.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/widgets/DropDown.h"
#include "tools/loopback/LoopbackHttpServer.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/translations/LanguageTestHelpers.h"
#include "tests/ui/menus/MenuTestScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using testing::Cached;
using testing::CurrentCancel;
using testing::Custom;
using ::testing::ElementsAre;
using testing::LabelOf;
using testing::MakeUI;
using namespace std::chrono_literals;

// Opening and closing do nothing, so loading a language leaves the screen stack, which the tests
// check, alone.
struct NoLoadingScreen : I_LoadingScreen {
    void Open() override {}
    void Close() override {}
};

// A version line, then one "name;address" line per language. The file name in the address gives
// the language's stored name: de.txt is "de", shown as "Deutsch". Hosts under .invalid never
// resolve, so a language without a cached text can't be fetched by chance.
constexpr const char* kCachedList =
    "ver:1\nDeutsch;http://files.invalid/de.txt\nFrançais;http://files.invalid/fr.txt\n";

// The base scene's language parts over the shared menus: a screen manager with a base screen, the
// message, options and loading menus, a language manager whose list comes from the cache (no address)
// and the language settings with their label. Nothing here reaches the network.
class LanguageSettingsTest : public testing::MenuTestScene {
protected:
    void SetUp() override {
        InterfaceFields::Register();
        // Forced on, so the state of the machine's own network plays no part; single tests switch
        // it off.
        engine::NetworkReachability::Set(true);
        TranslationState::SetTranslation(TranslationState::kDefault, Tavo_Translation());

        SceneObject::Create("Main Thread")->AddComponent<MainThreadQueue>();
        // Made here and not along with the fixture, so that the main thread queue exists before
        // it.
        remote.emplace();
        BuildScreens(driver);
        BuildMenus();
        driver.Step();
    }
    // Requests under way finish first, while the scene and the server still exist. Reachability
    // and the default table are put back last, after the scene is gone, so the next test does not
    // inherit them.
    void TearDown() override {
        http.WaitForAll();
        MenuTestScene::TearDown();
        engine::NetworkReachability::Set(std::nullopt);
        TranslationState::SetTranslation(TranslationState::kDefault, Tavo_Translation());
    }

    // The manager as the base scene makes it; `started` false leaves it waiting for its list for ever.
    LanguageManager* StartManager(std::string address = "", bool started = true) {
        SceneObject* object = SceneObject::Create("Languages");
        // Kept off while the fields are filled in, so the manager does not start before it has its
        // address, client and message sink.
        object->SetActive(false);
        manager = object->AddComponent<LanguageManager>();
        manager->languageListAddress = std::move(address);
        manager->http = &http;
        manager->loadingScreen = std::make_shared<NoLoadingScreen>();
        // Routes messages to the message menu together with the callback for closing it, which is
        // how a caller can be kept waiting until the player has read the message.
        manager->openMessage = [](std::function<void()> onClose) {
            return MessageMenu::MessageSink(onClose);
        };
        // Set even when the manager is not started, so settings can find a manager whose list is
        // still open.
        Base::language = manager;
        if (started) {
            // Switching on plus one frame settles a list that comes from the cache. A list from a
            // server may take longer, so such tests go on stepping.
            object->SetActive(true);
            driver.Step();
        }
        return manager;
    }
    // Fresh settings, as at a new start of the game.
    LanguageSettings* MakeSettings(const std::function<void(LanguageSettings&)>& before = {}) {
        SceneObject* object = SceneObject::Create("Language Settings");
        // `before` runs while the object is off, for fields that must be set when the component
        // starts, such as the drop-down. `settings` points to the newest object from here on.
        object->SetActive(false);
        settings = object->AddComponent<LanguageSettings>();
        SceneObject* label = MakeUI("Language Label", object);
        label->AddComponent<engine::TextLabel>();
        settings->languageName = label->AddComponent<TextAdapter>();
        if (before) before(*settings);
        object->SetActive(true);
        return settings;
    }

    static FilePath SettingsFile() { return FileLocations::GetSettingsFile("LanguageSettings_2"); }
    // Builds the JSON by joining strings without escaping, so names must not contain quotes or
    // backslashes. It leaves no space after a colon, while the text the game saves has one, as the
    // patterns compared with Stored() show.
    static void Store(const std::string& name, const std::string& displayName, bool custom) {
        SettingsFile().WriteText(R"({"name":")" + name + R"(","displayName":")" + displayName +
                                 R"(","custom":)" + (custom ? "true" : "false") + "}");
    }
    // The file after this frame's end, when settings are written.
    std::string Stored() {
        driver.Step();
        // An empty string stands for a missing file.
        return SettingsFile().FileExists() ? SettingsFile().ReadText() : "";
    }
    std::string Label() const { return settings->languageName->Text(); }

    bool LanguageMenuOpen() const { return screens->CurrentScreen() == options; }
    // Hides the base class's version: with another screen on top the list is empty, so ButtonFor()
    // then finds nothing and returns null.
    std::vector<Button*> Buttons() const {
        if (!LanguageMenuOpen()) return {};
        return MenuTestScene::Buttons();
    }
    std::vector<std::string> ButtonLabels() const {
        std::vector<std::string> labels;
        for (Button* button : Buttons()) labels.push_back(LabelOf(button));
        return labels;
    }
    Button* ButtonFor(const std::string& label) const {
        for (Button* button : Buttons())
            if (LabelOf(button) == label) return button;
        return nullptr;
    }
    bool StepUntil(const std::function<bool()>& done) { return testing::StepUntil(driver, done); }

    engine::testing::ScopedDataFolder data;  // first made, last gone: everything below writes into it
    engine::testing::LoopbackHttpServer server;
    // Declared after the server and so destroyed before it: the client never outlives the server
    // it talks to.
    engine::HttpClient http;
    engine::HeadlessDriver driver{0.01f};
    std::optional<testing::RemoteValues> remote;
    LanguageManager* manager = nullptr;
    LanguageSettings* settings = nullptr;
};

// Three things must come together for the menu to open: no settings file, a reachable network and
// a true Pick_Language_AB. The first case has all three, and each of the others lacks one. Without
// the menu the callback runs inside Initialize; with it, only after a pick.
TEST_F(LanguageSettingsTest, FirstStartAsksForALanguageOnlyOnlineAndWhenTheTestSaysSo) {
    struct Case {
        const char* what;
        std::optional<std::string> stored;  // the name in the settings file; none: no file
        bool online;
        bool pickLanguage;
        bool menu;
    };
    const Case cases[] = {
        {"first start, online", std::nullopt, true, true, true},
        {"first start, offline", std::nullopt, false, true, false},
        {"first start, the A/B test says no", std::nullopt, true, false, false},
        {"English chosen before", "English", true, true, false},
        {"a downloaded language chosen before", "de", true, true, false},
    };
    Cached("links.txt").WriteText(kCachedList);
    // With its text in the cache, "de" can be applied without a download.
    Cached("de.txt").WriteText("1\n[General]\nCancel=Abbrechen\n");
    StartManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous round saved; otherwise its choice would count as made before.
        SettingsFile().DeleteFile();
        if (c.stored) Store(*c.stored, *c.stored, false);
        engine::NetworkReachability::Set(c.online);
        remote->Set({{"Pick_Language_AB", testing::RemoteValues::Text(c.pickLanguage)}});
        // Wipes the table the previous round left behind, so "Abbrechen" can only come from a load
        // in this round.
        TranslationState::SetTranslation(TranslationState::kNonDefault, Tavo_Translation());

        bool ready = false;
        MakeSettings()->Initialize([&] { ready = true; });
        EXPECT_EQ(LanguageMenuOpen(), c.menu);
        EXPECT_EQ(ready, !c.menu) << "with the menu, the home screen waits for the choice";
        EXPECT_EQ(CurrentCancel(), c.stored == "de" ? "Abbrechen" : "Cancel")
            << "the stored language applies";
        EXPECT_EQ(Label(), c.stored == "de" ? "Deutsch" : "English");
        if (c.menu) {
            PressEscape();
            EXPECT_TRUE(LanguageMenuOpen()) << "no way out but a choice";
            ASSERT_NE(ButtonFor("English"), nullptr);
            ButtonFor("English")->onClick.Invoke(InputEndData{});
            EXPECT_TRUE(ready);
        }
        EXPECT_EQ(screens->CurrentScreen(), base);
        driver.Step();
        // A pick of English is written too, although it is the default, because the file is what
        // stops the question at the next start.
        EXPECT_EQ(SettingsFile().FileExists(), c.stored.has_value() || c.menu)
            << "offline or told not to ask: asked again next start";
    }
}

// The full list has an empty slot between the downloaded and the custom languages, and the menu
// leaves it out. A custom language is named after its file: Mine.txt becomes "Mine (Custom)".
TEST_F(LanguageSettingsTest, TheMenuListsEveryLanguageWithoutTheEmptySlot) {
    Cached("links.txt").WriteText(kCachedList);
    Custom("Mine.txt").WriteText("[General]\nCancel=Meins\n");
    StartManager();
    MakeSettings()->OpenLanguageMenu(nullptr);
    ASSERT_TRUE(LanguageMenuOpen());
    EXPECT_THAT(ButtonLabels(), ElementsAre("English", "Deutsch", "Français", "Mine (Custom)"));
    EXPECT_FALSE(options->closeButton->sceneObject()->activeSelf()) << "no cancel button";

    // The buttons share one width: each belongs to the content's size sync, which goes by the
    // largest child. The clamp on each button sets a floor of 300 by 60, so a list of short names
    // does not shrink below that.
    auto* sync = options->content->sceneObject()->GetComponent<SizeSyncElement>();
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->horizontalSync, SizeSyncMode::MaxChildSize);
    for (Button* button : Buttons()) {
        EXPECT_EQ(button->sceneObject()->GetComponent<LayoutElement>()->parent.Get(), sync);
        const SizeClamp* clamp = button->sceneObject()->GetComponent<SizeClamp>();
        EXPECT_TRUE(clamp->minWidth.enabled);
        EXPECT_EQ(clamp->minWidth.value, 300);
        EXPECT_TRUE(clamp->minHeight.enabled);
        EXPECT_EQ(clamp->minHeight.value, 60);
    }
}

// A scene without a screen stack cannot ask: whoever waits for the menu goes on at once.
TEST_F(LanguageSettingsTest, WithoutAScreenStackTheMenuCallsBackAtOnce) {
    Cached("links.txt").WriteText(kCachedList);
    StartManager();
    LanguageSettings* languages = MakeSettings();
    // Destroyed at once and not at the end of the frame, so ScreenManager::main is already empty
    // for the next call; the assertion makes sure of it.
    engine::DestroyImmediate(screens->sceneObject());
    ASSERT_FALSE(ScreenManager::main);
    int calls = 0;
    languages->OpenLanguageMenu([&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST_F(LanguageSettingsTest, APickClosesTheMenuThenLoadsSavesAndCallsBack) {
    struct Case {
        const char* button;
        const char* cancel;  // the current table's text afterwards
        const char* label;
        std::string stored;
    };
    // The cases build on each other: a downloaded language, a custom one, then back to English,
    // which must replace the custom texts. English is also what the file holds for the restart
    // check at the end.
    const Case cases[] = {
        {"Deutsch", "Abbrechen", "Deutsch", R"("name": "de")"},
        {"Mine (Custom)", "Meins", "Mine (Custom)", R"("custom": true)"},
        {"English", "Cancel", "English", R"("name": "English")"},
    };
    Cached("links.txt").WriteText(kCachedList);
    Cached("de.txt").WriteText("1\n[General]\nCancel=Abbrechen\n");
    Custom("Mine.txt").WriteText("[General]\nCancel=Meins\n");
    StartManager();
    MakeSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        int callbacks = 0;
        bool menuClosedFirst = false;
        settings->OpenLanguageMenu([&] {
            ++callbacks;
            // Sampled inside the callback, because afterwards the menu would be closed whichever
            // came first.
            menuClosedFirst = !LanguageMenuOpen();
        });
        ASSERT_NE(ButtonFor(c.button), nullptr);
        ButtonFor(c.button)->onClick.Invoke(InputEndData{});
        // The custom file lacks most texts: its out-of-date report comes first.
        if (screens->CurrentScreen() == message) PressEscape();
        EXPECT_EQ(screens->CurrentScreen(), base);
        EXPECT_EQ(callbacks, 1);
        EXPECT_TRUE(menuClosedFirst);
        EXPECT_EQ(CurrentCancel(), c.cancel);
        EXPECT_EQ(Label(), c.label);
        // Stored() runs a frame before it reads, so the choice is in the file by then.
        EXPECT_THAT(Stored(), ::testing::HasSubstr(c.stored));
    }

    // The choice holds at the next start.
    MakeSettings()->Initialize(nullptr);
    // These are new settings that know of the choice only through the file left by the last case.
    EXPECT_EQ(settings->settings.name, "English");
}

// German is stored and applied, then French is picked offline without a cached text. The load
// fails, the message opens, and the callback waits until it is closed. From then on the saved
// choice and the language on screen differ: "de" stays stored while the texts fall back to
// English.
TEST_F(LanguageSettingsTest, AFailedLoadKeepsTheSettingAndStillCallsBack) {
    Cached("links.txt").WriteText(kCachedList);  // "fr" is listed but never downloaded
    Store("de", "Deutsch", false);
    Cached("de.txt").WriteText("1\n[General]\nCancel=Abbrechen\n");
    // Offline before the manager starts, so it has no chance to fetch the French text.
    engine::NetworkReachability::Set(false);
    StartManager();
    bool ready = false;
    MakeSettings()->Initialize([&] { ready = true; });
    ASSERT_TRUE(ready);
    // Taken after the first start has settled, so comparing whole texts later shows that the
    // failed pick changed nothing in the file.
    const std::string before = Stored();

    int callbacks = 0;
    settings->OpenLanguageMenu([&] { ++callbacks; });
    ButtonFor("Français")->onClick.Invoke(InputEndData{});
    EXPECT_EQ(screens->CurrentScreen(), message);
    EXPECT_EQ(message->text->text(), "Loading language failed: No internet");
    EXPECT_EQ(callbacks, 0) << "after the message";
    PressEscape();
    EXPECT_EQ(screens->CurrentScreen(), base);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(settings->settings.name, "de");
    EXPECT_EQ(Label(), "English") << "the button names what is applied";
    EXPECT_EQ(CurrentCancel(), "Cancel") << "English while the language can't be had";
}

// The label names the language whose texts show, not a stored choice that could not be applied.
TEST_F(LanguageSettingsTest, TheLabelShowsTheAppliedLanguage) {
    struct Case {
        const char* what;
        std::string name, displayName;
        bool custom;
        const char* label;
    };
    // The label depends on two questions. If the language can't be applied, English shows. If it
    // can, its name comes from the list and not from the file, hence "Deutsch" and not "stale"; an
    // applied language that the list lacks has no name there and gives "-".
    const Case cases[] = {
        {"downloaded and listed", "de", "stale", false, "Deutsch"},
        {"downloaded, no longer listed", "gone", "Gone", false, "-"},
        {"custom, its file deleted", "Deleted", "Deleted (Custom)", true, "English"},
        {"downloaded, never fetched and no longer listed", "never", "Never", false, "English"},
        {"English", "English", "English", false, "English"},
    };
    Cached("links.txt").WriteText(kCachedList);
    Cached("de.txt").WriteText("1\n[General]\nCancel=Abbrechen\n");
    // Cached but absent from the list: its texts can still be applied, which sets this case apart
    // from "never", where there is nothing to load.
    Cached("gone.txt").WriteText("1\n[General]\nCancel=Fort\n");
    StartManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.name, c.displayName, c.custom);
        MakeSettings()->Initialize(nullptr);
        EXPECT_EQ(Label(), c.label);
        // At start-up a language that can't be applied gives way to English without a message, so
        // the base screen stays on top.
        EXPECT_EQ(screens->CurrentScreen(), base);
    }
}

TEST_F(LanguageSettingsTest, ASecondInitializeCallsBackAtOnceWhileTheFirstWaitsForTheList) {
    // Never switched on, so its list stays unsettled and the first Initialize has something to
    // wait for.
    StartManager("", false);
    bool first = false, second = false;
    MakeSettings()->Initialize([&] { first = true; });
    EXPECT_TRUE(settings->initializeStarted);
    // A second call does not queue behind the first. It calls back before it returns, and the
    // first callback stays pending.
    settings->Initialize([&] { second = true; });
    EXPECT_TRUE(second);
    // A few frames in which a wait that ends too early would show itself.
    driver.StepFrames(3);
    EXPECT_FALSE(first) << "the list is not settled";
    EXPECT_FALSE(SettingsFile().FileExists());
}

TEST_F(LanguageSettingsTest, TheMenuWaitsForTheListBehindTheLoadingScreen) {
    // The reply is held back for 200 ms of real time, while the driver's frames run on, so the
    // menu is asked for before the list is there.
    server.Serve("/links.txt", engine::testing::LoopbackHttpServer::Reply::Slow(
                                   "ver:2\nSvenska;" + server.Url("/sv.txt"), 200ms));
    StartManager(server.Url("/links.txt"));
    // If the list were already settled, the loading screen would have no reason to appear and the
    // checks below would mean nothing.
    ASSERT_FALSE(manager->IsInitialized());
    MakeSettings()->OpenLanguageMenu(nullptr);
    EXPECT_EQ(screens->CurrentScreen(), loading);
    // Steps until the menu is up instead of a fixed number of frames, since the reply arrives in
    // real time.
    ASSERT_TRUE(StepUntil([&] { return LanguageMenuOpen(); }));
    EXPECT_THAT(ButtonLabels(), ElementsAre("English", "Svenska"));
    EXPECT_FALSE(loading->menuHolder->activeSelf());
    // The two are the base screen and the language menu. A loading screen left underneath would
    // make three.
    EXPECT_EQ(screens->GetStackCount(), 2) << "the loading screen made way for the menu";
}

// A drop-down position counts the empty slot, unlike the menu's buttons: "Mine" is the fourth
// button but has position 4, counted from zero. Position 3 is the empty slot and 9 lies past the
// five entries; both just close the drop-down, with nothing chosen or saved.
TEST_F(LanguageSettingsTest, TheDropDownIndexesTheWholeList) {
    struct Case {
        int position;
        std::optional<std::string> stored;  // none: nothing chosen
    };
    // English, Deutsch, Français, the empty slot, Mine.
    const Case cases[] = {{4, "Mine"}, {1, "de"}, {3, std::nullopt}, {9, std::nullopt}};
    Cached("links.txt").WriteText(kCachedList);
    Cached("de.txt").WriteText("1\n[General]\nCancel=Abbrechen\n");
    Custom("Mine.txt").WriteText("[General]\nCancel=Meins\n");
    StartManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // No file at the start of a round, so one found at the end comes from this round's choice.
        SettingsFile().DeleteFile();
        SceneObject* canvas = MakeUI("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        SceneObject* dropdownObject = MakeUI("Drop-down", canvas);
        dropdownObject->AddComponent<engine::Image>();
        auto* dropdown = dropdownObject->AddComponent<engine::DropDown>();
        // Ten options, so that position 9 exists in the drop-down although the language list has
        // only five entries.
        dropdown->AddOptions({"English", "Deutsch", "Français", "", "Mine (Custom)", "", "", "", "", ""});
        // The drop-down is handed over before the settings start, so they already have it when
        // they are switched on.
        MakeSettings([&](LanguageSettings& s) { s.languageDropdown = dropdown; });
        // Opened first, so that finding it closed after the choice means something.
        dropdown->Show();
        ASSERT_TRUE(dropdown->isOpen());

        dropdown->SetValue(c.position);
        // A custom file shows the out-of-date report first: the choice is made when it is closed.
        if (screens->CurrentScreen() == message) PressEscape();
        EXPECT_FALSE(dropdown->isOpen());
        EXPECT_EQ(screens->CurrentScreen(), base);
        if (c.stored)
            EXPECT_THAT(Stored(), ::testing::HasSubstr("\"name\": \"" + *c.stored + "\""));
        else
            EXPECT_FALSE(SettingsFile().FileExists());
    }
}

}  // namespace
}  // namespace Tavo
