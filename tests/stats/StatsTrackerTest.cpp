/*
 * Drives the flight statistics tracker through hand-made samples and checks which history records
 * come out. A test usually sets the tracker's state, passes a location to one of its checks, then
 * reads both the changed state and the records of the recorder's current branch. The checks
 * compare a sample with what earlier samples left behind, so calls within a test build on each
 * other and their order matters. Other tests cover the stateless parts: classifying orbits and air
 * layers, and writing and reading the record texts.
 */
#include "src/stats/StatsTracker.h"

#include "tests/stats/StatsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using Records = std::vector<std::vector<std::string>>;

class StatsTrackerTest : public ::testing::Test {
protected:
    // Events() looks up the recorder's branch with at(), so the recorder has to be loaded before a
    // test touches its records.
    void SetUp() override { world.recorder->Load(-1); }
    StatsTracker& Tracker() { return world.recorder->tracker; }

    // The framework builds a new fixture for each test, so the tracker's state and the records
    // never carry over from one test to the next.
    testing::StatsWorld world;
};

// The two directions use different limits, which leaves a band where the state holds: at 400 m, 1
// m/s keeps a landed vehicle landed, while 2 m/s releases it.
TEST_F(StatsTrackerTest, LandedNeedsAlmostNoSpeedAndTakingOffNeedsBothSpeedAndHeight) {
    struct Case {
        const char* name;
        bool landed;
        double height;  // m above the surface (no terrain: above the terrain too)
        double speed;   // m/s
        bool expected;
    };
    const Case cases[] = {
        {"0.0005 m/s on the pad", false, 0.0, 0.0005, true},
        {"0.001 m/s is already moving", false, 0.0, 0.001, false},
        {"2 m/s below 300 m stays landed", true, 200.0, 2.0, true},
        {"slow above 300 m stays landed", true, 400.0, 1.0, true},
        {"2 m/s above 300 m takes off", true, 400.0, 2.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with no records and its own landed state, so the rows are independent
        // and the size check below counts only this row's record.
        world.Events().clear();
        Tracker().landed = c.landed;
        Tracker().CheckLanded(world.At(c.height, {c.speed, 0}));
        EXPECT_EQ(Tracker().landed, c.expected);
        // A record is written only when the state flips; a sample that confirms the state adds
        // nothing.
        if (c.expected == c.landed) {
            EXPECT_TRUE(world.Events().empty());
        } else {
            ASSERT_EQ(world.Events().size(), 1u);
            EXPECT_EQ(world.Events()[0][0], "Landed");
            EXPECT_EQ(world.Events()[0][2], c.expected ? "True" : "False");
            // Item 3 is the angle of the position in degrees: At() places the vehicle at {0,
            // radius + height}, on the y axis, hence 90.
            EXPECT_EQ(world.Events()[0][3], "90") << "straight above the centre";
        }
    }
}

TEST_F(StatsTrackerTest, MilestonesPassedInOneSampleAreRecordedInOrderAndOnlyAtHome) {
    world.Events().clear();
    // A milestone counts when it lies between the last height and the new one: from 900 to 5500
    // the sample passes 1000 and 5000, giving two records from one call.
    Tracker().lastHeight = 900.0;
    Tracker().CheckHeight(world.At(5500.0));
    EXPECT_EQ(world.Kinds(), (Records{{"Height", "1000"}, {"Height", "5000"}}));
    Tracker().CheckHeight(world.At(10000.0));
    EXPECT_EQ(world.Events().size(), 2u) << "10000 is reached only above it";
    EXPECT_EQ(Tracker().lastHeight, 10000.0);

    world.world->settings->difficulty = Difficulty::Hard();
    Tracker().CheckHeight(world.At(20000.5));
    EXPECT_EQ(world.Kinds().back(), (std::vector<std::string>{"Height", "20000"})) << "Hard's milestones";

    world.Events().clear();
    // The Moon's radius is 20000, so this position is 5000 m up. The last height still follows the
    // vehicle there, although nothing is recorded.
    Tracker().lastHeight = 0.0;
    Tracker().CheckHeight(Location(0.0, &world.Moon(), {0, 20000.0 + 5000.0}, {}));
    EXPECT_TRUE(world.Events().empty()) << "milestones count only on the space centre's planet";
    EXPECT_EQ(Tracker().lastHeight, 5000.0);
}

TEST_F(StatsTrackerTest, ALandingRecordsOrbitNoneAndTheLiftOffSuborbital) {
    world.Events().clear();
    Tracker().landed = false;
    Tracker().orbit = State_Orbit::Sub;
    // The order of the two calls fixes the order of the records compared below: each landing
    // change comes before the orbit change of the same sample.
    const auto sample = [&](const Location& at) {
        Tracker().CheckLanded(at);
        Tracker().CheckOrbit(at);
    };
    sample(world.At(0.0));
    sample(world.At(500.0, {50, 0}));
    EXPECT_EQ(
        world.Kinds(),
        (Records{{"Landed", "True", "90"}, {"Orbit", "None"}, {"Landed", "False", "90"}, {"Orbit", "Sub"}}));
    // Sub became None on landing and Sub again on lift-off, so the state before the latest change
    // is None.
    EXPECT_EQ(Tracker().previousOrbit, State_Orbit::None);
}

TEST_F(StatsTrackerTest, OrbitsAreClassifiedByApsesAgainstThePlanetsOrbitRadius) {
    // Earth's orbit radius R is its radius plus the air: 130 km. Circular speeds from the centre.
    const double mu = 9.8 * testing::StatsWorld::kRadius * testing::StatsWorld::kRadius;
    const auto circular = [mu](double r) { return std::sqrt(mu / r); };
    const double R = testing::StatsWorld::kRadius + testing::StatsWorld::kAir;
    struct Case {
        const char* name;
        double r;      // from the centre
        double speed;  // sideways
        bool landed;
        State_Orbit expected;
    };
    // At k times circular speed, sideways, the semi-major axis is r / (2 - k²). With k = 0.8 at
    // 1.1 R the other apsis falls to about 0.52 R, below R. With k = 1.15 at 1.2 R it rises to
    // about 2.34 R, past 1.5 R. With k = 1.5, k² is 2.25, more than 2, so the path is open. The
    // landed row has a circular speed to show that being landed outweighs the shape of the path.
    const Case cases[] = {
        {"landed", R, circular(R), true, State_Orbit::None},
        {"straight up and down: no orbit", R, 0.0, false, State_Orbit::None},
        {"periapsis below R", R * 1.1, circular(R * 1.1) * 0.8, false, State_Orbit::Sub},
        {"circular just above R", R * 1.2, circular(R * 1.2), false, State_Orbit::Low},
        {"apoapsis past 1.5 R", R * 1.2, circular(R * 1.2) * 1.15, false, State_Orbit::Trans},
        {"periapsis past 2.5 R", R * 3.0, circular(R * 3.0), false, State_Orbit::High},
        {"hyperbolic round a root: no sphere to leave", R * 1.2, circular(R * 1.2) * 1.5, false,
         State_Orbit::Trans},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Location at(0.0, &world.Earth(), {0, c.r}, {c.speed, 0});
        EXPECT_EQ(StatsTracker::ClassifyOrbit(at, c.landed), c.expected);
    }
    // The Moon's sphere of influence is finite: an apoapsis beyond it escapes.
    const double moonMu = 1.6 * 20000.0 * 20000.0;
    const double r = 30000.0;
    // Circular speed here is about 146 m/s; 1.5 times that is above escape speed, so the path
    // leaves any finite sphere.
    const Location leaving(0.0, &world.Moon(), {0, r}, {std::sqrt(moonMu / r) * 1.5, 0});
    EXPECT_EQ(StatsTracker::ClassifyOrbit(leaving, false), State_Orbit::Esc);
}

TEST_F(StatsTrackerTest, LayersFollowTheAirAndAnAirlessBodyIsOutside) {
    struct Case {
        const char* name;
        double height;
        bool moon;
        State_Atmosphere expected;
    };
    // Both limits belong to the layer below them: 15000 is half of the 30000 m of air and still
    // Lower, and 30000 is still Upper.
    const Case cases[] = {
        {"low", 1000.0, false, State_Atmosphere::Lower},
        {"at half the air", 15000.0, false, State_Atmosphere::Lower},
        {"above half", 15001.0, false, State_Atmosphere::Upper},
        {"at the top", 30000.0, false, State_Atmosphere::Upper},
        {"above the top", 30001.0, false, State_Atmosphere::Outside},
        {"no air", 10.0, true, State_Atmosphere::Outside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Location at =
            c.moon ? Location(0.0, &world.Moon(), {0, 20000.0 + c.height}, {}) : world.At(c.height);
        EXPECT_EQ(StatsTracker::ClassifyLayer(at), c.expected);
    }

    world.Events().clear();
    // Jumping over Upper in one sample gives a single record for the layer reached, with none for
    // the one skipped.
    Tracker().atmosphere = State_Atmosphere::Lower;
    Tracker().CheckAtmosphere(world.At(40000.0));
    EXPECT_EQ(world.Kinds(), (Records{{"Atmosphere", "Outside"}})) << "straight from Lower to Outside";
    EXPECT_EQ(Tracker().atmosphere, State_Atmosphere::Outside);
}

TEST_F(StatsTrackerTest, ReentryOpensAbove100FallingKeepsThePeakAndClosesBelow10) {
    world.Events().clear();
    const Location falling = world.At(10000.0, {0, -800});
    // The temperature is set before the check because the check reads it from the vehicle's part,
    // not from the location.
    const auto sample = [&](float temperature, const Location& at) {
        world.Heat(temperature);
        Tracker().CheckReentry(at, *world.recorder);
    };
    // 150 opens the record, 200 raises its peak, 50 neither lowers the peak nor closes it, and 5
    // closes it, so one record with 200 remains.
    sample(150.0f, falling);
    sample(200.0f, falling);
    sample(50.0f, falling);
    EXPECT_TRUE(Tracker().reentryEvent) << "between 10 and 100 it stays open";
    sample(5.0f, falling);
    EXPECT_FALSE(Tracker().reentryEvent);
    EXPECT_EQ(world.Kinds(), (Records{{"Reentry", "200"}}));

    sample(150.0f, world.At(10000.0, {0, 800}));
    EXPECT_EQ(world.Events().size(), 1u) << "climbing is no re-entry";
    sample(150.0f, falling);
    // Cooler than the 150 that opened this episode, so the stored peak stays.
    sample(120.0f, falling);
    EXPECT_EQ(world.Kinds(), (Records{{"Reentry", "200"}, {"Reentry", "150"}})) << "a new episode";
    sample(150.0f, world.At(40000.0, {0, -800}));
    EXPECT_FALSE(Tracker().reentryEvent) << "out of the air it closes";

    world.Heat(-std::numeric_limits<float>::infinity());
    // No episode is open at this point and 0 is too cool to start one, so the count stays at two.
    sample(-std::numeric_limits<float>::infinity(), falling);
    EXPECT_EQ(world.Events().size(), 2u) << "an untracked part counts as 0";
}

TEST_F(StatsTrackerTest, CrashesWithin10SecondsExtendOneSeries) {
    world.Events().clear();
    // The crash at 10 s is exactly 10 s after the first and joins it; the one at 21 s comes 11 s
    // after the latest and starts a new series.
    for (const double t : {0.0, 10.0, 21.0}) {
        world.time->worldTime = t;
        Tracker().RecordCrash();
    }
    ASSERT_EQ(world.Events().size(), 2u);
    EXPECT_EQ(world.Events()[0], (std::vector<std::string>{"Crash", "0", "2", "10"}))
        << "the count and the latest time grow, the record's own time stays";
    EXPECT_EQ(world.Events()[1], (std::vector<std::string>{"Crash", "21", "1", "21"}));
    // The open series is tracked by its position in the branch's records, here the second.
    EXPECT_EQ(Tracker().crashEvent->index, 1u);
}

TEST_F(StatsTrackerTest, TheOpenRecordsStayTheStoredOnesAsTheBranchGrows) {
    world.Events().clear();
    Tracker().RecordCrash();
    world.Heat(300.0f);
    Tracker().CheckReentry(world.At(10000.0, {0, -800}), *world.recorder);
    // Appending this many records makes the vector move its storage, so a pointer or reference to
    // an open record would dangle; a position stays valid.
    for (int i = 0; i < 1000; ++i) world.recorder->AddEvent(StatsRecorder::NewHeightEvent(i));
    world.Heat(400.0f);
    Tracker().CheckReentry(world.At(9000.0, {0, -800}), *world.recorder);
    world.time->worldTime = 5.0;
    Tracker().RecordCrash();
    // The crash at 5 s is within 10 s of the one at 0 s, so it updates record 0, and the hotter
    // sample updates record 1. The total is therefore 1000 heights plus these two.
    EXPECT_EQ(world.Events()[0][2], "2");
    EXPECT_EQ(world.Events()[1][2], "400");
    EXPECT_EQ(world.Events().size(), 1002u);
}

TEST_F(StatsTrackerTest, EventTextsAreInvariantAndTheTimeHasOneDecimalHalvesToEven) {
    struct Case {
        double time;
        const char* text;
    };
    // 12.25 and 12.75 are exact in binary, so they are true ties: 12.2 and 12.8 both end in an
    // even digit. A zero decimal is dropped, as in 7.
    for (const Case& c : {Case{12.25, "12.2"}, Case{12.75, "12.8"}, Case{7.0, "7"}, Case{0.04, "0"}}) {
        world.time->worldTime = c.time;
        EXPECT_EQ(StatsRecorder::GetTimeText(), c.text) << c.time;
    }
    world.time->worldTime = 3.0;
    EXPECT_EQ(StatsRecorder::NewPlanetEvent("Moon", -12.5, {1.5, -2}),
              (std::vector<std::string>{"Planet", "3", "Moon", "-12.5", "1.5", "-2"}));
    EXPECT_EQ(StatsRecorder::NewReentryEvent(1234.5f), (std::vector<std::string>{"Reentry", "3", "1234.5"}));
    // Only item 1 is rounded to one decimal; the latest crash time in item 3 keeps its full
    // precision.
    EXPECT_EQ(StatsRecorder::NewCrashEvent(2, 3.0000001),
              (std::vector<std::string>{"Crash", "3", "2", "3.0000001"}));
    EXPECT_EQ(StatsRecorder::NewLeftCapsuleEvent("Bo"), (std::vector<std::string>{"LeftCapsule", "3", "Bo"}));
    EXPECT_EQ(StatsRecorder::NewFlagEvent(45.0), (std::vector<std::string>{"Flag", "3", "45"}));
    EXPECT_EQ(StatsRecorder::NewRockEvent(0.5), (std::vector<std::string>{"CollectRock", "3", "0.5"}));
}

TEST_F(StatsTrackerTest, StoredNumbersAreReadOnlyWhenWholeFiniteAndInRange) {
    struct Case {
        const char* text;
        bool asInt, asFloat;
    };
    // 2147483648 is one above the largest int but fits a float, while 1e40 exceeds the range of
    // both. Trailing space, a decimal comma and hex notation all reject the whole text instead of
    // yielding the part before them.
    const Case cases[] = {
        {"3", true, true},     {"-2.5", false, true},  {"1e40", false, false}, {"2147483648", false, true},
        {"nan", false, false}, {"inf", false, false},  {"3 ", false, false},   {"", false, false},
        {"1,5", false, false}, {"0x10", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<std::string> record{"Crash", "0", c.text};
        EXPECT_EQ(StatsRecorder::ReadInt(record, 2).has_value(), c.asInt);
        EXPECT_EQ(StatsRecorder::ReadFloat(record, 2).has_value(), c.asFloat);
        // Index 3 is just past the end of this three-item record, and reading it gives an empty
        // result.
        EXPECT_FALSE(StatsRecorder::ReadInt(record, 3)) << "a missing item";
    }
}

}  // namespace
}  // namespace Tavo
