#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The platform's push-messaging service with the permission and notification-channel services around it:
// the API level, the notification permission and its request, the registration token, topics, channels and
// the event of a received message. Completions and the message event may be called on any thread; callers
// move them to their own. This build has none (Current() is null); tests install a scripted one.
class PushService {
public:
    // How the player answered a permission request.
    enum class PermissionAnswer { Granted, Denied, DeniedDontAskAgain };

    // A notification channel as the platform keeps it.
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        bool importanceHigh = true;
        bool showBadge = true;
        bool vibration = true;
        bool lights = false;
        bool bypassDoNotDisturb = false;
        bool lockScreenPrivate = true;  // the lock screen shows that a message came, not its text
    };

    // One received message: its data, string to string, and whether the player opened the app with it.
    struct Message {
        std::map<std::string, std::string> data;
        bool openedByTap = false;
    };

    // Told whether the task completed successfully, and the fault's text when not.
    using Completion = std::function<void(bool succeeded, const std::string& fault)>;
    using TokenCompletion = std::function<void(bool succeeded, const std::string& token)>;
    using PermissionCompletion = std::function<void(PermissionAnswer answer)>;
    using MessageListener = std::function<void(Message message)>;

    virtual ~PushService() = default;

    // The platform's API level (Android's SDK_INT).
    virtual int ApiLevel() const = 0;
    virtual bool HasPermission(std::string_view permission) const = 0;
    virtual void RequestPermission(std::string_view permission, PermissionCompletion done) = 0;

    virtual void DeleteToken(Completion done) = 0;
    virtual void GetToken(TokenCompletion done) = 0;
    virtual void Subscribe(const std::string& topic, Completion done) = 0;
    virtual void Unsubscribe(const std::string& topic, Completion done) = 0;

    // Whether a channel with this id and name is registered.
    virtual bool HasChannel(std::string_view id, std::string_view name) const = 0;
    virtual void RegisterChannel(const Channel& channel) = 0;

    // Replaces the listener of received messages (empty: none). It may be called on any thread.
    virtual void SetMessageListener(MessageListener listener) = 0;

    // The service of this device, or null. Any thread.
    static std::shared_ptr<PushService> Current();
    // Replaces the service (null: none again). Any thread.
    static void Install(std::shared_ptr<PushService> service);
};

}  // namespace engine
