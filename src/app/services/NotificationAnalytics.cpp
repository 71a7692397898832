/*
 * Translates notification happenings into named analytics events with small parameter tables. The
 * specific methods all go through LogEvent, which passes the name and table on to AnalyticsLogger
 * unchanged. Nothing is stored here, so calls need no order among themselves.
 */
#include "src/app/services/NotificationAnalytics.h"

#include <string>

namespace Tavo {

void NotificationAnalytics::LogAsked(bool allowed) {
    LogEvent("NOTIFS_ASKED_v5", {{"allowed", allowed}});
}

void NotificationAnalytics::LogAllowed(std::string_view source, bool success) {
    // The view is copied into a string, so the table's text doesn't depend on the caller's buffer.
    LogEvent("NOTIFS_ALLOWED_v5", {{"source", std::string(source)}, {"success", success}});
}

void NotificationAnalytics::LogSubscribedToExtra(bool success) {
    // Carries the outcome alone, unlike the version event, which also names its topics.
    LogEvent("NOTIFS_SUBSCRIBE_TO_EXTRA_v2", {{"success", success}});
}

void NotificationAnalytics::LogSubscribedToVersion(std::int32_t nextTopic, std::int32_t lastTopic,
                                                   bool success) {
    // The two topics have the same type, so swapping the arguments would compile and silently
    // exchange the reported values.
    LogEvent("NOTIFS_SUBSCRIBE_TO_VERSION_v2",
             {{"next_topic", nextTopic}, {"last_topic", lastTopic}, {"success", success}});
}

void NotificationAnalytics::LogReceived(std::int32_t type, std::int32_t notificationId) {
    // The event's name is spelled this way in the statistics already collected.
    LogEvent("NOTFIS_NOTIF_RECEIVED", {{"type", type}, {"notification_id", notificationId}});
}

void NotificationAnalytics::LogPopupShown(std::string_view type, std::int32_t notificationId,
                                          bool pushNotif) {
    // "type" is text in this event but a number in the received event, so the two can't be
    // compared directly.
    LogEvent("NOTIFS_POPUP_SHOWN",
             {{"type", std::string(type)}, {"notification_id", notificationId}, {"push_notif", pushNotif}});
}

void NotificationAnalytics::LogPopupAction(std::string_view action, std::int32_t notificationId,
                                           bool pushNotif) {
    LogEvent(
        "NOTIFS_POPUP_ACTION",
        {{"action", std::string(action)}, {"notification_id", notificationId}, {"push_notif", pushNotif}});
}

// The shared way out for the events above: a change here affects them all.
void NotificationAnalytics::LogEvent(std::string_view name, const AnalyticsLogger::Table& parameters) {
    AnalyticsLogger::LogEvent(name, parameters);
}

}  // namespace Tavo
