#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/device/PushService.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {

// Sets up push messages once the mobile services are ready (permission where the platform asks for it,
// token, channel, topics) and turns received messages into notifications. Lives in the base scene.
class NotificationsReceiver : public engine::Behaviour {
public:
    static inline engine::Ref<NotificationsReceiver> main;

    static constexpr int CurrentVersionNumber = 5;  // the version topic this build subscribes to
    static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";
    static constexpr const char* kChannelId = "kestrel_messages";
    static constexpr const char* kChannelName = "Kestrel Orbiter notifications";
    static constexpr const char* kChannelDescription = "Channel for receiving Kestrel Orbiter notifications.";

    // What a message's data names: the notification, and the type for the analytics when it is a number.
    struct Payload {
        int notificationId = 0;
        std::optional<int> type;
    };

    bool tokenObtained = false;
    std::string pushToken;  // never logged
    // Received and not yet handled; the message event appends under `pendingMutex` from any thread, the
    // per-frame step takes them all under it. Tests on the main thread may queue here directly.
    std::vector<engine::PushService::Message> pendingMessages;

    void OnServicesReady(bool ready);
    void AskPermission();
    // `done` gets whether a token was obtained.
    void SetUp(std::function<void(bool success)> done);
    void SubscribeTopics();
    // The push service's message event: any thread.
    void OnMessageReceived(engine::PushService::Message message);
    // Handles one message on the main thread; false when it was ignored.
    bool HandlePayload(const std::map<std::string, std::string>& data, bool opened);

    // The id and type of a message, or none when "notif_id" or "type" is missing or the id is no number.
    static std::optional<Payload> ReadPayload(const std::map<std::string, std::string>& data);

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Listener;

    void OnToken(bool success, std::string token, const std::function<void(bool)>& done);
    void StartListening();

    std::mutex pendingMutex;
    bool debug_ = false;
    // Shared with the message event, which may outlive this component on another thread.
    std::shared_ptr<Listener> listener_;
};

}  // namespace Tavo
