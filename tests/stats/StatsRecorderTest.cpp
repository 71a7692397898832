/*
 * Tests how a vehicle's flight is written down as records and read back when it is loaded. The
 * history is a set of branches with up to two parents each, and a record is a list of strings: its
 * kind, the time, then details. Some tests write branches by hand and load them; others place a
 * vehicle, sample it and look at the new records. Loading and HasFlown follow first parents only,
 * while clearing the history follows both. World time, locations and part temperatures are set
 * through the shared StatsWorld, so the order of setting them and sampling matters.
 */
#include "src/stats/StatsRecorder.h"

#include "tests/parts/modules/ToastLines.h"
#include "tests/stats/StatsWorld.h"

#include "src/foundation/io/JsonFiles.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/math/Random.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using Records = std::vector<std::vector<std::string>>;

class StatsRecorderTest : public ::testing::Test {
protected:
    // Builds a toast drawer by hand and puts it in the global MsgDrawer::main. TearDown clears
    // that pointer again, so that it does not outlive the drawer.
    void SetUp() override {
        engine::SceneObject* object = engine::SceneObject::Create("Toasts");
        toasts = object->AddComponent<testing::ToastLines>();
        toasts->msgAnimationBig.emplace();
        engine::SceneObject* label = engine::SceneObject::Create("Text", object->transform());
        label->AddComponent<engine::TextLabel>();
        toasts->text = label->AddComponent<TextAdapter>();
        MsgDrawer::main = toasts;
    }
    // The big toast shown last, "" when none was.
    std::string BigToast() const {
        // Compares addresses: the text alone would not tell whether the big animation was the one
        // shown.
        return &toasts->currentAnimation() == &*toasts->msgAnimationBig ? toasts->text->Text() : "";
    }
    void TearDown() override { MsgDrawer::main = nullptr; }

    // A branch with these parents and records, at `id`.
    Branch& Put(int id, int parentA, int parentB, Records events = {}) {
        // An id already in use is taken over: its parents and records are replaced and its other
        // fields stay. References to other branches remain valid, since a std::map does not move
        // its entries.
        Branch& branch = world.branches->branches[id];
        branch.parentA = parentA;
        branch.parentB = parentB;
        branch.logEvents = std::move(events);
        return branch;
    }

    testing::StatsWorld world;
    testing::ToastLines* toasts = nullptr;
};

TEST_F(StatsRecorderTest, BranchIdsGoOnFromTheLargestAndStartAtZeroInAnEmptyHistory) {
    BranchManager& history = *world.branches;
    EXPECT_EQ(history.CreateRoot(), 0) << "a new world";
    // Makes a chain in which each of the branches 1 to 4 has the one before it as first parent.
    for (int i = 1; i <= 4; ++i) history.CreateBranch(i - 1, -1);
    world.time->worldTime = 12.5;
    // Both halves of a split get new ids, the next two after the largest, and start at the current
    // world time.
    EXPECT_EQ(history.SplitBranch(4), std::pair(5, 6));
    EXPECT_EQ(history.branches.at(6).parentA, 4);
    EXPECT_EQ(history.branches.at(6).startTime, 12.5);

    // The rocket and a second vehicle live on 5 and 6: 0-3 go, 4 stays as their parent.
    world.recorder->branch = 5;
    world.Vehicle("Second")->branch = 6;
    // Cuts 4 off from its parent by hand, so that no living vehicle leads back to 0-3 any more.
    history.branches.at(4).parentA = -1;
    history.ClearBranches();
    EXPECT_EQ(std::vector<int>({4, 5, 6}), [&] {
        std::vector<int> ids;
        for (const auto& [id, branch] : history.branches) ids.push_back(id);
        return ids;
    }());
    // 4, 5 and 6 are left, so the next id is 7. Counting the branches would have given 3.
    EXPECT_EQ(history.MergeBranch(5, 6), 7) << "ids are not renumbered";

    // Without vehicles nothing holds on to a branch, so the history empties and ids begin at 0
    // again.
    world.game->rockets.clear();
    history.ClearBranches();
    EXPECT_TRUE(history.branches.empty());
    EXPECT_EQ(history.CreateRoot(), 0);
}

TEST_F(StatsRecorderTest, ClearingKeepsEveryAncestorOfBothParentsAndEndsOnCycles) {
    // 0 and 1 merge into 2, which splits into 3 and 4; 5 is lost debris; 6 and 7 point at each other.
    Put(0, -1, -1);
    Put(1, -1, -1);
    Put(2, 0, 1);
    Put(3, 2, -1);
    Put(4, 2, -1);
    Put(5, -1, -1);
    Put(6, 7, -1);
    Put(7, 6, 9);  // 9 is missing
    // From 3 the walk goes to 2 and then to both 0 and 1. The sibling 4 is no ancestor and goes.
    world.recorder->branch = 3;
    // 7 leads to 6 and 6 back to 7, so a branch already visited must end the walk. The missing
    // parent 9 must not be created along the way.
    world.Vehicle("Cycle")->branch = 7;
    world.branches->ClearBranches();
    std::vector<int> kept;
    for (const auto& [id, branch] : world.branches->branches) kept.push_back(id);
    EXPECT_EQ(kept, (std::vector<int>{0, 1, 2, 3, 6, 7}));
}

TEST_F(StatsRecorderTest, ANewRootStartsFromTheLocation) {
    // No id and an id the history does not know are treated alike: both begin a new root, and 42
    // is not created.
    for (const int id : {-1, 42}) {
        SCOPED_TRACE(id);
        // High up but at only 10 m/s, which is far too slow for an orbit, hence Sub and not
        // landed.
        world.Put(world.At(20000.0, {10, 0}));
        world.recorder->Load(id);
        const StatsTracker& t = world.recorder->tracker;
        EXPECT_EQ(world.branches->branches.at(world.recorder->branch).parentA, -1);
        EXPECT_FALSE(world.branches->branches.contains(42));
        EXPECT_FALSE(t.landed);
        EXPECT_EQ(t.orbit, State_Orbit::Sub);
        EXPECT_EQ(t.previousOrbit, State_Orbit::Sub);
        EXPECT_EQ(t.atmosphere, State_Atmosphere::Upper);
        EXPECT_EQ(t.lastHeight, 20000.0);
        EXPECT_EQ(t.recorder, world.recorder);
    }
    world.Put(world.At(0.0, {0.5, 0}));
    world.recorder->Load(-1);
    EXPECT_TRUE(world.recorder->tracker.landed) << "below 1 m/s";
    EXPECT_EQ(world.recorder->tracker.orbit, State_Orbit::None);
}

TEST_F(StatsRecorderTest, ALoadedVehicleRestoresItsStateFromTheFirstParentLine) {
    // Loading goes from 2 to its first parent 0. The newest readable orbit is Trans in 2 and the
    // one before it is Low in 0. The layer comes from 2, and the last landing record found is the
    // take-off in 0. Had branch 1 been read, its Esc and its landing would show up in the checks.
    Put(0, -1, -1,
        {{"Landed", "0", "False", "90"},
         {"Orbit", "1", "Low"},
         {"Atmosphere", "1", "Outside"},
         {"Reentry", "2", "300"},
         {"Crash", "3", "1", "3"}});
    Put(1, -1, -1, {{"Orbit", "1", "Esc"}, {"Landed", "0", "True", "90"}});  // a second parent: not read
    Put(2, 0, 1, {{"Orbit", "5", "Trans"}, {"Orbit", "5", "Bogus"}, {"Atmosphere", "5", "Lower"}});
    world.Put(world.At(10000.0, {0, -800}));
    world.recorder->Load(2);
    StatsTracker& t = world.recorder->tracker;
    EXPECT_EQ(world.recorder->branch, 2);
    EXPECT_FALSE(t.landed);
    EXPECT_EQ(t.orbit, State_Orbit::Trans) << "an unparsable record is skipped";
    EXPECT_EQ(t.previousOrbit, State_Orbit::Low);
    EXPECT_EQ(t.atmosphere, State_Atmosphere::Lower);
    // The height is not taken from a record but from where the vehicle is now.
    EXPECT_EQ(t.lastHeight, 10000.0);

    // Mid re-entry and mid crash series, the stored records go on.
    world.Heat(450.0f);
    // 450 is above the stored peak of 300, so the record in branch 0 is raised where it stands and
    // keeps its start time 2.
    t.CheckReentry(world.At(9000.0, {0, -800}), *world.recorder);
    world.time->worldTime = 8.0;
    // The crash record holds its start, the number of crashes and the time of the latest one. A
    // crash at 8 after one at 3 still belongs to the series, so the count goes from 1 to 2.
    world.recorder->OnCrash(10.0f);
    EXPECT_EQ(world.Events(0)[3], (std::vector<std::string>{"Reentry", "2", "450"}));
    EXPECT_EQ(world.Events(0)[4], (std::vector<std::string>{"Crash", "3", "2", "8"}));
    EXPECT_EQ(world.Events(2).size(), 3u) << "nothing new in its own branch";

    Put(3, -1, -1, {{"Orbit", "1", "High"}});
    // The same recorder is loaded a second time, so what the first load left behind, such as the
    // previous orbit and the open records, has to be replaced.
    world.recorder->Load(3);
    EXPECT_EQ(t.orbit, State_Orbit::High);
    EXPECT_EQ(t.previousOrbit, State_Orbit::Sub) << "one orbit record";
    EXPECT_EQ(t.atmosphere, State_Atmosphere::Lower) << "no layer record: the location's";
    EXPECT_FALSE(t.reentryEvent);
    EXPECT_FALSE(t.crashEvent);
}

// A rocket saved on the pad by an older save has no landing record nor a starting state: resumed, it must
// still be standing there, or the next sample would log a landing (and a career reward) it never made.
TEST_F(StatsRecorderTest, AnOlderHistoryWithoutLandingOrTakeOffIsJudgedByTheStayLandedRuleWhenLoaded) {
    struct Case {
        const char* name;
        double height;
        Double2 velocity;
        bool landed;
    };
    const Case cases[] = {{"still on the pad", 0.0, {0, 0}, true},
                          {"resting with a slight roll", 0.0, {0.5, 0}, true},
                          {"driving at 5 m/s on the ground", 1.0, {5, 0}, true},
                          {"hanging 5 km up", 5000.0, {0, -1.5}, true},
                          {"moving high above", 20000.0, {0, 800}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes branch 0 anew for each row, so the count of one record at the end is this Height
        // record alone.
        Put(0, -1, -1, {{"Height", "1", "1000"}});
        world.Put(world.At(c.height, c.velocity));
        world.recorder->Load(0);
        EXPECT_EQ(world.recorder->tracker.landed, c.landed);
        // A check at the very place of loading must find nothing changed. If Load and CheckLanded
        // judged differently, a second record would appear here.
        world.recorder->tracker.CheckLanded(world.At(c.height, c.velocity));
        EXPECT_EQ(world.Events(0).size(), 1u) << "no landing or take-off recorded";
    }
}

// Saved and resumed, a vehicle must come back landed exactly when its tracker had it landed, or the samples
// after the resume log a landing it never made or miss a take-off it does make. Each vehicle is saved
// through the world's branch file, once as written now and once as an older save wrote it (without the
// starting state), which falls back to the tracker's own stay-landed rule.
TEST_F(StatsRecorderTest, AResumedVehicleIsLandedExactlyWhenItsTrackerHadItLanded) {
    // Places a vehicle straight above the planet's centre, at its radius plus the height.
    const auto on = [&](Planet& planet, double height, Double2 velocity = {}) {
        return Location(world.time->worldTime, &planet, {0, planet.Radius() + height}, velocity);
    };
    // The speed of a circular orbit, the root of mass over distance, so that the craft counts as
    // in orbit and not as falling.
    const double orbitSpeed = std::sqrt(world.Earth().mass / (testing::StatsWorld::kRadius + 50000.0));
    const Location pad = world.At(0.0);
    const Location orbit = world.At(50000.0, {orbitSpeed, 0});
    struct Case {
        const char* name;
        Location begin;                  // where the history starts
        bool astronaut;                  // an astronaut leaves the vehicle right after, and is the one saved
        std::vector<Location> sampled;   // before the save
        // Only the location moves to this place; the tracker may still hold what it knew from the
        // last sample.
        Location saved;                  // put there without a sample, then saved
        bool landed;                     // as the tracker had it, and as resumed
        std::vector<Location> after;     // sampled after the resume
        std::vector<std::string> landings;  // the landing and take-off records those samples make
        bool hasFlown;
        bool landedFromOldSave;
    };
    // In the teleport to orbit, the last sample was on the pad, so the tracker still says landed
    // and the save keeps that. After the resume, the first sample sees the orbit and records the
    // take-off. The older save knows only the location, judges it as not landed, and so differs.
    // The move to the Moon changes the planet, which ends the landing without a sample, so the
    // resumed vehicle records a new landing there.
    const Case cases[] = {
        {"at rest on the pad", pad, false, {pad}, pad, true, {pad}, {}, false, true},
        {"a rover driving on the ground", pad, false, {world.At(1.0, {5, 0})}, world.At(1.0, {5, 0}), true,
         {world.At(1.0)}, {}, false, true},
        {"an astronaut walking from a capsule that never left the pad", pad, true, {world.At(0.5, {1.5, 0})},
         world.At(0.5, {1.5, 0}), true, {pad}, {}, false, true},
        {"a rocket lifting slowly off the pad", pad, false, {pad, world.At(50.0, {0, 10})},
         world.At(50.0, {0, 10}), true, {world.At(400.0, {0, 30})}, {"False"}, true, true},
        {"a pad rocket teleported up and starting to fall", pad, false, {pad, world.At(5000.0, {0, -1.5})},
         world.At(5000.0, {0, -1.5}), true, {world.At(4000.0, {0, -200}), pad}, {"False", "True"}, true,
         true},
        {"a pad rocket teleported to orbit, saved before the next sample", pad, false, {pad}, orbit, true,
         {orbit}, {"False"}, true, false},
        {"a pad rocket teleported to the Moon, saved before the next sample", pad, false, {pad},
         on(world.Moon(), 0.0), false, {on(world.Moon(), 0.0)}, {"True"}, false, false},
        {"a craft in orbit", pad, false, {pad, world.At(400.0, {0, 30}), orbit}, orbit, false, {orbit}, {},
         true, false},
        {"a capsule whose history began under its parachute", world.At(2000.0, {0, -50}), false,
         {world.At(1000.0, {0, -6})}, world.At(100.0, {0, -5}), false, {pad}, {"True"}, false, true},
    };
    const auto put = [](StatsRecorder& vehicle, const Location& at) {
        // Moves the vehicle without taking a sample.
        vehicle.GetComponent<WorldLocation>()->SetValue(at);
    };
    // Starts at `from`, so records written before the resume are left out. The third item of a
    // landing record says whether it landed.
    const auto landings = [&](int branch, std::size_t from) {
        std::vector<std::string> out;
        const Records& events = world.Events(branch);
        for (std::size_t i = from; i < events.size(); ++i)
            if (events[i][0] == "Landed") out.push_back(events[i][2]);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an empty history, so branches of earlier rows cannot be picked up.
        world.branches->branches.clear();
        StatsRecorder& rocket = *world.Vehicle(c.name);
        put(rocket, c.begin);
        rocket.Load(-1);
        world.driver.Step();  // started: it follows changes of planet
        StatsRecorder* live = &rocket;
        if (c.astronaut) {
            live = world.Vehicle("Astronaut");
            put(*live, c.begin);
            live->Load(-1);
            world.driver.Step();
            // Both already have a root of their own; the split moves them to new branches, and
            // from here on the astronaut is the one followed.
            StatsRecorder::OnSplit(rocket, *live);
        }
        for (const Location& at : c.sampled) {
            put(*live, at);
            live->Sample();
        }
        put(*live, c.saved);
        EXPECT_EQ(live->tracker.landed, c.landed) << "the tracker before the save";

        // Only the branches are saved, not the tracker, so all that a resumed vehicle knows must
        // come from here and from its location.
        const std::string file = JsonFiles::ToJson(world.branches->branches);
        // Takes the field out together with the comma in front of it, so the rest stays valid
        // JSON.
        const std::string oldFile = std::regex_replace(file, std::regex(R"(,?"startLanded":(true|false))"), "");
        for (const bool old : {false, true}) {
            SCOPED_TRACE(old ? "older save" : "save");
            // Replaces the whole history, so records made after the first resume do not reach the
            // second one.
            world.branches->branches = JsonFiles::FromJson<std::map<int, Branch>>(old ? oldFile : file).value();
            // A new vehicle with a new tracker, so nothing can be carried over from the live one
            // in memory.
            StatsRecorder& resumed = *world.Vehicle("Resumed");
            put(resumed, c.saved);
            resumed.Load(live->branch);
            const bool landed = old ? c.landedFromOldSave : c.landed;
            EXPECT_EQ(resumed.tracker.landed, landed);
            // For the older save only the state at loading is compared; the samples afterwards are
            // checked for the current form.
            if (old) continue;
            // Counted after Load and before the samples, so only what the samples add is compared.
            const std::size_t before = world.Events(resumed.branch).size();
            for (const Location& at : c.after) {
                put(resumed, at);
                resumed.Sample();
            }
            EXPECT_EQ(landings(resumed.branch, before), c.landings);
            EXPECT_EQ(resumed.HasFlown(), c.hasFlown);
        }
    }
}

TEST_F(StatsRecorderTest, HostileRecordsAreSkippedAndCyclesEndTheWalks) {
    // A record without items, unparsable numbers, a peak beyond 32 bits, a line of first parents that
    // comes back round.
    Put(0, 1, -1, {{}, {"Reentry", "0", "1e40"}, {"Crash", "0", "x", "1"}, {"Landed", "0", "maybe"}});
    // 0 and 1 are each other's first parent, so a walk that did not watch for repeats would never
    // end. 1e40 is more than a float can hold, whose largest value is about 3.4e38, so such a peak
    // is as unusable as a missing one.
    Put(1, 0, -1, {{"Reentry", "0"}, {"Crash", "0", "1e40", "1"}, {"Height", "0", "1e40"}});
    world.recorder->Load(0);
    const StatsTracker& t = world.recorder->tracker;
    EXPECT_EQ(world.recorder->branch, 0);
    EXPECT_FALSE(t.reentryEvent);
    EXPECT_FALSE(t.crashEvent);
    EXPECT_TRUE(t.landed) << "the unreadable landing is passed over: judged by the speed, at rest";
    EXPECT_FALSE(world.recorder->HasFlown());
    world.branches->ClearBranches();
    // Each is an ancestor of the other, so both stay.
    EXPECT_EQ(world.branches->branches.size(), 2u);
}

TEST_F(StatsRecorderTest, ASplitInReentryGivesEachPieceItsOwnRecord) {
    world.Put(world.At(10000.0, {0, -800}));
    world.recorder->Load(-1);
    StatsRecorder& a = *world.recorder;
    world.Heat(600.0f);
    // At 10 km, falling at 800 m/s and with a part at 600, this sample opens the re-entry record.
    a.Sample();
    world.recorder->OnCrash(5.0f);
    ASSERT_TRUE(a.tracker.reentryEvent);
    const int old = a.branch;
    // Kinds lists the records without their time, so "1" is the number of crashes and "0" the time
    // of the latest.
    EXPECT_EQ(world.Kinds(old).back(), (std::vector<std::string>{"Crash", "1", "0"}));

    StatsRecorder& b = *world.Vehicle("Stage");
    // Takes the id after `old` for its own root, which is why the split below begins at old + 2.
    b.Load(-1);
    world.time->worldTime = 4.0;
    // The open re-entry record leaves the old branch and is written into both new ones, starting
    // at the split's time 4 with the peak of 600 reached so far. The crash series is not carried
    // on by either piece.
    StatsRecorder::OnSplit(a, b);
    for (const std::vector<std::string>& record : world.Events(old))
        EXPECT_NE(record[0], "Reentry") << "the old branch lost it";
    EXPECT_EQ(a.branch, old + 2) << "b's own root came between";
    EXPECT_EQ(b.branch, a.branch + 1);
    EXPECT_EQ(world.Events(a.branch), (Records{{"Reentry", "4", "600"}}));
    EXPECT_EQ(world.Events(b.branch), (Records{{"Reentry", "4", "600"}}));
    EXPECT_FALSE(a.tracker.crashEvent);
    EXPECT_FALSE(b.tracker.crashEvent);
    EXPECT_EQ(b.tracker.lastHeight, a.tracker.lastHeight);
    EXPECT_EQ(b.tracker.atmosphere, State_Atmosphere::Lower);
    // b takes over the tracker's state but must keep its own recorder; otherwise its later records
    // would go to a's branch.
    EXPECT_EQ(b.tracker.recorder, &b);

    // Each piece's peak goes into its own record.
    world.parts[1]->SetTemperature(700.0f);
    b.tracker.CheckReentry(world.At(9000.0, {0, -800}), b);
    EXPECT_EQ(world.Events(b.branch)[0][2], "700");
    EXPECT_EQ(world.Events(a.branch)[0][2], "600");
}

// After a load the open record can be an ancestor's, which the vehicle's other pieces share: a split
// leaves it there, and a record gone from the history starts a new one at the next heating.
TEST_F(StatsRecorderTest, AReentryRecordHeldByAnAncestorStaysItsOwnOnASplit) {
    Put(0, -1, -1, {{"Reentry", "0", "600"}});
    Put(1, 0, -1, {});
    StatsRecorder& a = *world.recorder;
    // Branch 1 is empty, so the open record is found one step up, in its parent 0.
    a.Load(1);
    ASSERT_TRUE(a.tracker.reentryEvent);
    ASSERT_EQ(a.tracker.reentryEvent->branch, 0);
    StatsRecorder& b = *world.Vehicle("Stage");
    b.Load(-1);
    StatsRecorder::OnSplit(a, b);
    // The record belongs to an older branch, so it is copied and not moved: 0 keeps it, and each
    // new branch gets one of its own.
    EXPECT_EQ(world.Events(0), (Records{{"Reentry", "0", "600"}})) << "shared history kept";
    EXPECT_EQ(world.Events(a.branch).size(), 1u);
    EXPECT_EQ(world.Events(b.branch).size(), 1u);

    world.Put(world.At(10000.0, {0, -800}));
    world.Heat(650.0f);
    // Empties the branch behind the tracker's back. Its open event now points at a record that is
    // not there, and the next check must notice that before writing to it.
    world.branches->branches.at(a.branch).logEvents.clear();
    a.tracker.CheckReentry(world.At(10000.0, {0, -800}), a);
    ASSERT_EQ(world.Events(a.branch).size(), 1u) << "a fresh record for the heating";
    EXPECT_EQ(world.Events(a.branch)[0][0], "Reentry");
}

TEST_F(StatsRecorderTest, AMergeLinesUpTheJoiningBranchWithTheSurvivor) {
    StatsRecorder& a = *world.recorder;
    StatsRecorder& b = *world.Vehicle("Probe");
    a.Load(-1);
    b.Load(-1);
    // The states are set directly, so the two trackers differ in exactly landing and layer while
    // the orbit is the same.
    a.tracker.landed = false;
    a.tracker.orbit = State_Orbit::Low;
    a.tracker.atmosphere = State_Atmosphere::Outside;
    a.tracker.crashEvent = a.AddEvent(StatsRecorder::NewCrashEvent(1, 0.0));
    b.tracker.landed = true;
    b.tracker.orbit = State_Orbit::Low;
    b.tracker.atmosphere = State_Atmosphere::Lower;
    const int ownA = a.branch;
    const int ownB = b.branch;
    // The survivor's state is written into the joining branch as records, but only where it
    // differs: a take-off and the layer Outside, with no orbit record.
    StatsRecorder::OnMerge(a, b);
    // The survivor's own branch becomes the first parent, so later walks along first parents
    // follow its history and not the joining vehicle's.
    EXPECT_EQ(world.branches->branches.at(a.branch).parentA, ownA);
    EXPECT_EQ(world.branches->branches.at(a.branch).parentB, ownB);
    EXPECT_EQ(world.Kinds(ownB), (Records{{"Landed", "False", "90"}, {"Atmosphere", "Outside"}}))
        << "only what differs";
    EXPECT_EQ(b.branch, ownB);
    EXPECT_TRUE(b.tracker.landed) << "b's tracker stays as it was";
    EXPECT_FALSE(a.tracker.crashEvent);
}

TEST_F(StatsRecorderTest, HasFlownLooksForATakeOffDownTheFirstParents) {
    world.recorder->Load(-1);
    const int pad = world.recorder->branch;
    EXPECT_FALSE(world.recorder->HasFlown()) << "on the pad";

    // A landing record with False is a take-off. It stands in the first parent of 11, whose own
    // record is only a landing.
    Put(10, -1, -1, {{"Landed", "0", "False", "90"}});
    Put(11, 10, -1, {{"Landed", "5", "True", "90"}});
    world.recorder->branch = 11;
    EXPECT_TRUE(world.recorder->HasFlown()) << "an ancestor took off";
    // Rewrites 11 without records and makes 10 its second parent, so the same take-off is out of
    // reach.
    Put(11, -1, 10);
    EXPECT_FALSE(world.recorder->HasFlown()) << "second parents are not looked at";

    // 1001 branches deep, the take-off in the oldest.
    Put(100, -1, -1, {{"Landed", "0", "False", "90"}});
    // Each branch has the one before it as first parent. From 1099 down to 100 there are exactly
    // 1000 branches, which is still searched to the end; from 1100 there are 1001, so the walk
    // gives up, shows "LOOP" and answers false.
    for (int id = 101; id <= 1100; ++id) Put(id, id - 1, -1);
    world.recorder->branch = 1099;
    EXPECT_TRUE(world.recorder->HasFlown()) << "1000 deep";
    world.recorder->branch = 1100;
    EXPECT_FALSE(world.recorder->HasFlown());
    EXPECT_EQ(toasts->lines, std::vector<std::string>{"LOOP"});
    world.recorder->branch = pad;
}

TEST_F(StatsRecorderTest, FlagsRocksAndLeavingTheCapsuleAreRecorded) {
    world.recorder->Load(-1);
    world.time->worldTime = 2.0;
    world.recorder->OnPlantFlag(12.5);
    world.recorder->OnCollectRock(-3.0);
    world.recorder->OnLeaveCapsule("Bo");
    // Numbers are written without needless digits: 2.0 becomes "2" and -3.0 becomes "-3".
    EXPECT_EQ(world.Events(),
              (Records{{"Flag", "2", "12.5"}, {"CollectRock", "2", "-3"}, {"LeftCapsule", "2", "Bo"}}));
}

TEST_F(StatsRecorderTest, SamplingStartsAfterASeededDelayAndRepeatsEverySecond) {
    // Must come before the seeding below, or the other recorders would use up the first number
    // that the new vehicle is meant to draw.
    world.driver.Step();  // the other recorders start and draw their own delays
    constexpr int kSeed = 77;
    engine::Random expected(kSeed);
    // A second generator with the same seed foretells the delay, with the same range as the
    // recorder's own draw.
    const float delay = expected.Range(0.5f, 1.5f);
    engine::Random::shared().SetSeed(kSeed);
    StatsRecorder& stats = *world.Vehicle("Sampled");
    stats.Load(-1);
    world.time->worldTime = 0.0;
    stats.tracker.landed = true;
    // Landed in the tracker but 1 km up at 100 m/s, so the first sample is bound to write a record
    // and its time can be seen from outside.
    world.parts.back()->GetComponentInParent<WorldLocation>()->SetValue(world.At(1000.0, {0, 100}));
    const auto takeOffs = [&] { return world.Events(stats.branch).size(); };
    float elapsed = 0.0f;
    // Ends at 3 seconds if no record comes, twice the longest possible delay.
    while (takeOffs() == 0 && elapsed < 3.0f) {
        world.driver.Step(0.01f);
        elapsed += 0.01f;
    }
    // Time passes in steps of 0.01, so the first sample is seen a little late; 0.05 allows for a
    // few steps.
    EXPECT_NEAR(elapsed, delay, 0.05f);
}

TEST_F(StatsRecorderTest, TheChangesShowAsBigToastsForThePlayersVehicleOnly) {
    StatsRecorder& other = *world.Vehicle("Other");
    world.recorder->Load(-1);
    other.Load(-1);
    // Only the world's own recorder belongs to the player; "Other" is never made the player's.
    world.player->isPlayer.SetValue(true);
    struct Case {
        const char* name;
        StatsRecorder* vehicle;
        bool shown;
    };
    for (const Case& c : {Case{"the player's", world.recorder, true}, Case{"another", &other, false}}) {
        SCOPED_TRACE(c.name);
        // Clears the label first, so the toast of the row before cannot be taken for a new one.
        toasts->text->SetText("");
        // From 900 to 1500 the vehicle passes 1000. The record and the toast name the mark that
        // was passed, not the height reached.
        c.vehicle->tracker.lastHeight = 900.0;
        c.vehicle->tracker.CheckHeight(world.At(1500.0));
        EXPECT_EQ(BigToast(), c.shown ? "Reached 1000m altitude" : "");
        EXPECT_EQ(world.Kinds(c.vehicle->branch).back(), (std::vector<std::string>{"Height", "1000"}))
            << "recorded either way";
    }

    // Out of the lower air straight into space: recorded without a toast; from the upper air, the Karman
    // line.
    toasts->text->SetText("");
    // The same height is checked twice and only the layer the tracker comes from is changed, so
    // the toast depends on the step taken and not on the place.
    StatsTracker& t = world.recorder->tracker;
    t.atmosphere = State_Atmosphere::Lower;
    t.CheckAtmosphere(world.At(40000.0));
    EXPECT_EQ(toasts->text->Text(), "");
    EXPECT_EQ(world.Kinds().back(), (std::vector<std::string>{"Atmosphere", "Outside"}));
    t.atmosphere = State_Atmosphere::Upper;
    t.CheckAtmosphere(world.At(40000.0));
    EXPECT_EQ(BigToast(), "Passed the Karman line, leaving the atmosphere and reaching space");

    // A flag shows as a normal toast, whoever plants it.
    other.OnPlantFlag(10.0);
    // The list holds the flag alone, so the big toasts before it did not go through the normal
    // lines.
    EXPECT_EQ(toasts->lines, std::vector<std::string>{"Planted a flag on the surface of the Earth"});
}

}  // namespace
}  // namespace Tavo
