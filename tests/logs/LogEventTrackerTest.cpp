#include "src/logs/LogEventTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

std::vector<std::string> Texts(const LogEventTracker& tracker) {
    std::vector<std::string> texts;
    for (const LogEventTracker::Entry& entry : tracker.entries) texts.push_back(entry.text);
    return texts;
}

LogEventTracker Tracker(double startTime, const std::string& text) {
    LogEventTracker tracker({}, startTime);
    tracker.AddLog({LogType::Height, 1000, std::nullopt}, 10.0, text);
    return tracker;
}

TEST(LogEventTrackerTest, AddLogAppendsTheEntryAsGiven) {
    LogEventTracker tracker({{"first", 1.0, {}}}, 3.0);
    tracker.AddLog({LogType::Reentry, 812, "Earth"}, 0.5, "hot");
    ASSERT_EQ(tracker.entries.size(), 2u);
    EXPECT_EQ(tracker.startTime, 3.0);
    EXPECT_EQ(tracker.entries[1].text, "hot");
    EXPECT_EQ(tracker.entries[1].reward, 0.5);
    EXPECT_EQ(tracker.entries[1].id, (LogId{LogType::Reentry, 812, "Earth"}));
}

TEST(LogEventTrackerTest, MergeKeepsTheOlderHistoryFirst) {
    struct Case {
        double startA, startB;
        std::vector<std::string> texts;
        double startTime;
    };
    const Case cases[] = {
        {1.0, 2.0, {"a", "b"}, 1.0},
        {5.0, 2.0, {"b", "a"}, 2.0},
        {4.0, 4.0, {"a", "b"}, 4.0},  // a tie keeps the first
    };
    for (const Case& c : cases) {
        const LogEventTracker merged = LogEventTracker::Merge(Tracker(c.startA, "a"), Tracker(c.startB, "b"));
        EXPECT_EQ(Texts(merged), c.texts) << c.startA << " " << c.startB;
        EXPECT_EQ(merged.startTime, c.startTime);
    }
}

TEST(LogEventTrackerTest, CloneAtKeepsTheStateWithoutTheEntries) {
    LogEventTracker tracker = Tracker(1.0, "a");
    tracker.landed = false;
    const LogEventTracker clone = tracker.CloneAt(7.5);
    EXPECT_TRUE(clone.entries.empty());
    EXPECT_EQ(clone.startTime, 7.5);
    EXPECT_FALSE(clone.landed);
    EXPECT_EQ(tracker.entries.size(), 1u) << "the original keeps its entries";
    EXPECT_TRUE(LogEventTracker().landed) << "a history starts on the ground";
}

}  // namespace
}  // namespace Tavo
