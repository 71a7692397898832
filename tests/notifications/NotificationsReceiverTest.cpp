/*
 * Runs a NotificationsReceiver against a scripted push service and checks when the player is asked
 * for permission, what set-up requests from the service and how messages become popups. The
 * fixture holds the service in `push`; results are read back from its call list, the analytics
 * log, marker files and the current screen. The receiver works across frames, so a test first
 * prepares the data folder and the service, then calls the receiver, and settles the scene before
 * it looks. Loops that reuse the scene replace or clear this shared state for every case, because
 * calls and events add up.
 */
#include "src/notifications/NotificationsReceiver.h"

#include "src/notifications/PushTopics.h"
#include "tests/notifications/NotificationServices.h"

#include "src/foundation/io/FileLocations.h"

#include "engine/core/Destroy.h"
#include "engine/device/Analytics.h"
#include "engine/testing/ScriptedPushService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::PushService;
using engine::testing::ScriptedPushService;

class NotificationsReceiverTest : public testing::NotificationScene {
protected:
    // The log is emptied last, so events recorded while the scene is being set up do not count in
    // a test.
    void SetUp() override {
        NotificationScene::SetUp();
        push = ScriptedPushService::Install();
        engine::Analytics::ClearRecent();
    }
    void TearDown() override {
        engine::Analytics::ClearRecent();
        // Dropping the fixture's reference takes the push service off the device, and this happens
        // while the scene still stands.
        push.reset();
        NotificationScene::TearDown();
    }

    NotificationsReceiver* MakeReceiver() {
        return engine::SceneObject::Create("Receiver")->AddComponent<NotificationsReceiver>();
    }
    // The run counts as the app's `session`th start in the current data folder.
    static void CountAsSession(const engine::testing::ScopedDataFolder& folder, int session) {
        const std::filesystem::path file = folder.path() / ".device" / "app_starts.txt";
        std::filesystem::create_directories(file.parent_path());
        // The file holds the number of starts before this one, so session 3 is written as 2. The
        // temporary stream closes at the end of the statement, which puts the number on disk
        // before a receiver is made.
        std::ofstream(file) << session - 1;
    }
    // The question marker as written `days` ago in session `session`.
    static void AskedBefore(int days, int session) {
        // Goes back whole days in seconds, so 10 days are 864000. The marker's text is local time,
        // followed by a bar and the session number.
        const std::time_t then = std::time(nullptr) - static_cast<std::time_t>(days) * 24 * 3600;
        std::tm local{};
        localtime_r(&then, &local);
        char text[32];
        std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
        FileLocations::GetMarkerFile("ask_notifications")
            .WriteText(std::string(text) + "|" + std::to_string(session));
    }
    // Returns copies in the order they were recorded, so the result stays valid after a later
    // ClearRecent.
    std::vector<engine::Analytics::Event> Events(std::string_view name) const {
        std::vector<engine::Analytics::Event> found;
        for (const engine::Analytics::Event& event : engine::Analytics::Recent())
            if (event.name == name) found.push_back(event);
        return found;
    }
    // The screen is compared first, so the label is looked up only while the options screen is the
    // current one. The first label below its content must hold exactly this text.
    bool Asking() const {
        return screens->CurrentScreen() == options &&
               options->content->sceneObject()->GetComponentInChildren<engine::TextLabel>()->text() ==
                   "Want to be notified when a new update releases?";
    }
    // Clicks the first button whose label matches and returns at once, so buttons that the click
    // removes are not visited afterwards. False means that no button has the label.
    bool Press(const char* label) {
        for (Button* button : Buttons())
            if (testing::LabelOf(button) == label) {
                button->onClick.Invoke(InputEndData{});
                Settle();
                return true;
            }
        return false;
    }
    // Fetching a token stands for the whole set-up here. The call list keeps growing, so the
    // answer is about one case only if that case installed its own service.
    bool SetUpRan() const {
        const std::vector<std::string> calls = push->calls();
        return std::find(calls.begin(), calls.end(), "GetToken") != calls.end();
    }
    static PushService::Message Message(std::map<std::string, std::string> data, bool tapped) {
        return PushService::Message{std::move(data), tapped};
    }

    std::shared_ptr<ScriptedPushService> push;
};

// The table brackets the limits: without an earlier question, session 2 is too early and session 3
// is due. After a question, 10 days and 10 sessions are too few, while 16 days or 26 sessions are
// each enough alone. Where no question is needed, set-up runs straight away and reports why.
TEST_F(NotificationsReceiverTest, ThePermissionIsAskedOnlyWhereAndWhenItIsDue) {
    struct Case {
        const char* name;
        int api;
        bool granted;
        int session;
        // Days are counted back from now, but the second number is the session in which the
        // question was put: {10, 10} in session 36 is 26 sessions ago.
        std::optional<std::pair<int, int>> askedDaysAndSessionAgo;
        bool dontAskAgain;
        bool setUp;
        // Null where set-up must not run and no such event may be sent.
        const char* source;  // of the allowed event
        bool asked;
    };
    const Case cases[] = {
        {"API 32", 32, false, 1, std::nullopt, false, true, "no_need_to_ask", false},
        {"API 33, granted", 33, true, 1, std::nullopt, false, true, "old_or_new_granted", false},
        {"API 33, session 2", 33, false, 2, std::nullopt, false, false, nullptr, false},
        {"API 33, session 3", 33, false, 3, std::nullopt, false, false, nullptr, true},
        {"asked 10 days and 10 sessions ago", 33, false, 20, std::pair{10, 10}, false, false, nullptr, false},
        {"asked 16 days ago", 33, false, 20, std::pair{16, 10}, false, false, nullptr, true},
        {"asked 26 sessions ago", 33, false, 36, std::pair{10, 10}, false, false, nullptr, true},
        {"don't ask again", 33, false, 20, std::nullopt, true, false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for every case keeps the markers of one case out of the next. It has to
        // exist before the start count and the markers are written, since they go into the current
        // data folder.
        engine::testing::ScopedDataFolder fresh;
        CountAsSession(fresh, c.session);
        push = ScriptedPushService::Install();
        push->apiLevel = c.api;
        push->permissionGranted = c.granted;
        if (c.askedDaysAndSessionAgo)
            AskedBefore(c.askedDaysAndSessionAgo->first, c.askedDaysAndSessionAgo->second);
        if (c.dontAskAgain) FileLocations::SetMarker("dont_ask_again");
        engine::Analytics::ClearRecent();

        MakeReceiver()->OnServicesReady(true);
        Settle(12);
        EXPECT_EQ(SetUpRan(), c.setUp);
        const std::vector<engine::Analytics::Event> allowed = Events("NOTIFS_ALLOWED_v5");
        if (c.source) {
            ASSERT_EQ(allowed.size(), 1u);
            EXPECT_EQ(allowed[0].parameters,
                      (std::vector<engine::Analytics::Parameter>{{"source", std::string(c.source)},
                                                                 {"success", std::string("True")}}));
        } else {
            EXPECT_TRUE(allowed.empty());
        }
        EXPECT_EQ(Asking(), c.asked);
        // An open question would otherwise still be the current screen in the next case and be
        // taken for its own.
        if (Asking()) screens->CloseCurrent();
    }
}

// Session 5 is late enough for the question, so the silence comes from the missing services alone.
// The first call reports them as not ready while the push service is still installed; the second
// reports them ready after it is gone.
TEST_F(NotificationsReceiverTest, NothingHappensWithoutServices) {
    CountAsSession(data, 5);
    NotificationsReceiver* receiver = MakeReceiver();
    receiver->OnServicesReady(false);
    push.reset();
    receiver->OnServicesReady(true);  // ready, but the device has no push service
    Settle();
    EXPECT_FALSE(Asking());
    EXPECT_TRUE(engine::Analytics::Recent().empty());
}

// Two answers follow each other: the button in the game's own question, then the scripted system
// answer. Only a granted permission leads to set-up, and only the answer that rules out asking
// again leaves the marker. The Cancel row scripts Granted on purpose, so a receiver that went on
// to the system request would run set-up and fail the case.
TEST_F(NotificationsReceiverTest, TheAnswersToTheQuestion) {
    struct Case {
        const char* press;
        PushService::PermissionAnswer answer;
        // Compared as a whole, so it fixes the number of events as well as their values.
        std::vector<bool> askedEvents;  // "allowed" of each NOTIFS_ASKED_v5
        bool setUp;
        bool dontAskAgain;
    };
    const Case cases[] = {
        {"Notify Me!", PushService::PermissionAnswer::Granted, {true}, true, false},
        {"Notify Me!", PushService::PermissionAnswer::Denied, {true}, false, false},
        {"Notify Me!", PushService::PermissionAnswer::DeniedDontAskAgain, {true}, false, true},
        {"Cancel", PushService::PermissionAnswer::Granted, {false}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.press) + " " + std::to_string(static_cast<int>(c.answer)));
        engine::testing::ScopedDataFolder fresh;
        CountAsSession(fresh, 3);
        push = ScriptedPushService::Install();
        push->answer = c.answer;
        engine::Analytics::ClearRecent();
        MakeReceiver()->OnServicesReady(true);
        Settle();
        ASSERT_TRUE(Asking());
        ASSERT_TRUE(Press(c.press));
        Settle(12);
        std::vector<bool> asked;
        // Any value other than the text "True" is read as false, and an event without parameters
        // makes at() throw and fails the test.
        for (const engine::Analytics::Event& event : Events("NOTIFS_ASKED_v5"))
            asked.push_back(event.parameters.at(0).value == engine::Analytics::Value(std::string("True")));
        EXPECT_EQ(asked, c.askedEvents);
        EXPECT_EQ(SetUpRan(), c.setUp);
        if (c.setUp) {
            const std::vector<engine::Analytics::Event> allowed = Events("NOTIFS_ALLOWED_v5");
            ASSERT_EQ(allowed.size(), 1u);
            EXPECT_EQ(allowed[0].parameters.at(0).value, engine::Analytics::Value(std::string("granted")));
        }
        // Read while `fresh` is still the data folder, as the marker disappears from view with it.
        EXPECT_EQ(FileLocations::HasMarker("dont_ask_again"), c.dontAskAgain);
    }
}

// Runs set-up twice on the same service to tell what happens once from what is repeated at every
// start.
TEST_F(NotificationsReceiverTest, SetUpTakesATokenRegistersTheChannelAndRenewsTheTopics) {
    NotificationsReceiver* receiver = MakeReceiver();
    std::vector<bool> results;
    // The callback stores into a local vector, so the scene is settled before the test ends. The
    // comparison with a single true also shows that it is called only once.
    receiver->SetUp([&results](bool success) { results.push_back(success); });
    Settle(12);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(receiver->tokenObtained);
    EXPECT_EQ(receiver->pushToken, "scripted-token");
    EXPECT_TRUE(push->listening());
    // The list fixes the order too: the old token goes before a new one is fetched, and topics
    // come after the channel. Topic 5 is subscribed and every lower number, 0 to 4, is
    // unsubscribed, so one numbered topic remains.
    EXPECT_EQ(push->calls(),
              (std::vector<std::string>{
                  "DeleteToken", "GetToken", "RegisterChannel kestrel_messages", "Subscribe /topics/extra",
                  "Subscribe /topics/5", "Unsubscribe /topics/0", "Unsubscribe /topics/1",
                  "Unsubscribe /topics/2", "Unsubscribe /topics/3", "Unsubscribe /topics/4"}));
    const std::vector<PushService::Channel> channels = push->channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].name, "Kestrel Orbiter notifications");
    EXPECT_EQ(channels[0].description, "Channel for receiving Kestrel Orbiter notifications.");
    EXPECT_TRUE(channels[0].importanceHigh && channels[0].showBadge && channels[0].vibration &&
                !channels[0].lights && !channels[0].bypassDoNotDisturb && channels[0].lockScreenPrivate);
    ASSERT_EQ(Events("NOTIFS_SUBSCRIBE_TO_EXTRA_v2").size(), 1u);
    const std::vector<engine::Analytics::Event> version = Events("NOTIFS_SUBSCRIBE_TO_VERSION_v2");
    ASSERT_EQ(version.size(), 1u);
    // `next_topic` is the topic subscribed to and `last_topic` the highest one dropped, here 5 and
    // 4. The numbers are compared as 64-bit integers, not as text.
    EXPECT_EQ(version[0].parameters,
              (std::vector<engine::Analytics::Parameter>{{"next_topic", std::int64_t{5}},
                                                         {"last_topic", std::int64_t{4}},
                                                         {"success", std::string("True")}}));

    // The next start renews the topics; the channel is there and the first-time events are not sent again.
    engine::Analytics::ClearRecent();
    // Set-up must also run to its end with no callback to answer.
    MakeReceiver()->SetUp(nullptr);
    Settle(12);
    const std::vector<std::string> calls = push->calls();
    // The list covers both starts, so a count of 1 means the second start did not register the
    // channel again, and 2 means the topic was renewed.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "RegisterChannel kestrel_messages"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Subscribe /topics/5"), 2);
    EXPECT_TRUE(Events("NOTIFS_SUBSCRIBE_TO_EXTRA_v2").empty());
    EXPECT_TRUE(Events("NOTIFS_SUBSCRIBE_TO_VERSION_v2").empty());
}

// The failure is reported once and leaves the token empty, yet the receiver goes on listening for
// messages. Both ways of answering are tried, because an answer given at once arrives inside the
// request itself and one from a worker arrives on another thread.
TEST_F(NotificationsReceiverTest, AFailedTokenRefreshSubscribesNothingButListens) {
    for (const bool onWorker : {false, true}) {
        SCOPED_TRACE(onWorker ? "answers on a worker" : "answers at once");
        push = ScriptedPushService::Install();
        push->tokenSucceeds = false;
        push->answerOnWorker = onWorker;
        NotificationsReceiver* receiver = MakeReceiver();
        std::vector<bool> results;
        receiver->SetUp([&results](bool success) { results.push_back(success); });
        Settle();
        EXPECT_EQ(results, std::vector<bool>{false});
        EXPECT_FALSE(receiver->tokenObtained);
        EXPECT_TRUE(receiver->pushToken.empty());
        EXPECT_TRUE(push->listening());
        // The search text leaves out the first letters so that it matches both "Subscribe" and
        // "Unsubscribe".
        for (const std::string& call : push->calls())
            EXPECT_EQ(call.find("ubscribe"), std::string::npos) << call;
    }
}

// Checks the naming directly, then through SubscribeTopics with the marker that turns the suffix
// on.
TEST_F(NotificationsReceiverTest, TopicsAreNamedAndSuffixedInDebugMode) {
    EXPECT_EQ(PushTopics::TopicName("extra", false), "/topics/extra");
    EXPECT_EQ(PushTopics::TopicName("5", true), "/topics/5devmode");
    std::vector<bool> answers;
    // An action out of range is dropped without calling back, so a caller cannot count on an
    // answer for it.
    PushTopics::SetSubscription("extra", 2, false, [&answers](bool success) { answers.push_back(success); });
    PushTopics::SetSubscription("extra", -1, false, [&answers](bool success) { answers.push_back(success); });
    Settle();
    EXPECT_TRUE(push->calls().empty()) << "an action other than 0 or 1 does nothing";
    EXPECT_TRUE(answers.empty());

    FileLocations::SetMarker("Notification_Enable_Sandbox");
    push->topicsSucceed = false;
    testing::LoggedProblems problems;
    // Called without SetUp, so the first recorded call is a topic and not a token request.
    MakeReceiver()->SubscribeTopics();
    Settle(12);
    EXPECT_EQ(push->calls().front(), "Subscribe /topics/extradevmode");
    EXPECT_EQ(push->calls().back(), "Unsubscribe /topics/4devmode");
    // Seven faults are one for "extra", one for topic 5 and five for topics 0 to 4: a failed topic
    // does not stop the ones after it.
    EXPECT_EQ(problems.CountContaining("failed: scripted fault"), 7) << "debug mode logs each fault";
}

// OnMessageReceived only queues; reading, filtering and showing happen in the frame step. An
// untapped message counts only while home is up and is otherwise dropped for good, whereas a
// tapped one is shown once the player is home.
TEST_F(NotificationsReceiverTest, MessagesAreHandledInTheFrameStepByWhereThePlayerIs) {
    ServeVideo(7);
    struct Case {
        const char* name;
        std::map<std::string, std::string> data;
        bool tapped;
        bool homeUp;
        // Differs from `receivedEvent` in one row: a type that is present but unreadable still
        // shows the video, but no event is sent. With no type at all, nothing is shown.
        bool shown;
        bool receivedEvent;
    };
    const Case cases[] = {
        {"untapped at home", {{"notif_id", "7"}, {"type", "2"}}, false, true, true, true},
        {"untapped away from home", {{"notif_id", "7"}, {"type", "2"}}, false, false, false, false},
        {"tapped away from home", {{"notif_id", "7"}, {"type", "2"}}, true, false, true, true},
        {"without a type", {{"notif_id", "7"}}, true, true, false, false},
        {"without an id", {{"type", "2"}}, true, true, false, false},
        {"an id that is no number", {{"notif_id", "7a"}, {"type", "2"}}, true, true, false, false},
        {"an empty id", {{"notif_id", ""}, {"type", "2"}}, true, true, false, false},
        {"a type that is no number", {{"notif_id", "7"}, {"type", "video"}}, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Events, popups and requests are kept by the scene across cases, so the counts below need
        // them emptied.
        engine::Analytics::ClearRecent();
        popups.clear();
        http.requests.clear();
        SetHomeUp(c.homeUp);
        NotificationsReceiver* receiver = MakeReceiver();
        receiver->OnMessageReceived(Message(c.data, c.tapped));
        // Holds for malformed messages too, as the data is not judged on arrival.
        EXPECT_EQ(receiver->pendingMessages.size(), 1u) << "nothing is handled before the frame step";
        Settle();
        // Rejected messages leave the queue as well, so they are not tried again.
        EXPECT_TRUE(receiver->pendingMessages.empty());
        SetHomeUp(true);  // a tapped message brought the player home
        Settle();
        EXPECT_EQ(ShownIds(), c.shown ? std::vector<int>{7} : std::vector<int>{});
        // A message that is not shown must not cause a request either.
        EXPECT_EQ(http.requests.size(), c.shown ? 1u : 0u);
        const std::vector<engine::Analytics::Event> received = Events("NOTFIS_NOTIF_RECEIVED");
        ASSERT_EQ(received.size(), c.receivedEvent ? 1u : 0u);
        if (c.receivedEvent) {
            EXPECT_EQ(received[0].parameters,
                      (std::vector<engine::Analytics::Parameter>{{"type", std::int64_t{2}},
                                                                 {"notification_id", std::int64_t{7}}}));
        }
        engine::DestroyImmediate(receiver->sceneObject());
    }
}

// The larger id is delivered first, so a result sorted by id would not pass. Popups stay empty
// until the scene is settled, although both deliveries have already been made.
TEST_F(NotificationsReceiverTest, MessagesFromAnotherThreadWaitForTheFrameAndKeepTheirOrder) {
    ServeVideo(7);
    ServeVideo(8);
    NotificationsReceiver* receiver = MakeReceiver();
    receiver->SetUp(nullptr);
    Settle(12);
    ASSERT_TRUE(push->Deliver(Message({{"notif_id", "8"}, {"type", "0"}}, false), true));
    ASSERT_TRUE(push->Deliver(Message({{"notif_id", "7"}, {"type", "0"}}, false), true));
    EXPECT_TRUE(popups.empty());
    Settle();
    EXPECT_EQ(ShownIds(), (std::vector<int>{8, 7}));

    // A receiver that is gone takes nothing any more.
    engine::DestroyImmediate(receiver->sceneObject());
    // The delivery comes from another thread after the receiver was destroyed, so whatever SetUp
    // registered must not rely on the receiver still being there.
    EXPECT_TRUE(push->Deliver(Message({{"notif_id", "7"}, {"type", "0"}}, false), true));
}

// The id is required and the type is optional: without a readable id there is no payload, while an
// unreadable type only leaves the type empty.
TEST(NotificationPayload, ReadsTheIdAndTheType) {
    struct Case {
        std::map<std::string, std::string> data;
        std::optional<int> id;
        std::optional<int> type;
    };
    // The whole text has to be a number, so "3.5", a leading space and a plus sign fail, but a
    // minus sign is accepted. 99999999999 is beyond the int maximum of 2147483647 and is refused
    // rather than cut. Keys are case-sensitive.
    const Case cases[] = {
        {{{"notif_id", "12"}, {"type", "3"}}, 12, 3},
        {{{"notif_id", "-4"}, {"type", ""}}, -4, std::nullopt},
        {{{"notif_id", "12"}, {"type", "3.5"}}, 12, std::nullopt},
        {{{"notif_id", " 12"}, {"type", "3"}}, std::nullopt, std::nullopt},
        {{{"notif_id", "+12"}, {"type", "3"}}, std::nullopt, std::nullopt},
        {{{"notif_id", "99999999999"}, {"type", "3"}}, std::nullopt, std::nullopt},
        {{{"Notif_id", "12"}, {"type", "3"}}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<NotificationsReceiver::Payload> read = NotificationsReceiver::ReadPayload(c.data);
        // The map is sorted by key, so its first entry is the id text in every row.
        ASSERT_EQ(read.has_value(), c.id.has_value()) << c.data.begin()->second;
        if (!read) continue;
        EXPECT_EQ(read->notificationId, *c.id);
        EXPECT_EQ(read->type, c.type);
    }
}

}  // namespace
}  // namespace Tavo
