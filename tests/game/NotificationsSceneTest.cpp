/*
 * Runs the game headless against loopback servers and checks which announcements reach the player.
 * The server's list of ids is compared with the seen ids kept in the data folder, and a new id
 * leads to a fetch of its text file, a popup and, for a video, a picture. A recorder placed in the
 * static popup hook notes each popup before passing it on. The tests therefore need the data
 * folder and server first, then the settings file, then the game's start. Further tests cover the
 * development news menu and a push that arrives during a flight.
 */
#include "tests/game/FlightManagerScene.h"
#include "tests/game/GameLayersScope.h"

#include "src/app/SceneLoader.h"
#include "src/app/services/RemoteConfig.h"
#include "src/foundation/io/FileLocations.h"
#include "src/menus/HomeMenu.h"
#include "src/input/InputEndData.h"
#include "src/input/ScreenManager.h"
#include "src/notifications/AnnouncementMenus.h"
#include "src/notifications/DevelopmentMenu.h"
#include "src/notifications/NotificationsManager.h"
#include "src/notifications/NotificationsReceiver.h"
#include "src/world/saves/WorldSave.h"
#include "tests/notifications/NewsPictures.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "tools/loopback/LoopbackHttpServer.h"
#include "tools/loopback/NotificationFileServer.h"
#include "tools/loopback/SharingStandIn.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/HttpClient.h"
#include "engine/device/OpenURL.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/Texture.h"
#include "engine/testing/ScriptedRemoteConfigService.h"
#include "engine/ui/RawImage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::testing::NotificationFileServer;

// A video notification of the file server, with a picture it serves too.
void PutVideo(const NotificationFileServer& server, int id) {
    // The popup is expected to show less than is served: for id 9 the title becomes "Video 9",
    // without the coloured first line, and the link ends at "watch/9", without "@campaign". The
    // latestVersion of 5 is what ends up in the Last_Played_Version marker. The picture's bytes
    // are not put here; a test that needs them serves them itself.
    const std::string n = std::to_string(id);
    server.Put("/Notifications/Notification_" + n + ".txt",
               "{\"type\": 0, \"title\": \"<color=#ffcc00>New video</color>\\nVideo " + n +
                   "\", \"imageUrl\": \"" + server.BaseUrl() + "/Pictures/" + n +
                   ".png\", \"videoUrl\": \"https://video.example/watch/" + n +
                   "@campaign\", \"message\": \"\", \"latestVersion\": 5}");
}

// Points the game's notification list at the file server, and lets the online clients speak plain http on
// loopback, while it lives. Popups are recorded on their way to the announcement popups.
class NotificationServerScope {
public:
    // Needs the data folder in place, since the address goes into a settings file there, and must
    // come before the game starts so that the file is found.
    explicit NotificationServerScope(const NotificationFileServer& server) {
        FileLocations::GetSettingsFile(RemoteConfig::kOnlineServicesFile)
            .WriteText("{\"notificationServer\": \"" + server.BaseUrl() + "\"}");
        engine::SetLoopbackAllowedForTesting(true);
        // The earlier hook is kept so that popups still open after they are recorded, and so that
        // the destructor can put it back. It may be empty, and calling an empty std::function
        // throws, hence the test before the call.
        open_ = NotificationsManager::openPopup;
        NotificationsManager::openPopup = [this](const NotificationsManager::Popup& popup) {
            popups.push_back(popup);
            if (open_) open_(popup);
        };
    }
    ~NotificationServerScope() {
        // The installed hook holds `this`, so it must not outlive the scope.
        NotificationsManager::openPopup = open_;
        engine::SetLoopbackAllowedForTesting(false);
    }
    // A copy would leave the hook writing to the first object, and its destructor would restore
    // the hook early.
    NotificationServerScope(const NotificationServerScope&) = delete;
    NotificationServerScope& operator=(const NotificationServerScope&) = delete;

    // Keeps the order of opening and any repeats, so a notification opened twice shows up as two
    // equal ids.
    std::vector<int> ShownIds() const {
        std::vector<int> ids;
        for (const NotificationsManager::Popup& popup : popups) ids.push_back(popup.notificationId);
        return ids;
    }

    std::vector<NotificationsManager::Popup> popups;

private:
    std::function<void(const NotificationsManager::Popup&)> open_;
};

// A sibling of the data folder: for a folder named "abc" it is "abc-served" beside it, so served
// files never mix with the game's own.
std::filesystem::path ServedFolder(const engine::testing::ScopedDataFolder& data) {
    return data.path().parent_path() / (data.path().filename().string() + "-served");
}

// Several starts of the game over one data folder: each a fresh engine and fresh layers, up to the home
// screen.
class NotificationStartsTest : public ::testing::Test {
protected:
    // The layers are declared after the driver and so are destroyed first, while its engine still
    // exists.
    struct Run {
        engine::HeadlessDriver driver{1.0f / 60.0f};
        testing::GameLayersScope layers;
    };

    void TearDown() override { Stop(); }

    // Fails fatally when the home scene does not come. `beforeFirstFrame` runs once the base scene is built.
    void StartGame(const std::function<void()>& beforeFirstFrame = {}) {
        // Ends the previous run first, so two engines never overlap. The data folder and the
        // server belong to the fixture and carry over, which is what makes a second call a later
        // start of the same installation.
        Stop();
        engine::Display::Reset();
        run = std::make_unique<Run>();
        engine::Input::Reset();
        engine::Input::Attach(run->driver.engine());
        GameStartup::Start(run->driver.engine());
        // RemoteConfig and the like exist by now but no frame has run, so values set here are in
        // place before the home scene loads.
        if (beforeFirstFrame) beforeFirstFrame();
        const std::string home = SceneLoader::SceneName("Home");
        for (int i = 0; i < 100 && !HomeActive(); ++i) run->driver.Step();
        ASSERT_TRUE(HomeActive());
    }
    // Does nothing when no run is open, so both StartGame and TearDown may call it. Input is
    // detached while the engine is still alive, and the time scale and display are static, so they
    // are put back by hand for the next run.
    void Stop() {
        if (!run) return;
        engine::Input::Detach(run->driver.engine());
        engine::Input::Reset();
        engine::Time::SetTimeScale(1);
        engine::Display::Reset();
        run.reset();
    }
    bool HomeActive() {
        const engine::Scene* active = run->driver.engine().scenes().activeScene();
        return active && active->name() == SceneLoader::SceneName("Home");
    }
    // Frames until the test's condition holds; false when it never does. Frames run far faster than a
    // loaded machine answers over loopback: each waits for the fetches started before it, so the frame a
    // file arrives in is the same however slow the answer.
    template <class Condition>
    bool StepUntil(Condition condition, int frames = 300) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // 300 frames stand for five seconds of game time at 1/60.
        for (int i = 0; i < frames && !condition(); ++i) {
            engine::HttpClient::main().WaitForAll();
            run->driver.Step();
        }
        return condition();
    }

    // Order matters: the server's folder is derived from `data`, so `data` must be constructed
    // first.
    engine::testing::ScopedDataFolder data;
    NotificationFileServer server{ServedFolder(data)};
    std::unique_ptr<Run> run;
};

TEST_F(NotificationStartsTest, TheFirstStartShowsNothingTheNextOneItsNewNotification) {
    NotificationServerScope scope(server);
    server.Put("/Notifications/Notification_IDs.txt", "{\"notifications\": [7, 8]}");
    // The files of 7 and 8 are served although no popup is wanted from them: a mistaken request
    // would be answered and show up in the counts below.
    PutVideo(server, 7);
    PutVideo(server, 8);
    PutVideo(server, 9);
    const engine::Color32 teal{0, 128, 128, 255};
    server.Put("/Pictures/9.png", testing::SolidPng(64, 36, teal));

    ASSERT_NO_FATAL_FAILURE(StartGame());
    // With no seen list on disk yet, the first start stores the server's list as seen. The stored
    // list is the sign that the ids have arrived and been handled.
    ASSERT_TRUE(StepUntil([&] { return NotificationsManager::ReadSeen().has_value(); }));
    EXPECT_EQ(NotificationsManager::ReadSeen(), (std::vector<std::int32_t>{7, 8}));
    // Half a second of further frames gives an unwanted popup time to appear before its absence is
    // checked.
    run->driver.StepFrames(30);
    EXPECT_TRUE(scope.popups.empty()) << "every current notification counts as seen on the first start";
    EXPECT_EQ(server.Requests("/Notifications/Notification_IDs.txt"), 1);
    // The list is the sole request: no text file is fetched for an id that counts as seen.
    EXPECT_EQ(server.TotalRequests(), 1);

    // The new id stands first here, yet the seen list below reads 7, 8, 9, so it does not simply
    // copy the server's order.
    server.Put("/Notifications/Notification_IDs.txt", "{\"notifications\": [9, 7, 8]}");
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(StepUntil([&] { return !scope.popups.empty(); }));
    EXPECT_EQ(scope.ShownIds(), std::vector<int>{9});
    EXPECT_EQ(scope.popups[0].kind, NotificationsManager::Popup::Kind::Video);
    EXPECT_EQ(scope.popups[0].title, "Video 9");
    EXPECT_EQ(scope.popups[0].videoLink, "https://video.example/watch/9");
    EXPECT_EQ(scope.popups[0].pictureUrl, server.BaseUrl() + "/Pictures/9.png");
    EXPECT_FALSE(scope.popups[0].fromPush);
    EXPECT_EQ(NotificationsManager::ReadSeen(), (std::vector<std::int32_t>{7, 8, 9}));
    EXPECT_EQ(FileLocations::GetMarkerFile("Last_Played_Version").ReadText(), "5");
    EXPECT_EQ(server.Requests("/Notifications/Notification_9.txt"), 1);

    // The video popup opens once its picture, served beside the notification, has come.
    AnnouncementMenus* menus = AnnouncementMenus::main.Get();
    ASSERT_NE(menus, nullptr);
    ASSERT_TRUE(StepUntil([&] {
        // Waits for the screen itself, because the popup is recorded before its picture is
        // fetched.
        return ScreenManager::main && ScreenManager::main->CurrentScreen() == menus->videoMenu.Get();
    }));
    EXPECT_EQ(server.Requests("/Pictures/9.png"), 1);
    EXPECT_EQ(menus->videoLink, "https://video.example/watch/9");
    const std::shared_ptr<engine::Texture>& picture = menus->videoThumbnail->texture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 64);
    // The middle of the 64 x 36 picture.
    EXPECT_EQ(picture->GetPixel(32, 18), teal);
}

TEST_F(NotificationStartsTest, TheNewsButtonCountsAndItsMenuBuildsEveryElementKind) {
    static constexpr const char* kAgent = "kestrel-test-agent-0123456789ab";
    const engine::Color32 blue{30, 90, 230, 255};
    const engine::Color32 yellow{240, 210, 40, 255};
    testing::LoopbackAllowed loopback;
    engine::testing::SharingStandIn sharing{kAgent};
    engine::testing::LoopbackHttpServer pictures;
    pictures.Serve("/picture.png", testing::SolidPng(600, 225, blue));
    pictures.Serve("/thumbnail.png", testing::SolidPng(560, 315, yellow));
    // The packet is numbered 15 and holds two groups that make four elements in order: a text, the
    // "*" spacer, an image and a video. Picture data begins with width and height, matching the
    // PNGs served above, then the address; a video adds its link.
    sharing.SetNewsPacket(testing::PacketText(
        "15", {{{ElementType::Message, "Docking ports are coming"}, {ElementType::Message, "*"}},
               {{ElementType::Image, "600,225," + pictures.Url("/picture.png")},
                {ElementType::Video,
                 "560,315," + pictures.Url("/thumbnail.png") + ",https://video.example/docking"}}}));
    // The agent string is the same one the sharing server was built with, so the two must be
    // changed together.
    FileLocations::GetSettingsFile(RemoteConfig::kOnlineServicesFile)
        .WriteText(nlohmann::json{{"sharingDomain", sharing.BaseUrl()}, {"sharingUserAgent", kAgent}}.dump());
    // The last news seen is 12 and the packet is 15, so the button should count 15 - 12 = 3.
    FileLocations::GetMarkerFile(DevelopmentMenu::kSeenFile).WriteText("12");
    FileLocations::SetMarker(DevelopmentMenu::kFirstOpenMarker);  // no explanation over the menu

    const std::shared_ptr<engine::testing::ScriptedRemoteConfigService> service =
        engine::testing::ScriptedRemoteConfigService::Install();
    service->SetActive({{"Show_Development_Menu", "true"}});
    // The switch is on before the home screen starts, as a quick fetch would leave it.
    ASSERT_NO_FATAL_FAILURE(StartGame([service] {
        ASSERT_TRUE(RemoteConfig::main);
        // The service must be in place before SetDefaults, which hands it the defaults;
        // FinishSetDefaults then reports them as accepted. The two flags are set last, when there
        // are values to read.
        RemoteConfig::main->config = service;
        RemoteConfig::main->SetDefaults();  // the defaults carry the OnlineServices addresses
        service->FinishSetDefaults(true);
        RemoteConfig::main->defaultsLoaded = true;
        RemoteConfig::main->valuesLoaded = true;
    }));
    HomeMenu* home = HomeMenu::main.Get();
    ASSERT_NE(home, nullptr);
    DevelopmentMenu* news = home->developmentMenu.Get();
    ASSERT_TRUE(news && news->openButtonText);
    TextAdapter* label = news->openButtonText.Get();
    // The label sits directly under the button object, so its parent is what is shown, hidden and
    // clicked.
    engine::SceneObject* button = label->transform()->parent()->sceneObject();
    EXPECT_TRUE(button->activeInHierarchy()) << "the remote switch shows the news button";
    ASSERT_TRUE(StepUntil([&] {
        engine::HttpClient::main().WaitForAll();
        return label->Text() == "Development Preview (3)";
    })) << label->Text();

    button->GetComponent<Button>()->onClick.Invoke(InputEndData{});
    ASSERT_TRUE(StepUntil([&] {
        engine::HttpClient::main().WaitForAll();
        // The count comes first, as it makes the indices 2 and 3 valid. Those two are the
        // pictures, whose textures arrive after the elements have been built.
        if (news->builtElements.size() != 4) return false;
        for (int i : {2, 3})
            if (!news->builtElements[i]->GetComponent<engine::RawImage>()->texture()) return false;
        return true;
    })) << "the menu did not fill";
    ASSERT_TRUE(news->menu);
    EXPECT_EQ(ScreenManager::main->CurrentScreen(), news->menu.Get());
    EXPECT_EQ(news->builtElements[0]->GetComponent<TextAdapter>()->Text(), "Docking ports are coming");
    EXPECT_EQ(news->builtElements[1]->GetComponent<TextAdapter>(), nullptr) << "the spacer holds no text";
    struct Expect {
        int element;
        engine::Color32 colour;
    };
    for (const Expect& e : {Expect{2, blue}, Expect{3, yellow}}) {
        const std::shared_ptr<engine::Texture>& texture =
            news->builtElements[e.element]->GetComponent<engine::RawImage>()->texture();
        // Both pictures are one solid colour in a lossless format, so any pixel should match
        // exactly.
        EXPECT_EQ(texture->GetPixel(5, 5), e.colour) << e.element;
    }
    EXPECT_NE(news->builtElements[3]->GetComponent<Button>(), nullptr) << "the video opens its link";
    EXPECT_EQ(label->Text(), "Development Preview") << "opening marks the news seen";
    // The packet's own number is stored, so nothing is left to count and the label loses its
    // "(3)".
    EXPECT_EQ(FileLocations::GetMarkerFile(DevelopmentMenu::kSeenFile).ReadText(), "15");
    // The two servers are locals and go at the end of this body, before TearDown stops the game,
    // so no fetch may still be under way.
    engine::HttpClient::main().WaitForAll();
}

// A flight of the world "Fixture" loaded by the scene loader, with the notification server set up.
class NotificationFlightTest : public testing::FlightManagerScene {
protected:
    // The data folder belongs to the base class and is therefore constructed before this
    // initializer reads it.
    NotificationFileServer server{ServedFolder(data)};
    // Filled by the test itself, and destroyed before the server whose address it handed out.
    std::optional<NotificationServerScope> scope;
};

TEST_F(NotificationFlightTest, APushTappedInFlightSavesGoesHomeAndOpensItsNotificationOnce) {
    scope.emplace(server);
    // An earlier start saw 7; the list now names 8 as well, the notification the push is about.
    NotificationsManager::WriteSeen({7});
    server.Put("/Notifications/Notification_IDs.txt", "{\"notifications\": [8, 7]}");
    PutVideo(server, 7);
    PutVideo(server, 8);
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    // The home screen of this start offers 8 at once; the push must not bring it a second time.
    // Frames run far faster than a loaded machine answers: each waits for the fetches it started.
    for (int i = 0; i < 60 && scope->popups.empty(); ++i) {
        // Sixty frames are a bound; the loop ends with the first popup.
        engine::HttpClient::main().WaitForAll();
        driver.Step();
    }
    ASSERT_EQ(scope->ShownIds(), std::vector<int>{8});
    scope->popups.clear();
    // Takes 8 out of the seen list again, so the home screen reached after the flight would have
    // reason to offer it. Without this the check for a single popup would pass even if the push
    // did not mark its notification as seen.
    NotificationsManager::WriteSeen({7});

    WorldSave save = WorldSave::CreateNew("test");
    // Names the rocket at index 0, the single one in this save.
    save.state.playerAddress = "Rocket:0";
    save.rockets =
        std::make_shared<std::vector<RocketSave>>(std::vector<RocketSave>{RocketAt("Kestrel", {0, 0})});
    cache->SaveWorldPersistent(save, false, true, false, false);
    // Saves are written in the background, and the flight scene below loads from what is on disk.
    SavingCache::WaitForSaves();
    ASSERT_NO_FATAL_FAILURE(LoadFlightScene(false));
    ASSERT_EQ(GameManager::main->rockets.size(), 1u);
    // Changed in memory alone: the file still says "Kestrel", so finding the new name there later
    // proves that leaving the flight wrote a save.
    GameManager::main->rockets[0]->rocketName = "Renamed in flight";

    const FolderPath persistent = worldBase->paths->worldPersistentPath;  // the paths go with the world
    ASSERT_TRUE(NotificationsReceiver::main);
    // The id and type arrive as text, as in a push payload, and the final `true` marks the message
    // as tapped.
    NotificationsReceiver::main->OnMessageReceived(
        engine::PushService::Message{{{"notif_id", "8"}, {"type", "0"}}, true});
    const std::string home = SceneLoader::SceneName("Home");
    for (int i = 0; i < 200 && !IsActive(home); ++i) driver.Step();
    ASSERT_TRUE(IsActive(home)) << "the tapped push leaves the flight";
    SavingCache::WaitForSaves();
    // Two seconds of frames on the home screen, each after its fetches are answered, so that its
    // list has been handled and a second popup would have had time to open.
    for (int i = 0; i < 120; ++i) {
        engine::HttpClient::main().WaitForAll();
        driver.Step();
    }

    EXPECT_EQ(scope->ShownIds(), std::vector<int>{8}) << "opened once, though the home list names it too";
    EXPECT_TRUE(scope->popups[0].fromPush);
    // The first home screen fetched the file and the push fetched it again. A third request would
    // mean that the later home screen had taken 8 for new.
    EXPECT_EQ(server.Requests("/Notifications/Notification_8.txt"), 2) << "once per start and once by push";
    std::optional<WorldSave> saved;
    ASSERT_TRUE(WorldSave::TryLoad(persistent, true, log, saved));
    ASSERT_TRUE(saved && saved->rockets && saved->rockets->size() == 1u);
    EXPECT_EQ(saved->rockets->at(0).rocketName, "Renamed in flight") << "the flight was saved on the way out";
}

}  // namespace
}  // namespace Tavo
