/*
 * Checks what reaches engine::Analytics when game code logs through AnalyticsLogger and
 * NotificationAnalytics. Each test makes its calls and then compares the list from
 * Analytics::Recent() with events built by Sent(), so name, channel, parameter order and value
 * types all have to match. That list is shared by the whole process, which is why it is cleared
 * around tests and between steps within them.
 */
#include "src/app/services/AnalyticsLogger.h"
#include "src/app/services/NotificationAnalytics.h"

#include "engine/device/Analytics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Analytics;
using Parameters = std::vector<Analytics::Parameter>;

// Builds an expected event on the Platform channel. Values must be given in the types the service
// receives, such as std::int64_t or std::string, since the comparison does not convert them.
Analytics::Event Sent(std::string name, Parameters parameters = {}) {
    return {Analytics::Channel::Platform, std::move(name), std::move(parameters)};
}

class AnalyticsLoggerTest : public ::testing::Test {
protected:
    AnalyticsLoggerTest() { Analytics::ClearRecent(); }
    ~AnalyticsLoggerTest() override { Analytics::ClearRecent(); }
};

// Booleans arrive as the strings True and False, 32-bit integers widen to 64 bits and floats to
// double. The literal case matters because a const char* converts to bool by a built-in
// conversion, so a careless overload could send True instead of b.
TEST_F(AnalyticsLoggerTest, ValuesBecomeTheServicesKindsInTheTablesOrder) {
    AnalyticsLogger::LogEvent("kinds", {{"flag", true},
                                        {"off", false},
                                        {"ratio", 0.5f},
                                        {"count", std::int32_t{7}},
                                        {"name", std::string("a")},
                                        {"literal", "b"},
                                        {"big", 0.1f}});
    AnalyticsLogger::LogEvent("empty", {});
    AnalyticsLogger::LogSimpleEvent("simple");
    // The expected value for big is 0.1f widened to double, which is not equal to the double 0.1;
    // the logger must widen the float without rounding it.
    EXPECT_EQ(Analytics::Recent(),
              (std::vector<Analytics::Event>{Sent("kinds", {{"flag", std::string("True")},
                                                            {"off", std::string("False")},
                                                            {"ratio", 0.5},
                                                            {"count", std::int64_t{7}},
                                                            {"name", std::string("a")},
                                                            {"literal", std::string("b")},
                                                            {"big", static_cast<double>(0.1f)}}),
                                             Sent("empty"), Sent("simple")}));
}

// The names are given as z before a, so any sorting by name would show up as a changed order.
TEST_F(AnalyticsLoggerTest, PairsKeepTheirOrderAndANameGivenTwiceSendsNothing) {
    AnalyticsLogger::LogEventPairs("pairs", {{"z", 1}, {"a", std::string("x")}});
    EXPECT_EQ(
        Analytics::Recent(),
        (std::vector<Analytics::Event>{Sent("pairs", {{"z", std::int64_t{1}}, {"a", std::string("x")}})}));
    // Emptied so that the check after the throw sees only what the failing call sent.
    Analytics::ClearRecent();

    // The repeated name comes last, after two good pairs, so the list stays empty only if nothing
    // is sent before the whole set of names has been checked.
    EXPECT_THROW(AnalyticsLogger::LogEventPairs("twice", {{"a", 1}, {"b", true}, {"a", 2}}),
                 std::invalid_argument);
    EXPECT_TRUE(Analytics::Recent().empty());
}

TEST_F(AnalyticsLoggerTest, EachNotificationEventCarriesItsParametersInOrder) {
    struct Case {
        // The call is stored rather than made while the table is built, so that it runs after the
        // list has been cleared for its case.
        std::function<void()> log;
        Analytics::Event expected;
    };
    const std::string T = "True", F = "False";
    // Event and parameter names are compared letter for letter, so changing a spelling in the code
    // needs the same change here. The id of -1 shows that a negative number is passed on
    // unchanged.
    const Case cases[] = {
        {[] { NotificationAnalytics::LogAsked(true); }, Sent("NOTIFS_ASKED_v5", {{"allowed", T}})},
        {[] { NotificationAnalytics::LogAsked(false); }, Sent("NOTIFS_ASKED_v5", {{"allowed", F}})},
        {[] { NotificationAnalytics::LogAllowed("no_need_to_ask", false); },
         Sent("NOTIFS_ALLOWED_v5", {{"source", std::string("no_need_to_ask")}, {"success", F}})},
        {[] { NotificationAnalytics::LogSubscribedToExtra(true); },
         Sent("NOTIFS_SUBSCRIBE_TO_EXTRA_v2", {{"success", T}})},
        {[] { NotificationAnalytics::LogSubscribedToVersion(5, 4, true); },
         Sent("NOTIFS_SUBSCRIBE_TO_VERSION_v2",
              {{"next_topic", std::int64_t{5}}, {"last_topic", std::int64_t{4}}, {"success", T}})},
        {[] { NotificationAnalytics::LogReceived(2, 31); },
         Sent("NOTFIS_NOTIF_RECEIVED", {{"type", std::int64_t{2}}, {"notification_id", std::int64_t{31}}})},
        {[] { NotificationAnalytics::LogPopupShown("video", 31, true); },
         Sent("NOTIFS_POPUP_SHOWN",
              {{"type", std::string("video")}, {"notification_id", std::int64_t{31}}, {"push_notif", T}})},
        {[] { NotificationAnalytics::LogPopupAction("play", -1, false); },
         Sent("NOTIFS_POPUP_ACTION",
              {{"action", std::string("play")}, {"notification_id", std::int64_t{-1}}, {"push_notif", F}})},
        {[] {
             // This overload takes a free name and table, and its boolean still goes through the
             // same conversion to a string.
             NotificationAnalytics::LogEvent("Open_Development_Menu", {{"from_notif", false}});
         },
         Sent("Open_Development_Menu", {{"from_notif", F}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.name);
        Analytics::ClearRecent();
        c.log();
        // Comparing with a list of one also fails when a call logs its event twice.
        EXPECT_EQ(Analytics::Recent(), std::vector<Analytics::Event>{c.expected});
    }
}

}  // namespace
}  // namespace Tavo
