/*
 * Drives the notification manager from list or notification file to popup, with the files answered
 * from memory, and checks what is shown, stored, requested and logged. Most tests put a file under
 * its address, call the manager and then settle, because the main-thread queue takes one action a
 * frame. Popups are recorded by the scene, so the tests compare records. The seen ids and the last
 * played version live in marker files and carry over from call to call within a test. The record
 * types are also read directly, without a scene.
 */
#include "src/notifications/NotificationsManager.h"

#include "src/notifications/Notification.h"
#include "src/notifications/Notification_IDs.h"
#include "tests/notifications/NotificationServices.h"

#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonError.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using Popup = NotificationsManager::Popup;

class NotificationsManagerTest : public testing::NotificationScene {
protected:
    // One start of the game: the home screen is up and offers the list's first unseen notification.
    std::vector<int> Start(std::string_view ids) {
        ServeList(ids);
        popups.clear();
        manager->TryShowLocalNotifications();
        Settle();
        return ShownIds();
    }
    // An empty optional means that no list was ever stored, which is not the same as a stored
    // empty list: without one, the next start counts as the first.
    std::optional<std::vector<std::int32_t>> Seen() const { return NotificationsManager::ReadSeen(); }
};

TEST_F(NotificationsManagerTest, EachStartShowsTheFirstNotificationNotSeenBefore) {
    for (int id : {7, 8, 9, 10}) ServeVideo(id);
    struct Step {
        const char* listed;
        std::vector<int> shown;
        std::vector<std::int32_t> seenAfter;
    };
    struct Case {
        const char* name;
        std::vector<Step> starts;
    };
    // The first start shows nothing and marks the whole list as seen; later ones show the first
    // unseen id and append it. Ids that left the list are dropped: with 7 and 8 seen, the list 10,
    // 8 leaves 8 and then adds 10. When 7 is listed again, 10 is dropped and 7 counts as new,
    // giving 8, 7. An empty first list is stored too, so 7 is shown on the start after it.
    const Case cases[] = {
        {"one new", {{"7, 8", {}, {7, 8}}, {"9, 7, 8", {9}, {7, 8, 9}}, {"9, 7, 8", {}, {7, 8, 9}}}},
        {"two new come one start after the other",
         {{"7, 8", {}, {7, 8}},
          {"9, 10, 7, 8", {9}, {7, 8, 9}},
          {"9, 10, 7, 8", {10}, {7, 8, 9, 10}},
          {"9, 10, 7, 8", {}, {7, 8, 9, 10}}}},
        {"ids no longer listed are forgotten",
         {{"7, 8", {}, {7, 8}}, {"10, 8", {10}, {8, 10}}, {"7, 8", {7}, {8, 7}}}},
        {"an empty list on the first start", {{"", {}, {}}, {"7", {7}, {7}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileLocations::GetMarkerFile(NotificationsManager::kSeenFile).DeleteFile();
        for (const Step& step : c.starts) {
            SCOPED_TRACE(step.listed);
            EXPECT_EQ(Start(step.listed), step.shown);
            EXPECT_EQ(Seen(), step.seenAfter);
        }
    }
}

TEST_F(NotificationsManagerTest, TheLastPlayedVersionIsReadThenReplaced) {
    ServeList("");
    const FilePath file = FileLocations::GetMarkerFile(NotificationsManager::kLastPlayedFile);
    struct Case {
        std::optional<std::string> stored;
        std::int32_t read;
    };
    // A missing file and text that isn't a plain number both read as -1. The results are checked
    // without settling, so reading the old version and writing 5 must both happen inside the call.
    const Case cases[] = {{std::nullopt, -1}, {"4", 4}, {"5", 5}, {"not a number", -1}, {"[4]", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(none)"));
        file.DeleteFile();
        if (c.stored) file.WriteText(*c.stored);
        manager->TryShowLocalNotifications();
        EXPECT_EQ(manager->lastPlayedVersion, c.read);
        EXPECT_EQ(file.ReadText(), "5");
    }
}

TEST_F(NotificationsManagerTest, TheNotificationOpensThePopupOfItsType) {
    const std::string updateNotes = "\"message\": \"Patch notes\"";
    struct Case {
        const char* name;
        std::string body;
        std::int32_t lastPlayed;
        std::optional<Popup> expected;
    };
    auto popup = [](Popup::Kind kind, std::string title, std::string text, std::string picture,
                    std::string link, UpdateMode mode) {
        Popup p;
        p.kind = kind;
        p.title = std::move(title);
        p.text = std::move(text);
        p.pictureUrl = std::move(picture);
        p.videoLink = std::move(link);
        p.mode = mode;
        p.notificationId = 3;
        p.fromPush = true;
        return p;
    };
    auto record = [](int type, std::string title, std::string videoUrl, int latest) {
        return "{\"type\": " + std::to_string(type) + ", \"title\": \"" + title +
               "\", \"imageUrl\": \"https://p.example/a.png\", \"videoUrl\": \"" + videoUrl +
               "\", \"message\": \"Notes\", \"latestVersion\": " + std::to_string(latest) + "}";
    };
    // The doubled backslash leaves an escape in the JSON, which reads as a line break. The
    // separator is the closing tag together with that break, and what follows its first occurrence
    // is the title shown.
    const std::string title = "<color=red>Big</color>\\nThe title";
    // An update is shown when the last played version is 4 or -1, but not when it is 5, the
    // version the manager stores as played. A latest version of 5 gives the mode Play, and 6 or 7
    // gives Update. A video link is cut at its first @, so x@y@z becomes x.
    const Case cases[] = {
        {"update from version 4 to 5", record(1, title, "", 5), 4,
         popup(Popup::Kind::Update, "The title", "Notes", "", "", UpdateMode::Play)},
        {"update from version 4 to 6", record(1, title, "", 6), 4,
         popup(Popup::Kind::Update, "The title", "Notes", "", "", UpdateMode::Update)},
        {"update for a new player", record(1, title, "", 7), -1,
         popup(Popup::Kind::Update, "The title", "Notes", "", "", UpdateMode::Update)},
        {"update after playing version 5", record(1, title, "", 6), 5, std::nullopt},
        {"video", record(0, title, "https://v.example/x@y@z", 5), 5,
         popup(Popup::Kind::Video, "The title", "", "https://p.example/a.png", "https://v.example/x",
               UpdateMode::Play)},
        {"news", record(3, title, "", 5), 5,
         popup(Popup::Kind::Peak, "The title", "Notes", "https://p.example/a.png", "", UpdateMode::Play)},
        {"type 2", record(2, title, "", 5), 5, std::nullopt},
        {"unknown type", record(-1, title, "", 5), 5, std::nullopt},
        {"only the first separator splits", record(0, "a</color>\\nb</color>\\nc", "v", 5), 5,
         popup(Popup::Kind::Video, "b</color>\nc", "", "https://p.example/a.png", "v", UpdateMode::Play)},
        {"a title without the separator", record(0, "<color=red>Big</color> The title", "v", 5), 5,
         std::nullopt},
        {"a key missing",
         "{\"type\": 0, \"title\": \"" + title +
             "\", \"imageUrl\": \"\", \"message\": \"\", "
             "\"latestVersion\": 5}",
         5, std::nullopt},
        {"a key spelt otherwise",
         "{\"type\": 0, \"Title\": \"" + title +
             "\", \"imageUrl\": \"\", "
             "\"videoUrl\": \"\", \"message\": \"\", \"latestVersion\": 5}",
         5, std::nullopt},
        {"not JSON", "<html>", 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::LoggedProblems problems;
        popups.clear();
        ServeNotification(3, c.body);
        // Set by hand, because the marker file is read by TryShowLocalNotifications, which this
        // test doesn't call.
        manager->lastPlayedVersion = c.lastPlayed;
        manager->ShowNotification(3, true);
        Settle();
        if (c.expected) {
            ASSERT_EQ(popups.size(), 1u);
            EXPECT_EQ(popups[0], *c.expected);
            EXPECT_TRUE(problems.lines().empty());
        } else {
            EXPECT_TRUE(popups.empty());
        }
        // The same id is shown in every case, so the single entry also proves that an id already
        // seen is not stored twice.
        EXPECT_EQ(Seen(), std::vector<std::int32_t>{3}) << "marked seen before the fetch, whatever it brings";
    }
}

TEST_F(NotificationsManagerTest, BrokenFilesAreLoggedAndShowNothing) {
    const char* broken[] = {"{\"type\": 0, \"title\": \"a</color>\\nb\"}", "[]", "{\"type\": \"video\"}"};
    for (const char* body : broken) {
        SCOPED_TRACE(body);
        testing::LoggedProblems problems;
        ServeNotification(4, body);
        manager->ShowNotification(4, false);
        Settle();
        EXPECT_TRUE(popups.empty());
        EXPECT_EQ(problems.CountContaining("notification 4 can't be read"), 1);
    }
    testing::LoggedProblems problems;
    manager->ShowNotification(5, false);  // not served: 404
    Settle();
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(problems.CountContaining("Notification_5.txt can't be fetched"), 1);
    // Both ids are stored although neither gave a popup, so a broken or absent file is not offered
    // again on a later start.
    EXPECT_EQ(Seen(), (std::vector<std::int32_t>{4, 5}));
}

TEST_F(NotificationsManagerTest, RequestsAreBoundedAndNeverCached) {
    ServeList("7");
    manager->TryShowLocalNotifications();
    manager->TryShowLocalNotifications();
    Settle();
    // Both requests are for the list: a first start marks 7 as seen without showing it, so its own
    // file is never asked for. The random number in the query makes each address different, which
    // keeps a cached answer from being used.
    ASSERT_EQ(http.requests.size(), 2u);
    for (const engine::HttpRequest& request : http.requests) {
        const std::string prefix = std::string(kServer) + "/Notifications/Notification_IDs.txt?random=0";
        EXPECT_EQ(request.url.substr(0, prefix.size()), prefix);
        const double number = std::stod(request.url.substr(request.url.find('=') + 1));
        EXPECT_GE(number, 0.0);
        EXPECT_LT(number, 1.0);
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.maxAnswerBytes, std::optional<std::size_t>(256 * 1024));
        EXPECT_TRUE(request.timeout.has_value());
    }
    EXPECT_NE(http.requests[0].url, http.requests[1].url);
}

TEST_F(NotificationsManagerTest, TheSandboxMarkerReadsTheSandboxFolder) {
    // The marker is set before a new manager is made, since the fixture's own one already exists.
    // Notification 1 isn't served; the address asked for is all that matters.
    FileLocations::SetMarker(NotificationsManager::kSandboxMarker);
    auto* sandboxed = engine::SceneObject::Create("Sandboxed")->AddComponent<NotificationsManager>();
    sandboxed->http = &http;
    sandboxed->ShowNotification(1, false);
    Settle();
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0].url.substr(0, http.requests[0].url.find('?')),
              std::string(kServer) + "/Sandbox_Notifications/Notification_1.txt");
}

TEST_F(NotificationsManagerTest, WithoutASecureServerNothingIsFetched) {
    struct Case {
        const char* server;
        const char* logged;
    };
    const Case cases[] = {
        {"", "no notification server is set"},
        {"http://notes.example", "not a secure web address"},
        {"file:///etc", "not a secure web address"},
        {"https://", "not a secure web address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        remote->Set({{"Database_CDN_Domain", c.server}});
        testing::LoggedProblems problems;
        manager->TryShowLocalNotifications();
        Settle();
        EXPECT_TRUE(http.requests.empty());
        EXPECT_EQ(problems.CountContaining(c.logged), 1) << "one log line";
        EXPECT_EQ(NotificationsManager::ReadSeen(), std::nullopt);
    }
}

TEST_F(NotificationsManagerTest, ANotificationFetchedAwayFromHomeOpensOnceTheHomeScreenIsUp) {
    ServeVideo(7);
    SetHomeUp(false);
    // The fetch ends while the home screen is down, so the popup has to be held back. It opens
    // within two frames of the home screen coming up, and the further two frames show that it
    // isn't kept and opened again.
    manager->ShowNotification(7, true);
    Settle();
    EXPECT_TRUE(popups.empty());
    SetHomeUp(true);
    Settle(2);
    EXPECT_EQ(ShownIds(), std::vector<int>{7});
    Settle(2);
    EXPECT_EQ(ShownIds(), std::vector<int>{7}) << "opened once";
}

TEST(NotificationRecords, ReadOnlyWhatTheServerMustWrite) {
    // 2147483647 is the largest 32-bit value and reads; one more is refused rather than wrapped,
    // and so is 1.5. Key names must match in case as well.
    EXPECT_EQ(Notification_IDs::Read("{\"notifications\": [3, -1, 2147483647]}").notifications,
              (std::vector<std::int32_t>{3, -1, 2147483647}));
    for (const char* bad :
         {"{}", "{\"Notifications\": []}", "{\"notifications\": [1.5]}", "{\"notifications\": [2147483648]}",
          "{\"notifications\": \"1\"}", "[1]", "", "null"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Notification_IDs::Read(bad), JsonError);
    }
    // The order of the keys doesn't matter and an extra key is ignored.
    const Notification read = Notification::Read(
        "{\"latestVersion\": 6, \"message\": \"m\", \"videoUrl\": \"v\", \"imageUrl\": \"i\", \"title\": "
        "\"t\", "
        "\"type\": 3, \"extra\": true}");
    EXPECT_EQ(read.type, 3);
    EXPECT_EQ(read.title, "t");
    EXPECT_EQ(read.imageUrl, "i");
    EXPECT_EQ(read.videoUrl, "v");
    EXPECT_EQ(read.message, "m");
    EXPECT_EQ(read.latestVersion, 6);
}

}  // namespace
}  // namespace Tavo
