// Mission-log trackers: their state, how a branch's records replay into entries, and merging and
// splitting histories.
#include "src/logs/LogEventTracker.h"
#include "tests/logs/LogWorld.h"

#include "src/world_base/Planet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

// Reduces a tracker to its texts in order, so a whole history can be compared in one check.
std::vector<std::string> Texts(const LogEventTracker& tracker) {
    std::vector<std::string> texts;
    for (const LogEventTracker::Entry& entry : tracker.entries) texts.push_back(entry.text);
    return texts;
}

// A history with a single entry whose text tells it apart from others, so the order after a merge
// can be read from the texts.
LogEventTracker Tracker(double startTime, const std::string& text) {
    LogEventTracker tracker({}, startTime);
    tracker.AddLog({LogType::Height, 1000, std::nullopt}, 10.0, text);
    return tracker;
}

// The new entry goes behind the existing ones with its id, reward and text unchanged, and the
// start time of the history stays as it was.
TEST(LogEventTrackerTest, AddLogAppendsTheEntryAsGiven) {
    LogEventTracker tracker({{"first", 1.0, {}}}, 3.0);
    tracker.AddLog({LogType::Reentry, 812, "Earth"}, 0.5, "hot");
    ASSERT_EQ(tracker.entries.size(), 2u);
    EXPECT_EQ(tracker.startTime, 3.0);
    EXPECT_EQ(tracker.entries[1].text, "hot");
    EXPECT_EQ(tracker.entries[1].reward, 0.5);
    EXPECT_EQ(tracker.entries[1].id, (LogId{LogType::Reentry, 812, "Earth"}));
}

// Age is judged by startTime, not by the order of the arguments: with starts of 5 and 2 the second
// history comes first and the result starts at 2.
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

// A new tracker takes its first state from the loaded world: landed on the home planet,
// suborbital, with the air chosen by whether that planet has any.
TEST(LogEventTrackerTest, AHistoryStartsAtRestOnTheLaunchPad) {
    {
        // The inner block limits the world's lifetime, so the tracker made after it finds no
        // system to start from.
        testing::LogWorld world;
        const LogEventTracker tracker;
        EXPECT_TRUE(tracker.landed);
        EXPECT_EQ(tracker.planet.Get(), &world.earth());
        EXPECT_EQ(tracker.orbit, State_Orbit::Sub);
        EXPECT_EQ(tracker.previousOrbit, State_Orbit::Sub);
        EXPECT_EQ(tracker.atmosphere, State_Atmosphere::Lower) << "the pad stands in the lower air";

        world.earth().data.hasAtmospherePhysics = false;
        EXPECT_EQ(LogEventTracker().atmosphere, State_Atmosphere::Outside) << "no air at all";
    }
    const LogEventTracker nowhere;
    EXPECT_FALSE(nowhere.planet) << "no system loaded";
    EXPECT_EQ(nowhere.atmosphere, State_Atmosphere::Outside);
}

// Every state field is first given a value other than its default. Otherwise a clone that merely
// started afresh would pass the checks as well.
TEST(LogEventTrackerTest, CloneAtKeepsTheStateWithoutTheEntries) {
    testing::LogWorld world;
    LogEventTracker tracker = Tracker(1.0, "a");
    tracker.landed = false;
    tracker.planet = &world.moon();
    tracker.orbit = State_Orbit::High;
    tracker.previousOrbit = State_Orbit::Trans;
    tracker.atmosphere = State_Atmosphere::Upper;
    const LogEventTracker clone = tracker.CloneAt(7.5);
    EXPECT_TRUE(clone.entries.empty());
    EXPECT_EQ(clone.startTime, 7.5);
    EXPECT_FALSE(clone.landed);
    EXPECT_EQ(clone.planet.Get(), &world.moon());
    EXPECT_EQ(clone.orbit, State_Orbit::High);
    EXPECT_EQ(clone.previousOrbit, State_Orbit::Trans);
    EXPECT_EQ(clone.atmosphere, State_Atmosphere::Upper);
    EXPECT_EQ(tracker.entries.size(), 1u) << "the original keeps its entries";
}

// Only one side's state survives a merge; the two are not mixed. Both start at 3.0 here, so the
// first argument decides, and swapping the arguments swaps the result.
TEST(LogEventTrackerTest, MergeKeepsTheStateOfTheOlderHistory) {
    testing::LogWorld world;
    // Both are made while the world exists, so a, whose planet is never set, stands on Earth.
    LogEventTracker a({}, 3.0), b({}, 3.0);
    a.orbit = State_Orbit::Low;
    b.orbit = State_Orbit::High;
    b.planet = &world.moon();
    const LogEventTracker merged = LogEventTracker::Merge(a, b);
    EXPECT_EQ(merged.orbit, State_Orbit::Low) << "a tie keeps the first";
    EXPECT_EQ(merged.planet.Get(), &world.earth());
    EXPECT_EQ(LogEventTracker::Merge(b, a).orbit, State_Orbit::High);
}

// The id's number tells the places apart: 0 for a docking on the surface and 1 for one in low
// orbit, which pays 10. Without a planet there is nothing to name, so the third call adds no
// entry.
TEST(LogEventTrackerTest, ADockingLogsWhereTheVehicleIs) {
    testing::LogWorld world;
    LogEventTracker tracker;
    tracker.LogDock();
    tracker.landed = false;
    tracker.orbit = State_Orbit::Low;
    tracker.LogDock();
    tracker.planet = nullptr;
    tracker.LogDock();
    ASSERT_EQ(tracker.entries.size(), 2u) << "nowhere logs nothing";
    EXPECT_EQ(tracker.entries[0].id, (LogId{LogType::Dock, 0, "Earth"}));
    EXPECT_EQ(tracker.entries[0].reward, 0.0) << "the home surface pays nothing";
    EXPECT_EQ(tracker.entries[1].id, (LogId{LogType::Dock, 1, "Earth"}));
    EXPECT_EQ(tracker.entries[1].reward, 10.0);
}

// --- replaying a branch --------------------------------------------------------------------------------

// The milestones a replay reached.
struct Flags {
    // The defaulted comparison lets a test check all three at once. Braced values are in the order
    // space, orbit, moon.
    bool space = false, orbit = false, moon = false;
    friend bool operator==(const Flags&, const Flags&) = default;
};

// Feeds hand-written records through the same restore call a branch uses. A record is a list of
// strings: the kind, the time, then the values that kind needs.
class ReplayTest : public ::testing::Test {
protected:
    // A tracker reads its first planet and air from this world, so the world has to exist before a
    // test makes one.
    testing::LogWorld world;

    // The records replayed as branch 3 into `tracker`.
    Flags Replay(LogEventTracker& tracker, std::vector<std::vector<std::string>> records, Flags flags = {}) {
        // Overwrites the records of the earlier call, but the tracker is the caller's: passing the
        // same one again continues from the state it had reached.
        world.branches->branches[3].logEvents = std::move(records);
        // The three flags are passed by reference, so the copy returned below holds the caller's
        // values plus what the replay reached.
        tracker.RestoreFromBranch(3, flags.space, flags.orbit, flags.moon);
        return flags;
    }
    // Ids show the kind, number and place of each entry without depending on the wording of its
    // text.
    static std::vector<LogId> Ids(const LogEventTracker& tracker) {
        std::vector<LogId> ids;
        for (const LogEventTracker::Entry& entry : tracker.entries) ids.push_back(entry.id);
        return ids;
    }
};

// Thirteen records give ten entries. The lift-off, the upper air and the transfer orbit only
// change the state, yet the later records depend on them. The Planet record also sets the orbit
// back to suborbital, so the low orbit that follows counts as a new one at the Moon and pays 20.
TEST_F(ReplayTest, AFlightToTheMoonAndBack) {
    LogEventTracker tracker;
    const Flags flags = Replay(tracker, {
                                            {"Landed", "1.0", "False", "90"},
                                            {"Height", "5.0", "1000"},
                                            {"Atmosphere", "20.0", "Upper"},
                                            {"Orbit", "40.0", "Low"},
                                            {"Atmosphere", "60.0", "Outside"},
                                            {"Orbit", "100.0", "Trans"},
                                            {"Planet", "500.0", "Moon", "10", "1", "2"},
                                            {"Orbit", "510.0", "Low"},
                                            {"Landed", "600.0", "True", "25"},
                                            {"LeftCapsule", "610.0", "Ada"},
                                            {"Flag", "620.0", "25.5"},
                                            {"CollectRock", "630.0", "26"},
                                            {"Crash", "700.0", "3", "702.5"},
                                        });
    // Leaving the air gives the first flag, the low Earth orbit the second and the landing on the
    // Moon the third.
    EXPECT_EQ(flags, (Flags{true, true, true}));
    EXPECT_EQ(Ids(tracker), (std::vector<LogId>{
                                {LogType::Height, 1000, std::nullopt},
                                {LogType::Orbit, 0, "Earth"},
                                {LogType::Atmosphere, 3, "Earth"},
                                {LogType::Changed_SOI, 0, "Moon"},
                                {LogType::Orbit, 0, "Moon"},
                                {LogType::Landed, 0, "Moon"},
                                {LogType::LeftCapsule, 0, "Moon"},
                                {LogType::Flag, 0, "Moon"},
                                {LogType::CollectedRock, 0, "Moon"},
                                {LogType::Crash, 0, "Moon"},
                            }))
        << "the lift-off, the upper air at home and the transfer log nothing; one entry for three crashes";
    EXPECT_EQ(tracker.entries[1].reward, 60.0) << "a low orbit of home";
    EXPECT_EQ(tracker.entries[4].reward, 20.0) << "the planet change started the Moon suborbital";
    EXPECT_EQ(tracker.entries[5].text, "Landed on the surface of the Moon") << "no landmarks there";
    EXPECT_EQ(tracker.planet.Get(), &world.moon());
    EXPECT_TRUE(tracker.landed);
    EXPECT_EQ(tracker.orbit, State_Orbit::Low);
    EXPECT_EQ(tracker.previousOrbit, State_Orbit::Sub);
    EXPECT_EQ(tracker.atmosphere, State_Atmosphere::Outside);
}

// The same kind of record can give another text, or none, depending on what came before it. A low
// orbit of the Moon reads as a capture after an escape orbit, and leaving the capsule becomes a
// space walk once the vehicle has taken off.
TEST_F(ReplayTest, TheStateOfEachRecordFeedsTheNext) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> records;
        std::vector<std::string> texts;
        Flags flags;
    };
    // The flags belong to particular places: a low orbit sets the orbit flag at Earth but not at
    // the Moon, and a landing on Earth does not set the moon flag.
    const Case cases[] = {
        {"an empty branch", {}, {}, {}},
        {"entering home's air logs nothing",
         {{"Atmosphere", "1.0", "Upper"},
          {"Atmosphere", "2.0", "Outside"},
          {"Atmosphere", "3.0", "Upper"},
          {"Atmosphere", "4.0", "Lower"}},
         {"Passed the Karman line, leaving the atmosphere and reaching space"},
         {true, false, false}},
        {"a capture after an escape",
         {{"Planet", "1.0", "Moon"},
          {"Orbit", "2.0", "Esc"},
          {"Orbit", "3.0", "Trans"},
          {"Orbit", "4.0", "Low"}},
         {"Entered the sphere of influence of the Moon", "Captured into low Moon orbit"},
         {}},
        {"out of the Moon's sphere into Earth's",
         {{"Planet", "1.0", "Moon"}, {"Planet", "2.0", "Earth"}, {"Orbit", "3.0", "Low"}},
         {"Entered the sphere of influence of the Moon", "Escaped the sphere of influence of the Moon",
          "Reached low Earth orbit"},
         {false, true, false}},
        {"a landing at home is no Moon landing",
         {{"Landed", "1.0", "False"}, {"Landed", "2.0", "True"}},
         {"Landed on the surface of the Earth"},
         {}},
        {"a walk after taking off",
         {{"Landed", "1.0", "False"}, {"LeftCapsule", "2.0", "Ada"}},
         {"Performed a space walk in a suborbital trajectory of the Earth"},
         {}},
    };
    for (const Case& c : cases) {
        // A new tracker for each case, as the state left by one list of records would change what
        // the next one logs.
        LogEventTracker tracker;
        const Flags flags = Replay(tracker, c.records);
        std::vector<std::string> texts;
        for (const LogEventTracker::Entry& entry : tracker.entries) texts.push_back(entry.text);
        EXPECT_EQ(texts, c.texts) << c.what;
        EXPECT_EQ(flags, c.flags) << c.what;
    }
}

// A replay may turn a flag on but does not turn one off. The lift-off earns nothing, and all three
// stay true; the low orbit adds the one that was missing and keeps the other two.
TEST_F(ReplayTest, FlagsAreOnlyEverSet) {
    LogEventTracker tracker;
    EXPECT_EQ(Replay(tracker, {{"Landed", "1.0", "False"}}, Flags{true, true, true}),
              (Flags{true, true, true}));
    EXPECT_EQ(Replay(tracker, {{"Orbit", "1.0", "Low"}}, Flags{true, false, true}),
              (Flags{true, true, true}));
    bool space = false, orbit = false, moon = false;
    // Called directly, since Replay would fill branch 3 first. The flags start out false, so a
    // stray write would show.
    tracker.RestoreFromBranch(99, space, orbit, moon);
    EXPECT_FALSE(space || orbit || moon) << "a branch the world lacks replays nothing";
}

// A record is either read in full or leaves no trace: no entry, no flag and no change of state.
// Names must match exactly, including their case, so "height" and "low" fail. Numbers must be
// finite, fit the type and fill the whole string, which rules out "1e40", "nan", "1,000", " 1000"
// and "1000m".
TEST_F(ReplayTest, RecordsThatDoNotReadAreSkippedAndChangeNothing) {
    const std::vector<std::vector<std::string>> hostile = {
        {},
        {"Nope", "1.0", "1000"},
        {"height", "1.0", "1000"},
        {"Height"},
        {"Height", "1.0"},
        {"Height", "1.0", "1e40"},
        {"Height", "1.0", "nan"},
        {"Height", "1.0", "-inf"},
        {"Height", "1.0", "1,000"},
        {"Height", "1.0", " 1000"},
        {"Height", "1.0", "1000m"},
        {"Height", "1.0", ""},
        {"Orbit", "1.0", "Sideways"},
        {"Orbit", "1.0", "low"},
        {"Orbit", "1.0"},
        {"Atmosphere", "1.0", "Space"},
        {"Landed", "1.0", "true"},
        {"Landed", "1.0"},
        {"Reentry", "1.0", "1e300"},
        {"Reentry", "1.0", "hot"},
        {"Planet", "1.0", "Pluto", "0", "0", "0"},
        {"Planet", "1.0", ""},
        {"Planet", "1.0"},
        {"Flag", "1.0"},
        {"Flag", "1.0", "east"},
        {"Flag", "1.0", "nan"},
        {"CollectRock", "1.0", "inf"},
        {"CollectRock", "1.0", "1.5.5"},
    };
    for (const std::vector<std::string>& record : hostile) {
        // Each record is replayed alone into a new tracker, so the checks below can compare with
        // the state every tracker starts from.
        LogEventTracker tracker;
        const Flags flags = Replay(tracker, {record});
        EXPECT_TRUE(tracker.entries.empty()) << ::testing::PrintToString(record);
        EXPECT_EQ(flags, Flags{});
        EXPECT_TRUE(tracker.landed);
        EXPECT_EQ(tracker.planet.Get(), &world.earth()) << "a body the system lacks leaves the planet";
        EXPECT_EQ(tracker.orbit, State_Orbit::Sub);
        EXPECT_EQ(tracker.atmosphere, State_Atmosphere::Lower);
    }

    // Items the replay does not read may be anything; a landing's angle may be missing or unreadable.
    LogEventTracker tracker;
    // The landmark spans the angle 90, so a landing there could name it. The landing that counts
    // has "north" as its angle, which cannot be read, so its text falls back to the plain surface
    // of the Earth.
    testing::AddLandmark(world.earth(), "Pad", 80.0f, 100.0f);
    // The unreadable times, the crash count and the position after the planet's name do not stop
    // their records. The lift-off logs nothing, so four records give three entries.
    Replay(tracker, {{"Landed", "x", "False", "90"},
                     {"Landed", "", "True", "north"},
                     {"Crash", "1.0", "many", "soon"},
                     {"Planet", "1.0", "Moon", "a", "b"}});
    std::vector<std::string> texts;
    for (const LogEventTracker::Entry& entry : tracker.entries) texts.push_back(entry.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Landed on the surface of the Earth",
                                               "Crashed into the surface of the Earth",
                                               "Entered the sphere of influence of the Moon"}));
}

}  // namespace
}  // namespace Tavo
