/*
 * Takes push messages from the device's service and hands them to the main thread to be shown as
 * notifications. When the services report ready, the permission checks lead either straight to
 * `SetUp` or through a confirmation and the system's request, whose answer comes back over the
 * main-thread queue. The token answer then starts the topic subscriptions and the listening. A
 * message may arrive on any thread: it passes through the shared `Listener` into
 * `pendingMessages`, and `Update` empties that list once per frame. Both hand-overs are guarded by
 * their own mutex.
 */
#include "src/notifications/NotificationsReceiver.h"

#include "src/notifications/NotificationsManager.h"
#include "src/notifications/PushTopics.h"

#include "src/app/MainThreadQueue.h"
#include "src/app/MobileServicesStartup.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/NotificationAnalytics.h"
#include "src/foundation/io/FileLocations.h"
#include "src/ui/menus/MenuGenerator.h"

#include "engine/core/Log.h"
#include "engine/device/AppSessions.h"

#include <charconv>
#include <chrono>
#include <exception>
#include <string_view>
#include <utility>

namespace Tavo {

// The message event holds this object instead of the component. `mutex` is held for a whole
// delivery, so `receiver` can't be cleared halfway through one.
struct NotificationsReceiver::Listener {
    std::mutex mutex;
    NotificationsReceiver* receiver = nullptr;  // null once the component is gone
};

namespace {

// Up to this Android API level notifications need no runtime permission; from 33 on the user has
// to grant it.
constexpr int kLastApiWithoutPermission = 32;
constexpr int kSessionsBeforeAsking = 3;
constexpr auto kAskAgainAfter = std::chrono::hours(24 * 15);
constexpr int kAskAgainSessions = 25;

// A whole decimal number in int range, nothing around it.
std::optional<int> DecimalNumber(std::string_view text) {
    // "12" gives 12 and "-3" gives -3, while "", "+5", " 5", "12a" and "2147483648" give none.
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace

void NotificationsReceiver::OnCreate() {
    main = this;
    debug_ = NotificationsManager::IsDebugMode();
    engine::Log::Info(std::string("NotificationsReceiver Awake (debug: ") + (debug_ ? "yes" : "no") + ")");
    // Has to exist before the services answer, because `StartListening` copies this pointer into
    // the message event.
    listener_ = std::make_shared<Listener>();
    listener_->receiver = this;
    if (MobileServicesStartup* startup = MobileServicesStartup::main.Get())
        startup->initCallback += engine::Handler<bool>::Bind(this, &NotificationsReceiver::OnServicesReady);
}

void NotificationsReceiver::OnDestroy() {
    {
        // Waits for a delivery in progress to finish. Once the pointer is cleared, later messages
        // find no receiver and are discarded.
        std::lock_guard lock(listener_->mutex);
        listener_->receiver = nullptr;
    }
    // Leaves `main` alone when another instance has already taken it over.
    if (main.Get() == this) main = nullptr;
}

void NotificationsReceiver::OnServicesReady(bool ready) {
    if (!ready) return;
    const std::shared_ptr<engine::PushService> service = engine::PushService::Current();
    if (!service) {
        engine::Log::Info("The device has no push service: push messages stay off");
        return;
    }
    if (service->ApiLevel() <= kLastApiWithoutPermission) {
        SetUp([](bool success) { NotificationAnalytics::LogAllowed("no_need_to_ask", success); });
        return;
    }
    if (service->HasPermission(kPermission)) {
        SetUp([](bool success) { NotificationAnalytics::LogAllowed("old_or_new_granted", success); });
        return;
    }
    // With the limit at 3, a count of 2 stops here and a count of 3 goes on.
    if (engine::AppSessions::Count() < kSessionsBeforeAsking) return;
    if (FileLocations::HasMarker("dont_ask_again")) return;
    // Comes after the two checks above, so a run that they stop never reaches this marker.
    if (!FileLocations::TryRenewMarker("ask_notifications", kAskAgainAfter, kAskAgainSessions, false)) return;

    // The confirmation can outlast this component, so the button goes through a reference that is
    // checked when pressed.
    const engine::Ref<NotificationsReceiver> self = this;
    MenuGenerator::OpenConfirmation(
        CloseMode::Current, [] { return std::string("Want to be notified when a new update releases?"); },
        [] { return std::string("Notify Me!"); },
        [self] {
            if (NotificationsReceiver* receiver = self.Get()) receiver->AskPermission();
        },
        [] { return std::string("Cancel"); }, [] { NotificationAnalytics::LogAsked(false); });
}

void NotificationsReceiver::AskPermission() {
    const std::shared_ptr<engine::PushService> service = engine::PushService::Current();
    if (!service) return;
    // Logged only once a service is there to ask; the cancel button logs the opposite value.
    NotificationAnalytics::LogAsked(true);
    const engine::Ref<NotificationsReceiver> self = this;
    service->RequestPermission(kPermission, [self](engine::PushService::PermissionAnswer answer) {
        MainThreadQueue* queue = MainThreadQueue::main.Get();
        if (!queue) return;
        // The answer may arrive on another thread, so the reference is resolved and the component
        // used only inside the queued action.
        queue->QueueAction([self, answer] {
            NotificationsReceiver* receiver = self.Get();
            if (!receiver) return;
            switch (answer) {
                case engine::PushService::PermissionAnswer::Granted:
                    receiver->SetUp(
                        [](bool success) { NotificationAnalytics::LogAllowed("granted", success); });
                    break;
                // Sets no marker, so the question can come back once the checks in
                // `OnServicesReady` let it through.
                case engine::PushService::PermissionAnswer::Denied:
                    if (receiver->debug_) engine::Log::Info("Notification permission denied");
                    break;
                // `OnServicesReady` looks for this marker and stops before opening the
                // confirmation again.
                case engine::PushService::PermissionAnswer::DeniedDontAskAgain:
                    FileLocations::SetMarker("dont_ask_again");
                    break;
            }
        });
    });
}

// Shared end of the three permission paths, which differ only in the label their `done` logs.
// `done` is not called if the component is gone by the time the token answer arrives.
void NotificationsReceiver::SetUp(std::function<void(bool success)> done) {
    const engine::Ref<NotificationsReceiver> self = this;
    // Without a push service the callback runs inside this call, with failure and an empty token.
    PushTopics::RefreshToken([self, done](bool success, std::string token) {
        if (NotificationsReceiver* receiver = self.Get()) receiver->OnToken(success, std::move(token), done);
    });
    // The channel goes in at once, not after the token.
    if (const std::shared_ptr<engine::PushService> service = engine::PushService::Current();
        service && !service->HasChannel(kChannelId, kChannelName))
        PushTopics::RegisterChannel(kChannelId, kChannelName, kChannelDescription);
}

// Topics need a token, so they are subscribed only on success; listening starts either way. `done`
// comes last and sees the stored result.
void NotificationsReceiver::OnToken(bool success, std::string token, const std::function<void(bool)>& done) {
    tokenObtained = success;
    pushToken = std::move(token);
    if (success) SubscribeTopics();
    StartListening();
    if (done) done(success);
}

void NotificationsReceiver::SubscribeTopics() {
    // The first answer uses up the marker whether it succeeded or not, so this event is logged
    // once with that answer's result.
    PushTopics::SetSubscription("extra", PushTopics::kSubscribe, debug_, [](bool success) {
        if (FileLocations::TryMarkFirstTime("new_notif_sub_extra"))
            NotificationAnalytics::LogSubscribedToExtra(success);
    });
    PushTopics::SetSubscription(std::to_string(CurrentVersionNumber), PushTopics::kSubscribe, debug_,
                                [](bool success) {
                                    if (FileLocations::TryMarkFirstTime("new_notif_sub_version"))
                                        NotificationAnalytics::LogSubscribedToVersion(
                                            CurrentVersionNumber, CurrentVersionNumber - 1, success);
                                });
    // The topics of older versions.
    for (int older = 0; older < CurrentVersionNumber; ++older) {
        // With version 5 this leaves topics "0" to "4". In debug mode only their "devmode" names
        // are left, as `SetSubscription` adds the suffix.
        const std::string topic = std::to_string(older);
        const bool debug = debug_;
        // The answer comes after this pass of the loop, so the topic and the flag are captured by
        // value.
        PushTopics::SetSubscription(topic, PushTopics::kUnsubscribe, debug_, [topic, debug](bool success) {
            if (debug)
                engine::Log::Info("Unsubscribed from topic " + topic + ": " + (success ? "yes" : "no"));
        });
    }
}

void NotificationsReceiver::StartListening() {
    const std::shared_ptr<engine::PushService> service = engine::PushService::Current();
    if (!service) return;
    // Captures the shared listener rather than `this`, which keeps the mutex and the pointer valid
    // even after the component is destroyed.
    service->SetMessageListener([listener = listener_](engine::PushService::Message message) {
        std::lock_guard lock(listener->mutex);
        if (listener->receiver) listener->receiver->OnMessageReceived(std::move(message));
    });
}

// Only queues the message, since the scene and menu work in `HandlePayload` belongs on the main
// thread. The listener's mutex is already held here and `pendingMutex` is taken second; keep that
// order.
void NotificationsReceiver::OnMessageReceived(engine::PushService::Message message) {
    std::lock_guard lock(pendingMutex);
    pendingMessages.push_back(std::move(message));
}

void NotificationsReceiver::Update() {
    std::vector<engine::PushService::Message> taken;
    {
        std::lock_guard lock(pendingMutex);
        if (pendingMessages.empty()) return;
        // Swapping keeps the lock short and leaves the list empty. A message that arrives during
        // the handling below waits for the next frame.
        taken.swap(pendingMessages);
    }
    // Read once before the loop, because a tapped message can change the scene while the batch is
    // being handled.
    const bool homePresent = NotificationsManager::IsHomeScreenPresent();
    for (const engine::PushService::Message& message : taken) {
        if (!message.openedByTap && !homePresent) continue;  // dropped
        // A message that throws is logged and the rest of the batch still runs. It has already
        // left the queue, so it isn't tried again.
        try {
            HandlePayload(message.data, message.openedByTap);
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        }
    }
}

std::optional<NotificationsReceiver::Payload> NotificationsReceiver::ReadPayload(
    const std::map<std::string, std::string>& data) {
    const auto id = data.find("notif_id");
    const auto type = data.find("type");
    if (id == data.end() || type == data.end()) return std::nullopt;
    const std::optional<int> number = DecimalNumber(id->second);
    if (!number) return std::nullopt;
    // A type that is no number doesn't reject the message: "notif_id" "7" with "type" "abc" gives
    // id 7 and an empty type.
    return Payload{*number, DecimalNumber(type->second)};
}

bool NotificationsReceiver::HandlePayload(const std::map<std::string, std::string>& data, bool opened) {
    // The entries are not written out: a payload may carry what the log should not.
    if (debug_) engine::Log::Info("New message payload with " + std::to_string(data.size()) + " entries");
    const std::optional<Payload> payload = ReadPayload(data);
    if (!payload) {
        if (debug_) engine::Log::Error("A push message without a notification id and type is ignored");
        return false;
    }
    // A tap leaves for the main menu first, so the notification is shown after that call. An
    // untapped message needs the home screen, which is checked again here because the scene may
    // have changed since `Update` looked and this method can be called directly.
    if (opened)
        SceneLoader::ExitToMainMenu();
    else if (!NotificationsManager::IsHomeScreenPresent())
        return false;
    if (NotificationsManager* manager = NotificationsManager::main.Get())
        manager->ShowNotification(payload->notificationId, true);
    // Runs even when there is no manager to show the notification; only a missing numeric type
    // skips it.
    if (payload->type) NotificationAnalytics::LogReceived(*payload->type, payload->notificationId);
    return true;
}

}  // namespace Tavo
