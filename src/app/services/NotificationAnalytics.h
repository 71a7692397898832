#pragma once
#include "src/app/services/AnalyticsLogger.h"

#include <cstdint>
#include <string_view>

namespace Tavo {

// The notification events, one operation each, with the event's parameters in their order.
class NotificationAnalytics {
public:
    // The notification question was answered; `allowed` when the player chose to be notified.
    static void LogAsked(bool allowed);
    // Push set-up finished: `source` is "granted", "old_or_new_granted" or "no_need_to_ask"; `success` when
    // the push token was obtained.
    static void LogAllowed(std::string_view source, bool success);
    static void LogSubscribedToExtra(bool success);
    static void LogSubscribedToVersion(std::int32_t nextTopic, std::int32_t lastTopic, bool success);
    static void LogReceived(std::int32_t type, std::int32_t notificationId);
    // `type` is "video", "update" or "peak"; `pushNotif` when opened from a push message.
    static void LogPopupShown(std::string_view type, std::int32_t notificationId, bool pushNotif);
    // `action` is "view_video", "update" or "play".
    static void LogPopupAction(std::string_view action, std::int32_t notificationId, bool pushNotif);

    static void LogEvent(std::string_view name, const AnalyticsLogger::Table& parameters);
};

}  // namespace Tavo
