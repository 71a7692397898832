/*
 * Checks the in-memory list of recent analytics events: their order, their parameters, the channel
 * they went through, and the limit on how many are kept. The list is shared static state, so the
 * test clears it at both ends.
 */
#include "engine/device/Analytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(AnalyticsTest, KeepsTheMostRecentEventsOldestFirstWithTheirChannel) {
    // Events logged earlier in the same process would otherwise upset the count of three.
    Analytics::ClearRecent();
    Analytics::LogEvent("with", {{"text", std::string("a")}, {"number", 0.5}, {"count", std::int64_t{7}}});
    Analytics::LogEvent("without");
    Analytics::SendCustomEvent("Unlock_Probe");
    const std::vector<Analytics::Event> first = Analytics::Recent();
    // Stops here on a wrong size, because the elements are indexed next.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0],
              (Analytics::Event{Analytics::Channel::Platform,
                                "with",
                                {{"text", std::string("a")}, {"number", 0.5}, {"count", std::int64_t{7}}}}));
    EXPECT_EQ(first[1], (Analytics::Event{Analytics::Channel::Platform, "without", {}}));
    EXPECT_EQ(first[2], (Analytics::Event{Analytics::Channel::EngineCustom, "Unlock_Probe", {}}));

    // Past the bound the oldest go first.
    for (std::size_t i = 0; i < Analytics::kept + 2; ++i) Analytics::LogEvent("e" + std::to_string(i));
    const std::vector<Analytics::Event> kept = Analytics::Recent();
    ASSERT_EQ(kept.size(), Analytics::kept);
    // The loop logged e0 to e(kept + 1), two more than fit, so e0 and e1 are gone along with the
    // three events from before.
    EXPECT_EQ(kept.front().name, "e2");
    EXPECT_EQ(kept.back().name, "e" + std::to_string(Analytics::kept + 1));
    Analytics::ClearRecent();
    EXPECT_TRUE(Analytics::Recent().empty());
}

}  // namespace
}  // namespace engine
