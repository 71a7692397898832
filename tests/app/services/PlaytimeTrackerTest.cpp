/*
 * Tests how PlaytimeTracker counts played seconds and sessions and how it records when named
 * events happened. Frames reach a tracker either through the driver or by direct CountFrame calls
 * with a chosen game time and clock value, and the totals are read back through static functions
 * that work on files in the data folder. The local clock is replaced by the fixture's now, so gaps
 * between sessions and times since an event are exact. Modify sets up totals that would take too
 * long to reach by frames.
 */
#include "src/app/services/PlaytimeTracker.h"

#include "src/foundation/io/FileLocations.h"
#include "src/foundation/util/LocalClock.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>

namespace Tavo {
namespace {

using Data = PlaytimeTracker::Data;

// 2026-06-01 12:00 local, in clock ticks.
constexpr std::int64_t kStartTicks = 639159120000000000;
// The clock counts in ticks while the records hold whole seconds; this converts between them.
constexpr std::int64_t kSecond = LocalClock::kTicksPerSecond;

// A fresh data folder and a local clock the test moves by hand.
class PlaytimeTrackerTest : public ::testing::Test {
protected:
    // The clock is a static function that now captures this fixture, so the destructor has to put
    // the real one back before now goes away.
    PlaytimeTrackerTest() {
        PlaytimeTracker::localClock = [this] { return now; };
    }
    ~PlaytimeTrackerTest() override { PlaytimeTracker::localClock = &LocalClock::NowTicks; }

    // Each call adds a new tracker, which has seen no frame yet and so counts a session at its
    // first one.
    PlaytimeTracker* Tracker() {
        return engine::SceneObject::Create("Tracker")->AddComponent<PlaytimeTracker>();
    }
    static FilePath Record(std::string_view name) { return FileLocations::GetMarkerFile(name); }
    void Advance(std::int64_t seconds) { now += seconds * kSecond; }

    engine::testing::ScopedDataFolder data;
    testing::LogCounter log;
    engine::HeadlessDriver driver;
    std::int64_t now = kStartTicks;
};

// A tick adds 10 seconds once its time has passed, so 35 seconds give ticks for 10, 20 and 30, and
// the last 5 seconds are not in the total.
TEST_F(PlaytimeTrackerTest, ThirtyFiveSecondsOfFramesCountThreeTicksAndOneSession) {
    Tracker();
    driver.StepFrames(35 * 60);
    EXPECT_EQ(PlaytimeTracker::GetPlaytime(), (Data{30, 0, 1}));
    // Written indented, under the record's own names.
    EXPECT_EQ(Record("TimeTracker/Playtime").ReadText(),
              "{\n  \"gameTimeSeconds\": 30,\n  \"realTimeSeconds\": 0,\n  \"sessionCount\": 1\n}");
    EXPECT_EQ(log.lines(), 0) << log.last();
}

TEST_F(PlaytimeTrackerTest, BetweenTicksAFrameTouchesNoFile) {
    PlaytimeTracker* tracker = Tracker();
    // The first frame writes the record for its new session, so it has to run before the file is
    // swapped for a folder.
    tracker->CountFrame(0.5, now);  // the first frame's session
    // A folder where the record should be: any read or write of it would be logged.
    const std::filesystem::path record = Record("TimeTracker/Playtime").ToString();
    std::filesystem::remove(record);
    std::filesystem::create_directories(record);
    // The loop includes 10.0 itself: the tick is due only when the time is past 10, so even that
    // frame must leave the record alone.
    for (double t = 1; t <= 10.0; t += 0.5) tracker->CountFrame(t, now);
    EXPECT_EQ(log.lines(), 0) << log.last();
    tracker->CountFrame(10.5, now);
    EXPECT_GT(log.lines(), 0) << "the tick reads and writes the record";
}

// The cases build on each other, and each gap is measured from the frame before. A clock set back
// starts no session but becomes the new reference, which is why 6 minutes after it count as a gap
// although the clock is still behind its earlier value.
TEST_F(PlaytimeTrackerTest, ALongGapInTheLocalClockStartsASession) {
    struct Case {
        const char* name;
        std::int64_t gapSeconds;
        int sessions;  // in the running total after the frame
    };
    const Case cases[] = {
        {"first frame", 0, 1},
        {"4 minutes", 4 * 60, 1},
        {"6 minutes", 6 * 60, 2},
        {"exactly 5 minutes is not more", 5 * 60, 2},
        {"clock set back 1 h", -3600, 2},
        {"4 minutes after the set-back clock", 4 * 60, 2},
        {"6 minutes after the set-back clock", 6 * 60, 3},
    };
    PlaytimeTracker* tracker = Tracker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Advance(c.gapSeconds);
        // Game time stays at 0 so that no tick falls due and only the session count can change.
        tracker->CountFrame(0.0, now);
        EXPECT_EQ(PlaytimeTracker::GetPlaytime().sessionCount, c.sessions);
    }
    EXPECT_EQ(PlaytimeTracker::GetPlaytime().gameTimeSeconds, 0);
}

TEST_F(PlaytimeTrackerTest, AfterALongFrameTheTicksCatchUpOnePerFrame) {
    PlaytimeTracker* tracker = Tracker();
    tracker->CountFrame(0.0, now);
    // At 40 seconds three ticks are due, and each frame handles one: 10, 20, 30. The fourth frame
    // adds nothing because 40 is not past 40; 40.1 below is.
    for (const int expected : {10, 20, 30, 30}) {
        tracker->CountFrame(40.0, now);  // 40 s is not past the fourth tick's time
        EXPECT_EQ(PlaytimeTracker::GetPlaytime().gameTimeSeconds, expected);
    }
    tracker->CountFrame(40.1, now);
    EXPECT_EQ(PlaytimeTracker::GetPlaytime(), (Data{40, 0, 1}));
}

TEST_F(PlaytimeTrackerTest, TheCountsStopAtTheLargestValueInsteadOfWrapping) {
    // Five below the limit, so that the tick's 10 seconds would pass it, and a session count
    // already at the limit.
    PlaytimeTracker::Modify([](Data& d) {
        d.gameTimeSeconds = INT_MAX - 5;
        d.sessionCount = INT_MAX;
    });
    PlaytimeTracker* tracker = Tracker();
    // One frame covers both sums, since it is the tracker's first frame, which adds a session, and
    // also past the first tick.
    tracker->CountFrame(10.5, now);
    EXPECT_EQ(PlaytimeTracker::GetPlaytime(), (Data{INT_MAX, 0, INT_MAX}));
}

TEST_F(PlaytimeTrackerTest, AGarbageTotalCountsAsZerosAndIsReplacedAtTheNextTick) {
    const FilePath file = Record("TimeTracker/Playtime");
    for (const char* garbage : {"{\"gameTimeSeconds\": ", "[1, 2]", "\"text\"", ""}) {
        SCOPED_TRACE(garbage);
        file.WriteText(garbage);
        EXPECT_EQ(PlaytimeTracker::GetPlaytime(), Data{});
        // A new tracker per case makes the session count 1 each time. The driver is never stepped
        // here, so the trackers of earlier cases do not add to the total.
        PlaytimeTracker* tracker = Tracker();
        tracker->CountFrame(10.5, now);  // a tick, and the tracker's first frame
        EXPECT_EQ(PlaytimeTracker::GetPlaytime(), (Data{10, 0, 1}));
    }
}

TEST_F(PlaytimeTrackerTest, WriteKeepsTheFirstOccurrenceAndFollowsTheLatest) {
    PlaytimeTracker::Modify([](Data& d) { d = {100, 0, 3}; });
    PlaytimeTracker::Write("x", true);
    const std::string first = Record("TimeTracker/First_x").ReadText();
    // In an event record realTimeSeconds holds the clock in whole seconds, whereas the running
    // total keeps 0 there.
    EXPECT_EQ(first, "{\n  \"gameTimeSeconds\": 100,\n  \"realTimeSeconds\": " +
                         std::to_string(kStartTicks / kSecond) + ",\n  \"sessionCount\": 3\n}");
    EXPECT_FALSE(Record("TimeTracker/Last_x").FileExists()) << "only the first";

    // Total and clock both move on before the second call, so a rewritten first record would have
    // a different text.
    PlaytimeTracker::Modify([](Data& d) { d.gameTimeSeconds += 50; });
    Advance(60);
    PlaytimeTracker::Write("x", true);
    EXPECT_EQ(Record("TimeTracker/First_x").ReadText(), first) << "only-first again changes nothing";
    EXPECT_FALSE(Record("TimeTracker/Last_x").FileExists());

    // Without the flag: the latest follows each call, the first stays.
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        PlaytimeTracker::Modify([](Data& d) { d.gameTimeSeconds += 10; });
        Advance(7);
        PlaytimeTracker::Write("x", false);
        EXPECT_EQ(Record("TimeTracker/First_x").ReadText(), first);
        EXPECT_EQ(PlaytimeTracker::GetTimeSince_Last("x"), Data{}) << "the latest is now";
    }
    // The total went from 100 to 170 through one step of 50 and two of 10, and the clock moved 60
    // and twice 7 seconds. The session count stayed at 3, which leaves 0.
    EXPECT_EQ(PlaytimeTracker::GetTimeSince_First("x"), (Data{70, 60 + 14, 0}));

    // An event first written without the flag gets both records at once.
    PlaytimeTracker::Write("y", false);
    EXPECT_EQ(Record("TimeTracker/First_y").ReadText(), Record("TimeTracker/Last_y").ReadText());
}

TEST_F(PlaytimeTrackerTest, TimeSinceAnEventIsTheTotalAndTheClockMinusItsRecord) {
    // An event without a record gives zeros for the time since it, so GetHasHappen is what tells
    // it from one that happened just now.
    EXPECT_FALSE(PlaytimeTracker::GetHasHappen("never"));
    EXPECT_EQ(PlaytimeTracker::GetTimeSince_First("never"), Data{});
    EXPECT_EQ(PlaytimeTracker::GetTimeSince_Last("never"), Data{});

    PlaytimeTracker::Modify([](Data& d) { d = {20, 0, 2}; });
    PlaytimeTracker::Write("launch", false);
    EXPECT_TRUE(PlaytimeTracker::GetHasHappen("launch"));
    PlaytimeTracker::Modify([](Data& d) { d = {90, 0, 5}; });
    Advance(3 * 3600 + 1);
    // Total minus record: 90 - 20 = 70 seconds played and 5 - 2 = 3 sessions, with the clock 10801
    // seconds further on.
    EXPECT_EQ(PlaytimeTracker::GetTimeSince_Last("launch"), (Data{70, 3 * 3600 + 1, 3}));
    EXPECT_EQ(PlaytimeTracker::GetTimeSince_First("launch"), (Data{70, 3 * 3600 + 1, 3}));

    // A damaged event record counts as zeros: the whole total and clock.
    Record("TimeTracker/Last_launch").WriteText("not json");
    // Unlike a missing record, a damaged one is subtracted as zeros, so the result is the full
    // total and the clock's own seconds.
    EXPECT_EQ(PlaytimeTracker::GetTimeSince_Last("launch"), (Data{90, now / kSecond, 5}));

    // Extreme stored clocks saturate instead of overflowing.
    Record("TimeTracker/Last_launch")
        .WriteText("{\"gameTimeSeconds\": 0, \"realTimeSeconds\": -9223372036854775808, \"sessionCount\": 0}");
    // Subtracting the smallest 64-bit value from a positive clock exceeds the range, so the
    // difference has to stop at INT64_MAX.
    EXPECT_EQ(PlaytimeTracker::GetTimeSince_Last("launch").realTimeSeconds, INT64_MAX);
}

}  // namespace
}  // namespace Tavo
