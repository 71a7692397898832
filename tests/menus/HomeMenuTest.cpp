// The home screen's start: the version it shows, the update notice, the first-play question and what each
// answer leaves behind, the banner, and the link menus and buttons.
#include "src/menus/HomeMenu.h"

#include "src/app/AppVersion.h"
#include "src/app/Base.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/StoreLink.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/foundation/io/FileLocations.h"
#include "src/input/InputEndData.h"
#include "src/menus/CreateWorldMenu.h"
#include "src/notifications/DevelopmentMenu.h"
#include "src/notifications/NotificationsManager.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"
#include "tests/app/services/RemoteValues.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/ui/menus/MenuTestScene.h"

#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Analytics.h"
#include "engine/device/OpenURL.h"
#include "engine/math/Color.h"
#include "engine/render/materials/Material.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIFields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using testing::LabelOf;
using testing::RemoteValues;

TEST(HomeMenuVersion, TheAppVersionIsShownWithItsMissingDotAndRemoteTextsReplaceIt) {
    // Each display entry reads version, build number, platform, text, with ";" between entries and
    // "_" standing for a blank in the text.
    struct Case {
        const char* appVersion;
        const char* displayData;
        const char* shown;
    };
    const Case cases[] = {
        {"3.210.7", "", "3.2.10.7"},
        {"10.2.1", "", "10.2.1"},
        {"2.4", "", "2.4"},
        {"2.4.6", "", "2.4.6"},
        {"", "", ""},
        {"2.4.6", "2.4.6,1,other,A_b;2.4.6,1,any,C", "A b"},
        {"2.4.6", "2.4.6,2,any,Y", "2.4.6"},
        {"2.4.6", "2.4.6,x,any,Y;;", "2.4.6"},
        {"2.4.6", "2.4.6,1,ios,Y;2.4.6,1,android,Z", "2.4.6"},
        {"2.4.6", "2.4.6,1,any", "2.4.6"},
        {"2.4.6", ";;2.4.6,1x,any,Y;2.4.6,,any,Z;2.4.6,99999999999,any,W", "2.4.6"},
        {"2.4.6", " 2.4.6 , 1 , any , Beta_2 ;", "Beta 2"},
        {"2.4.6", "2.4.6,1,any,First,extra;2.4.6,1,any,Second", "First"},
        {"2.4.6", "2.4.60,1,any,Y;2.4,1,any,Z", "2.4.6"},
        {"3.210.7", "3.210.7,1,any,Old;3.2.10.7,1,any,New", "New"},
    };
    // Every case runs as build 1 on platform "other", which is why the entries for build 2, ios
    // and android change nothing.
    for (const Case& c : cases)
        EXPECT_EQ(HomeMenu::GetDisplayVersion(c.appVersion, c.displayData, 1, "other"), c.shown)
            << "'" << c.appVersion << "' with '" << c.displayData << "'";
}

TEST(HomeMenuVersion, TheEntryReadersKeepWellFormedEntriesInOrder) {
    // Five pieces go in and three come out: "bad" has too few fields and one piece is empty. The
    // blanks around "other" are trimmed.
    const std::vector<HomeMenu::UpdateNoticeEntry> notices =
        HomeMenu::ReadUpdateNotices("0.9.0,any,forced,1.0;bad;0.9.0,ios,Forced,1.1;;0.8, other ,no,2_0");
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].version, "0.9.0");
    EXPECT_TRUE(notices[0].forced);
    EXPECT_EQ(notices[0].newVersion, "1.0");
    EXPECT_EQ(notices[1].platform, "ios");
    EXPECT_FALSE(notices[1].forced) << "only the exact word makes it compulsory";
    EXPECT_EQ(notices[2].platform, "other");
    EXPECT_EQ(notices[2].newVersion, "2_0") << "only display texts turn '_' into blanks";

    // A negative build number is still a number and is kept; "x" has too few fields.
    const std::vector<HomeMenu::VersionDisplayEntry> shown =
        HomeMenu::ReadVersionDisplayData("1,-3,any,A_;x");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].buildNumber, -3);
    // The blank at the end survives, so trimming comes before "_" is turned into a blank.
    EXPECT_EQ(shown[0].text, "A ");
}

// A world manager that opens every world it is asked for.
class EnteringWorld : public WorldBaseManager {
public:
    std::vector<std::string> entered;

protected:
    // Records the name and reports completion within the same call, so whatever waits for the
    // world runs at once and no world has to load.
    void Enter(const std::string& worldName, std::function<void()> onDone) override {
        entered.push_back(worldName);
        if (onDone) onDone();
    }
};

// The home scene over a base scene that holds the shared menus, the scene loader and a world manager, in a
// data folder of its own. A scene named "Build" stands ready to load. Start() makes the home menu as the
// home scene's template wires it and runs its start.
class HomeMenuTest : public testing::MenuTestScene {
protected:
    void SetUp() override {
        engine::UIFields::Register();
        engine::Scenes& scenes = driver.engine().scenes();
        // Made active before anything else is built, so that objects created without a scene land
        // here and outlive the home scene.
        scenes.SetActiveScene(&scenes.CreateScene(SceneLoader::SceneName("Base")));
        BuildScreens(driver);
        BuildMenus();
        auto* managers = engine::SceneObject::Create("Managers");
        // Base holds plain pointers to components owned by the scene object; TearDown clears them
        // before the scene goes.
        Base::sceneLoader = managers->AddComponent<SceneLoader>();
        world = managers->AddComponent<EnteringWorld>();
        Base::worldBase = world;
        // Only registers how to fill the scene; the object is made when something loads it.
        scenes.Register(SceneLoader::SceneName("Build"),
                        [](engine::Scene& scene) { engine::SceneObject::Create("Build", nullptr, &scene); });

        // These hooks are shared by the whole process. The old ones are kept so TearDown can put
        // them back, and the replacements only record the call.
        notifications = NotificationsManager::homeScreenUp;
        NotificationsManager::homeScreenUp = [this] { ++notificationsTried; };
        store = StoreLink::OpenStorePage;
        StoreLink::OpenStorePage = [this](bool quit) { storeOpened.push_back(quit); };
        // Returning true reports the address as opened, while no browser is started.
        engine::SetOpenURLHook([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
        engine::Analytics::ClearRecent();
        driver.Step();
    }

    // The replaced hooks capture this fixture, so they must be gone before it is destroyed. The
    // base class's part runs last, after the pointers into the scene are cleared.
    void TearDown() override {
        engine::SetOpenURLHook(nullptr);
        StoreLink::OpenStorePage = store;
        NotificationsManager::homeScreenUp = notifications;
        engine::Analytics::ClearRecent();
        Base::worldBase = nullptr;
        Base::sceneLoader = nullptr;
        MenuTestScene::TearDown();
    }

    // The run counted as the app's `session`th start in `folder`.
    static void CountAsSession(const engine::testing::ScopedDataFolder& folder, int session) {
        // The file holds the number of starts so far, and counting this run adds one: for session
        // 2 it has to contain 1.
        const std::filesystem::path file = folder.path() / ".device" / "app_starts.txt";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << session - 1;
    }

    // A fresh home scene with its menu, whose start has run. The base scene stays the active one, so what a
    // test makes lives on when the home scene goes.
    HomeMenu* Start() {
        // The object is still off while the menu is wired, so the menu's start finds its version
        // label and banner in place. Switching it on and stepping one frame then runs that start.
        engine::SceneObject* object = MakeHome();
        auto* menu = object->AddComponent<HomeMenu>();
        auto* label = engine::SceneObject::Create("Version", object->transform(), home);
        label->AddComponent<engine::TextLabel>();
        menu->version = label->AddComponent<TextAdapter>();
        banner = engine::SceneObject::Create("Banner", object->transform(), home);
        // Off to begin with, so a banner found on was switched on by the menu.
        banner->SetActive(false);
        menu->homeBanner = banner;
        object->SetActive(true);
        driver.Step();
        return menu;
    }
    // The home scene in place of the last one, with its menu's object, still off.
    engine::SceneObject* MakeHome() {
        engine::Scenes& scenes = driver.engine().scenes();
        // A test may start the home screen several times. The old scene has to go first, and as
        // unloading is asynchronous it gets a frame to finish.
        if (engine::Scene* old = scenes.FindLoaded(SceneLoader::SceneName("Home"))) {
            scenes.UnloadAsync(old);
            driver.Step();
        }
        // An earlier start may have left the build scene active. Without this the second round of
        // the first-play test would find "Build_Mobile" active before anything was loaded.
        scenes.SetActiveScene(scenes.FindLoaded(SceneLoader::SceneName("Base")));
        home = &scenes.CreateScene(SceneLoader::SceneName("Home"));
        auto* object = engine::SceneObject::Create("Home Menu", nullptr, home);
        object->SetActive(false);
        return object;
    }

    // Presses the first button with this label, even one that is disabled, and gives false when
    // there is none.
    bool AnswerIs(const char* label) {
        for (Button* button : Buttons())
            if (LabelOf(button) == label) {
                // The press may close the menu and take its buttons along, so the loop is left
                // right after it and the list is not used again.
                button->onClick.Invoke(InputEndData{});
                driver.Step();
                return true;
            }
        return false;
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (Button* button : Buttons()) labels.push_back(LabelOf(button));
        return labels;
    }
    // Looks at the labels as well as the screen, because the update notice and the link menus open
    // on the same screen.
    bool Asked() const {
        return screens->CurrentScreen() == options &&
               Labels() == std::vector<std::string>{"First Time Playing", "Played Before"};
    }
    std::vector<engine::Analytics::Event> Events(const char* name) const {
        std::vector<engine::Analytics::Event> found;
        for (const engine::Analytics::Event& event : engine::Analytics::Recent())
            if (event.name == name) found.push_back(event);
        return found;
    }
    std::string ActiveName() {
        const engine::Scene* active = driver.engine().scenes().activeScene();
        return active ? active->name() : "";
    }

    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver{0.02f};
    EnteringWorld* world = nullptr;
    engine::Scene* home = nullptr;
    engine::SceneObject* banner = nullptr;
    // Counts how often the home screen got as far as its notifications, the step that comes after
    // the notice and the first-play question.
    int notificationsTried = 0;
    // One element for each time the store page was opened, holding the `quit` flag it was opened
    // with.
    std::vector<bool> storeOpened;
    std::vector<std::string> opened;

private:
    std::function<void()> notifications;
    std::function<void(bool)> store;
};

TEST_F(HomeMenuTest, StartWhitensTheStarsAndShowsTheVersion) {
    // The second entry is for build 2 and must lose to the first, which fits this run.
    RemoteValues remote(
        RemoteValues::Values{{"Version_Display_Data", "0.9.0,1,any,Preview_9;0.9.0,2,any,Other"}});
    engine::SceneObject* object = MakeHome();
    auto* menu = object->AddComponent<HomeMenu>();
    menu->starsMaterial = engine::Material::Create();
    // Starts as transparent black, so the white found later can only come from the menu.
    menu->starsMaterial->SetColor("_Color", engine::Color(0, 0, 0, 0));
    object->AddComponent<engine::TextLabel>();
    menu->version = object->AddComponent<TextAdapter>();
    menu->developmentMenu = object->AddComponent<DevelopmentMenu>();
    object->SetActive(true);
    // Checked before the frame step: the global reference is set on activation and does not wait
    // for the menu's start.
    EXPECT_EQ(HomeMenu::main.Get(), menu);
    driver.Step();

    EXPECT_EQ(menu->starsMaterial->GetColor("_Color"), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(menu->displayVersion, "Preview 9");
    // The "v" belongs to the label only; displayVersion above is without it.
    EXPECT_EQ(object->GetComponent<engine::TextLabel>()->text(), "vPreview 9");
    // Other tests in this file write this version into their notices and expected texts, so they
    // have to change along with it.
    EXPECT_EQ(kAppVersion, "0.9.0");

    // Destroying the menu must also clear the global reference, or it would point to a dead
    // object.
    engine::DestroyImmediate(object);
    EXPECT_FALSE(HomeMenu::main);
}

TEST_F(HomeMenuTest, AForcedNoticeHoldsTheStartAndAnOptionalOneGoesOnToTheQuestion) {
    struct Case {
        const char* notices;
        bool forced;
    };
    // Each case begins with an entry that does not fit, by version in the first and by platform in
    // the second. The entry after it has to be found, so both cases offer 1.0.0.
    const Case cases[] = {
        {"0.8.0,any,forced,0.8.1;0.9.0,any,forced,1.0.0", true},
        {"0.9.0,ios,forced,2.0.0;0.9.0,other,optional,1.0.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notices);
        engine::testing::ScopedDataFolder fresh;  // a first launch each time
        engine::Analytics::ClearRecent();
        notificationsTried = 0;
        storeOpened.clear();
        RemoteValues remote(RemoteValues::Values{{"update_popup_v3", c.notices}});
        Start();

        ASSERT_EQ(screens->CurrentScreen(), options);
        const std::string title =
            options->content->sceneObject()->GetComponentInChildren<engine::TextLabel>()->text();
        EXPECT_EQ(title, "A new update is available!\n\nCurrent version: 0.9.0\nLatest version: 1.0.0");
        const std::vector<engine::Analytics::Event> events = Events("update_menu");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].parameters, (std::vector<engine::Analytics::Parameter>{
                                            {"forced", std::string(c.forced ? "True" : "False")},
                                            {"current_version", std::string("0.9.0")},
                                            {"new_version", std::string("1.0.0")}}));
        if (c.forced) {
            EXPECT_EQ(Labels(), std::vector<std::string>{"Update"});
            ASSERT_TRUE(AnswerIs("Update"));
            // Pressed a second time to show that the notice stays open after the store was opened.
            ASSERT_TRUE(AnswerIs("Update"));
            PressEscape();
            EXPECT_EQ(screens->CurrentScreen(), options) << "there is no way past the notice";
            // Both presses opened the store without asking the game to quit.
            EXPECT_EQ(storeOpened, (std::vector<bool>{false, false}));
            EXPECT_FALSE(Asked());
            EXPECT_EQ(notificationsTried, 0);
            screens->CloseCurrent();  // so the next case starts over an empty stack
        } else {
            EXPECT_EQ(Labels(), (std::vector<std::string>{"Cancel", "Update"}));
            ASSERT_TRUE(AnswerIs("Cancel"));
            EXPECT_TRUE(Asked()) << "the first launch's question follows";
            EXPECT_TRUE(storeOpened.empty());
            // Nothing was counted up to here; the notifications have to wait until the question is
            // answered.
            ASSERT_TRUE(AnswerIs("Played Before"));
            EXPECT_EQ(notificationsTried, 1);
        }
    }
}

TEST_F(HomeMenuTest, WithoutANoticeForThisVersionTheStartGoesOnAtOnce) {
    // No notice at all, one for another platform, one without the new version, and one whose "0.9"
    // only begins like the running version.
    for (const char* notices :
         {"", "0.9.0,android,forced,1.0.0", "0.9.0,any,forced", "0.9,any,forced,1.0.0"}) {
        SCOPED_TRACE(notices);
        RemoteValues remote(RemoteValues::Values{{"update_popup_v3", notices}});
        // Marks the app as run before, which keeps the first-play question from covering the
        // result.
        FileLocations::SetMarker("Has_Ran_App");
        notificationsTried = 0;
        Start();
        EXPECT_EQ(screens->CurrentScreen(), base);
        EXPECT_EQ(notificationsTried, 1);
        EXPECT_TRUE(Events("update_menu").empty());
    }
}

TEST_F(HomeMenuTest, FirstPlayCreatesAndEntersANewWorldInTheBuildScene) {
    for (const bool worldPresent : {false, true}) {
        SCOPED_TRACE(worldPresent ? "\"My World\" present" : "no worlds");
        engine::testing::ScopedDataFolder fresh;
        world->entered.clear();
        notificationsTried = 0;
        engine::Analytics::ClearRecent();
        // Takes the default name in the second round, so the new world has to become "My World 1"
        // and the existing one is not entered.
        if (worldPresent) {
            ASSERT_EQ(CreateWorldMenu::CreateWorld("My World", "", std::nullopt, std::nullopt, false),
                      "My World");
        }
        Start();
        ASSERT_TRUE(Asked());
        // The marker and the installed version are written as soon as the question shows, before
        // any answer. The answer has markers of its own, which are checked after the press.
        EXPECT_TRUE(FileLocations::HasMarker("Has_Ran_App"));
        EXPECT_EQ(FileLocations::GetMarkerFile("InstalledVersion").ReadText(), "0.9.0");
        EXPECT_FALSE(FileLocations::HasMarker("First_Time_Playing"));

        ASSERT_TRUE(AnswerIs("First Time Playing"));
        EXPECT_TRUE(FileLocations::HasMarker("First_Time_Playing"));
        EXPECT_FALSE(FileLocations::HasMarker("Played_Previously"));
        EXPECT_EQ(Events("first_time_playing_v2").size(), 1u);
        const std::string created = worldPresent ? "My World 1" : "My World";
        EXPECT_EQ(world->entered, std::vector<std::string>{created});
        const WorldReference reference(created);
        ASSERT_TRUE(reference.worldSettingsPath.FileExists());
        const WorldSettings settings = reference.LoadSettings();
        // Nobody chose these settings, so they are the defaults, with quicksaves on because the
        // mode is sandbox.
        EXPECT_EQ(settings.difficulty.difficulty, DifficultyLevel::Normal);
        EXPECT_EQ(settings.mode.mode, WorldMode::Mode::Sandbox);
        EXPECT_TRUE(settings.mode.allowQuicksaves);
        EXPECT_EQ(settings.solarSystem.name, "");
        EXPECT_EQ(Base::sceneLoader->sceneSettings.askBuildNew, false);
        // Loading takes several frames. The limit of ten turns a scene that never arrives into a
        // failed check, not an endless loop.
        for (int i = 0; i < 10 && ActiveName() != "Build_Mobile"; ++i) driver.Step();
        EXPECT_EQ(ActiveName(), "Build_Mobile");
        EXPECT_EQ(notificationsTried, 0) << "the build scene is loading";
    }
}

TEST_F(HomeMenuTest, FirstPlayStaysHomeWhenTheRemoteConfigurationSaysSo) {
    // Only opening the build scene is switched off: the answer is still recorded, no world is
    // made, and the start goes on to the notifications.
    RemoteValues remote(RemoteValues::Values{{"Open_Build_On_First_Play", "false"}});
    Start();
    ASSERT_TRUE(AnswerIs("First Time Playing"));
    EXPECT_TRUE(FileLocations::HasMarker("First_Time_Playing"));
    EXPECT_TRUE(world->entered.empty());
    EXPECT_FALSE(WorldReference("My World").worldSettingsPath.FileExists());
    EXPECT_EQ(notificationsTried, 1);
}

TEST_F(HomeMenuTest, PlayedBeforeGoesOnToTheNotificationsAndIsNeverAskedAgain) {
    Start();
    ASSERT_TRUE(Asked());
    ASSERT_TRUE(AnswerIs("Played Before"));
    EXPECT_TRUE(FileLocations::HasMarker("Played_Previously"));
    EXPECT_FALSE(FileLocations::HasMarker("First_Time_Playing"));
    EXPECT_EQ(Events("played_before").size(), 1u);
    EXPECT_EQ(notificationsTried, 1);
    EXPECT_TRUE(world->entered.empty());

    // Same data folder, so the markers of the first start are still there. The counter is not
    // reset either and goes from 1 to 2.
    Start();
    EXPECT_FALSE(Asked());
    EXPECT_EQ(notificationsTried, 2);
}

TEST_F(HomeMenuTest, AGameLeftWhileTheQuestionShowsIsNotAskedAgain) {
    Start();
    ASSERT_TRUE(Asked());
    screens->CloseCurrent();  // the scene goes with the game

    // The question counted as shown when it opened, so this start goes straight to the
    // notifications although neither answer's marker exists.
    Start();
    EXPECT_EQ(screens->CurrentScreen(), base);
    EXPECT_EQ(notificationsTried, 1);
    EXPECT_FALSE(FileLocations::HasMarker("First_Time_Playing"));
    EXPECT_FALSE(FileLocations::HasMarker("Played_Previously"));
}

TEST_F(HomeMenuTest, TheBannerShowsFromTheSecondStartWhenTheRemoteConfigurationAllows) {
    struct Case {
        int session;
        bool loadedLater;  // the remote values are activated after the home screen started
        const char* bannerPage;
        bool shownAtStart;
        bool shownAfter;
    };
    // The first session never shows the banner, even with a valid page. From the second on it
    // takes loaded remote values and an https page; an empty or http address keeps it hidden.
    const Case cases[] = {
        {1, false, "https://next.example", false, false}, {2, false, "https://next.example", true, true},
        {2, true, "https://next.example", false, true},   {2, false, "", false, false},  // nothing to open
        {2, false, "http://next.example", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "session " << c.session << (c.loadedLater ? ", loaded later" : "") << ", page '"
                     << c.bannerPage << "'");
        engine::testing::ScopedDataFolder fresh;
        CountAsSession(fresh, c.session);  // before the marker, which counts the run
        FileLocations::SetMarker("Has_Ran_App");
        FileLocations::GetSettingsFile("CommunityLinks")
            .WriteText(std::string(R"({"bannerPage": ")") + c.bannerPage + "\"}");
        RemoteValues remote(RemoteValues::Values{{"Show_Home_Banner", "true"}});
        // With the values held back, the banner has to stay off at the start and appear once
        // OnActivated reports them, without a restart.
        remote.remote->valuesLoaded = !c.loadedLater;
        Start();
        EXPECT_EQ(banner->activeSelf(), c.shownAtStart);
        if (c.loadedLater) remote.remote->OnActivated();
        EXPECT_EQ(banner->activeSelf(), c.shownAfter);
    }
}

TEST_F(HomeMenuTest, TheCommunityMenuListsTheEntriesWithAnAddress) {
    FileLocations::SetMarker("Has_Ran_App");
    // Four entries give two buttons: "Forums" has no address and "Comunidad" is meant for another
    // language. "Chat" is listed because it has an address, but stays disabled.
    FileLocations::GetSettingsFile("CommunityLinks").WriteText(R"({"community": [
            {"address": "https://video.example", "label": "Videos"},
            {"address": "", "label": "Forums"},
            {"address": "https://es.example", "label": "Comunidad", "language": "Spanish"},
            {"address": "http://chat.example", "label": "Chat"}]})");
    HomeMenu* menu = Start();
    menu->OpenCommunity();
    ASSERT_EQ(screens->CurrentScreen(), options);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Videos", "Chat"})) << "English is current";
    EXPECT_TRUE(options->closeButton->sceneObject()->activeSelf());
    EXPECT_FALSE(Buttons()[1]->isEnabled) << "not an https address";
    ASSERT_TRUE(AnswerIs("Videos"));
    EXPECT_EQ(screens->CurrentScreen(), base);
    menu->OpenCommunity();
    // AnswerIs presses disabled buttons as well, so this shows that the http address does not open
    // even when its click arrives.
    ASSERT_TRUE(AnswerIs("Chat"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://video.example"});
}

TEST_F(HomeMenuTest, TutorialLinksComeFromTheRemoteConfigurationAndOnlyHttpsOnesOpen) {
    // "Docking" has no value here, yet its button is still listed, disabled like the one with the
    // http link.
    RemoteValues remote(
        RemoteValues::Values{{"Video_Tutorial_Orbit", "https://a/v"}, {"Video_Tutorial_Moon", "http://a/v"}});
    FileLocations::SetMarker("Has_Ran_App");
    Start();
    HomeMenu::OpenTutorials_Static();
    ASSERT_EQ(screens->CurrentScreen(), options);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Orbit Tutorial", "Moon Tutorial", "Docking Tutorial"}));
    std::vector<bool> enabled;
    for (Button* button : Buttons()) enabled.push_back(button->isEnabled);
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, false}));

    // Changed while the menu is open: the Orbit button must still use its old link, and only the
    // next opening makes the Moon button work.
    remote.Set(RemoteValues::Values{{"Video_Tutorial_Moon", "https://a/moon"}});
    ASSERT_TRUE(AnswerIs("Orbit Tutorial"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://a/v"}) << "the links read when the menu opened";
    HomeMenu::OpenTutorials_Static();
    ASSERT_TRUE(AnswerIs("Moon Tutorial"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://a/v", "https://a/moon"}));
}

TEST_F(HomeMenuTest, ExitAsksAndOnlyCloseQuits) {
    FileLocations::SetMarker("Has_Ran_App");
    HomeMenu* menu = Start();
    // Cancel comes first, because a quit request from "Close" would still be set when the other
    // answer is checked.
    for (const char* answer : {"Cancel", "Close"}) {
        SCOPED_TRACE(answer);
        menu->Close();
        ASSERT_EQ(screens->CurrentScreen(), options);
        EXPECT_EQ(options->content->sceneObject()->GetComponentInChildren<engine::TextLabel>()->text(),
                  "Close game?");
        ASSERT_TRUE(AnswerIs(answer));
        EXPECT_EQ(driver.engine().quitRequested(), std::string(answer) == "Close");
        EXPECT_EQ(screens->CurrentScreen(), base);
    }
}

TEST_F(HomeMenuTest, CreditsShowCentredWithoutABackground) {
    FileLocations::SetMarker("Has_Ran_App");
    HomeMenu* menu = Start();
    menu->OpenCredits();
    ASSERT_EQ(screens->CurrentScreen(), message);
    // rfind with position 0 can match only at the very start, so this tests the opening of the
    // text and leaves the rest free.
    EXPECT_EQ(message->text->text().rfind("<size=70>Kestrel Orbiter</size>", 0), 0u) << message->text->text();
    EXPECT_FALSE(message->background->enabled());
    EXPECT_EQ(message->closeMode, CloseMode::Current);
}

TEST_F(HomeMenuTest, TheWebsiteAndBannerPagesOpenOnlyWhenSet) {
    FileLocations::SetMarker("Has_Ran_App");
    HomeMenu* menu = Start();
    // No links file has been written yet, and without an address both calls do nothing.
    menu->OpenWebsite();
    menu->OpenBannerPage();
    EXPECT_TRUE(opened.empty());
    // Written after the menu started, so the addresses must be read when a page is opened. The
    // banner page is http and is refused, which leaves the website alone in the list.
    FileLocations::GetSettingsFile("CommunityLinks")
        .WriteText(R"({"website": "https://kestrel.example", "bannerPage": "http://next.example"})");
    menu->OpenWebsite();
    menu->OpenBannerPage();
    EXPECT_EQ(opened, std::vector<std::string>{"https://kestrel.example"});
}

}  // namespace
}  // namespace Tavo
