#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Tavo {

// The static calls to the device's push service. Each callback runs on the main thread, through the
// main-thread queue; without a push service it is told of failure at once.
class PushTopics {
public:
    static constexpr int kUnsubscribe = 0;
    static constexpr int kSubscribe = 1;

    // Subscribes (`action` 1) or unsubscribes (0) "/topics/" + `topic`, with "devmode" after it in debug
    // mode; any other action does nothing and calls nobody. `done` gets whether the task completed.
    static void SetSubscription(const std::string& topic, int action, bool debug,
                                std::function<void(bool success)> done);
    // Deletes the current token, then asks for a new one. The token is never logged.
    static void RefreshToken(std::function<void(bool success, std::string token)> done);
    // A notification channel of importance High: badge, vibration, no lights, no bypass of do-not-disturb,
    // private on the lock screen.
    static void RegisterChannel(const std::string& id, const std::string& name,
                                const std::string& description);

    // The topic's full name as the service knows it.
    static std::string TopicName(std::string_view topic, bool debug);
};

}  // namespace Tavo
