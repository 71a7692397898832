/*
 * Feeds a challenge recorder made-up positions and crashes and checks what it notes down. Results
 * land in the recorder's own progress and completed lists, in text records of the form "id,step"
 * or "id,step,text", and in the world's set of finished challenges. A test usually starts on a
 * planet, evaluates a location and compares these. Later tests rebuild progress from the records
 * of a branch and its ancestors, and copy or merge it when vehicles split or join.
 */
#include "src/career/challenges/ChallengeRecorder.h"
#include "tests/career/challenges/ChallengeWorld.h"

#include "src/world/Location.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using testing::ChallengeWorld;
using testing::kAllBodies;

// Here world[name] gives a planet and world(id) a challenge. The location helpers also set the
// tracker's landed flag, so a location should be built just before it is evaluated: building
// another in between changes what the recorder sees.
class ChallengeRecorderTest : public ::testing::Test {
protected:
    ChallengeWorld world{kAllBodies};

    // Landed at rest on the planet's surface.
    Location Landed(const std::string& planet) {
        world.recorder->tracker.landed = true;
        return Location(&world[planet], Double2(0.0, world[planet].Radius()), Double2());
    }
    // Position and velocity lie on the same axis, so the speed is purely vertical and the height
    // is measured from the surface.
    Location Climbing(const std::string& planet, double height, double speed) {
        world.recorder->tracker.landed = false;
        return Location(&world[planet], Double2(0.0, world[planet].Radius() + height), Double2(0.0, speed));
    }
    // Throws when the challenge has no progress, and returns a copy that later evaluations do not
    // change.
    ChallengeRecorder::Entry EntryOf(const std::string& id) {
        return world.recorder->challengeRecorder.progress.at(world(id));
    }
    // True only when the challenge is active at exactly this step; false means either that it is
    // inactive or that it stands at another step.
    bool Active(const std::string& id, int step) {
        for (const auto& item : world.recorder->challengeRecorder.active)
            if (item.challenge->id == id) return item.entry.step == step;
        return false;
    }
    bool Done(const ChallengeRecorder::Completed& completed, const std::string& id) {
        return std::find(completed.begin(), completed.end(), world(id)) != completed.end();
    }
};

TEST_F(ChallengeRecorderTest, ANewVehicleStartsEveryChallengeOfItsPlanetAtTheFirstStep) {
    ChallengeRecorder& recorder = world.StartOn("Earth");
    std::vector<std::string> ids;
    for (const auto& item : recorder.active) {
        // Among the active items the number is the step still to be met, so 0 without text is a
        // fresh start. In the progress map the same value means that step 0 is done.
        EXPECT_EQ(item.entry, (ChallengeRecorder::Entry{0, std::nullopt})) << item.challenge->id;
        ids.push_back(item.challenge->id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"Liftoff_0", "Reach_10km", "Reach_30km", "Reach_Downrange",
                                             "Reach_Orbit", "Orbit_High", "Mars_Tour"}))
        << "a tour of several planets goes on everywhere";

    // Writing to the set does not touch the active list by itself; the rebuild is what drops the
    // challenge.
    world.branches->completeChallenges.insert("Reach_10km");
    recorder.RebuildActive();
    EXPECT_FALSE(Active("Reach_10km", 0)) << "done in this world already";
}

TEST_F(ChallengeRecorderTest, LiftoffIsRecordedStepByStepAndCompletedOnTheWayHome) {
    ChallengeRecorder& recorder = world.StartOn("Earth");
    recorder.Evaluate(Climbing("Earth", 150.0, 25.0));
    EXPECT_EQ(world.Records(), std::vector<std::string>{"Liftoff_0,0"});
    // Progress holds the last step done, 0, while the active list has already moved on to step 1.
    EXPECT_EQ(EntryOf("Liftoff_0"), (ChallengeRecorder::Entry{0, std::nullopt}));
    EXPECT_TRUE(Active("Liftoff_0", 1)) << "the landing at home is next";

    recorder.Evaluate(Landed("Earth"));
    EXPECT_EQ(world.Records(), (std::vector<std::string>{"Liftoff_0,0", "Liftoff_0,1"}));
    EXPECT_TRUE(Done(recorder.GetCompleted(), "Liftoff_0"));
    // A finished challenge leaves the progress map and is found only among the completed ones.
    EXPECT_FALSE(recorder.progress.contains(world("Liftoff_0")));
    EXPECT_FALSE(Active("Liftoff_0", 1));
    EXPECT_TRUE(world.branches->completeChallenges.empty()) << "the recovery enters what returns safely";
}

TEST_F(ChallengeRecorderTest, AOneWayLandingEntersTheWorldSetAtOnceAndOnePassCompletesOneStep) {
    ChallengeRecorder& recorder = world.StartOn("Venus");
    // One landing meets two challenges, and the same location is evaluated twice to show that each
    // pass records just one of them.
    const Location landed = Landed("Venus");
    recorder.Evaluate(landed);
    EXPECT_EQ(world.Records(), std::vector<std::string>{"Venus_One_Way,0"});
    EXPECT_EQ(world.branches->completeChallenges, std::set<std::string>{"Venus_One_Way"});
    EXPECT_TRUE(Active("Venus_Landing", 0)) << "met as well, but it waits for the next second";

    recorder.Evaluate(landed);
    EXPECT_EQ(world.Records(), (std::vector<std::string>{"Venus_One_Way,0", "Venus_Landing,0"}));
    // Step 0 is recorded, yet step 1 does not become active while the vehicle is on Venus.
    EXPECT_FALSE(Active("Venus_Landing", 1)) << "the way home starts on Earth";
}

TEST_F(ChallengeRecorderTest, OnlyAFastCrashAtTheAsteroidCompletesTheImpact) {
    struct Case {
        const char* planet;
        float speed;
        bool done;
    };
    // The first case passes; each of the others changes one thing, the speed or the planet, and
    // must fail.
    for (const Case& c : {Case{"Near_Earth_Asteroid", 250.0f, true},
                          Case{"Near_Earth_Asteroid", 200.0f, false}, Case{"Earth", 250.0f, false}}) {
        // The first case enters the challenge in this set, and a challenge found there is not
        // started again, so leftovers would spoil the later cases.
        world.branches->completeChallenges.clear();
        world.Records().clear();
        ChallengeRecorder& recorder = world.StartOn(c.planet);
        // Only the speed is passed in; the planet is the one the recorder was started on.
        recorder.OnCrash(c.speed);
        EXPECT_EQ(Done(recorder.GetCompleted(), "Asteroid_Crash"), c.done) << c.planet << " " << c.speed;
        EXPECT_EQ(world.branches->completeChallenges.contains("Asteroid_Crash"), c.done);
        EXPECT_EQ(world.Records().size(), c.done ? 1u : 0u);
    }
}

TEST_F(ChallengeRecorderTest, ProgressIsCollectedFromTheBranchAndItsAncestors) {
    struct Case {
        const char* what;
        std::vector<std::string> parent;  // records of branch 0, the older
        std::vector<std::string> child;   // records of branch 1, the newer
        // Two levels of absence: no value means no progress entry at all, while an entry without
        // text means that its step is done. An entry with text is a step partly done.
        std::optional<ChallengeRecorder::Entry> moonTour;
        bool moonTourDone;
    };
    // A record splits at its first two commas only, so "Moon_Tour,0,a,b" is step 0 with the text
    // "a,b". A done step beats a partial one of the same number, and between two partials the
    // longer list is kept: "a,b,c" over "d". Finishing step 1, the last, moves the tour from
    // progress to completed.
    const Case cases[] = {
        {"a text holding commas", {}, {"Moon_Tour,0,a,b"}, ChallengeRecorder::Entry{0, "a,b"}, false},
        {"an empty text", {}, {"Moon_Tour,0,"}, ChallengeRecorder::Entry{0, ""}, false},
        {"the step done",
         {"Moon_Tour,0,a"},
         {"Moon_Tour,0"},
         ChallengeRecorder::Entry{0, std::nullopt},
         false},
        {"the last step done over older partials",
         {"Moon_Tour,0,a,b", "Moon_Tour,0"},
         {"Moon_Tour,1"},
         std::nullopt,
         true},
        {"equal steps merge their texts",
         {"Moon_Tour,0,a,b,c"},
         {"Moon_Tour,0,d"},
         ChallengeRecorder::Entry{0, "a,b,c"},
         false},
        {"a later step wins",
         {"Moon_Tour,0,a,b,c"},
         {"Moon_Tour,0"},
         ChallengeRecorder::Entry{0, std::nullopt},
         false},
        {"hostile records are skipped",
         {},
         {"x", "Reach_10km,9", "Nope,0", "Moon_Tour,-1", "Moon_Tour,", "Moon_Tour,1e40",
          "Moon_Tour,99999999999", "Moon_Tour, 0", ",0"},
         std::nullopt,
         false},
    };
    for (const Case& c : cases) {
        // Branches of the previous case must go, or their records would be collected as well.
        world.branches->branches.clear();
        world.branches->branches[0].challengeEvents = c.parent;
        world.branches->branches[1].parentA = 0;
        world.branches->branches[1].challengeEvents = c.child;
        const auto [progress, completed] = ChallengeRecorder::CollectChallengeProgress(1);
        const auto found = progress.find(world("Moon_Tour"));
        EXPECT_EQ(found == progress.end() ? std::nullopt : std::optional(found->second), c.moonTour)
            << c.what;
        EXPECT_EQ(Done(completed, "Moon_Tour"), c.moonTourDone) << c.what;
        // Counts everything collected, so a bad record accepted for some other challenge, such as
        // "Reach_10km,9", fails here even though the tour looks right.
        EXPECT_EQ(progress.size() + completed.size(), c.moonTour || c.moonTourDone ? 1u : 0u) << c.what;
    }
}

TEST_F(ChallengeRecorderTest, EveryParentWalkEndsAtABranchItMet) {
    // A cycle a bad save can hold, and a merge whose parents share an ancestor.
    world.branches->branches[0] = Branch{2, -1, 0.0, {}, {"Reach_10km,0"}, {}};
    // The first two numbers of a branch are its parents, -1 standing for none. From 3 the walk
    // goes to 2, 1 and 0, and 0 leads back to 2, which was already met. Parent 9 does not exist
    // and is passed over, so the two records on branches 0 and 2 are what remains.
    world.branches->branches[1] = Branch{0, -1, 0.0, {}, {}, {}};
    world.branches->branches[2] = Branch{1, 0, 0.0, {}, {"Liftoff_0,0"}, {}};
    world.branches->branches[3] = Branch{2, 9, 0.0, {}, {}, {}};
    const auto [progress, completed] = ChallengeRecorder::CollectChallengeProgress(3);
    EXPECT_EQ(progress.size(), 2u);
    EXPECT_TRUE(progress.contains(world("Reach_10km")));
    EXPECT_TRUE(progress.contains(world("Liftoff_0")));
}

TEST_F(ChallengeRecorderTest, ASplitCarriesCopiesAndEachSideGoesOnAlone) {
    ChallengeRecorder& recorder = world.StartOn("Earth");
    recorder.Evaluate(Climbing("Earth", 150.0, 25.0));
    // Copies are taken, so the first recorder keeps its own progress and goes on from it.
    auto [progress, completed] = recorder.CopyProgress();
    ChallengeRecorder other(std::move(progress), std::move(completed), world.recorder);
    EXPECT_EQ(other.progress, recorder.progress);
    EXPECT_TRUE(Active("Liftoff_0", 1));

    // Only the first recorder is evaluated, just above the 10 km mark; the other must not see the
    // new step.
    recorder.Evaluate(Climbing("Earth", 10001.0, 25.0));
    EXPECT_EQ(EntryOf("Reach_10km"), (ChallengeRecorder::Entry{0, std::nullopt}));
    EXPECT_FALSE(other.progress.contains(world("Reach_10km")));
}

TEST_F(ChallengeRecorderTest, AMergeKeepsTheFurtherProgressOfEither) {
    ChallengeRecorder& recorder = world.StartOn("Moon");
    // Serves only as a source of progress for the merge and is never evaluated, so it is built
    // without a tracker.
    ChallengeRecorder other({}, {}, nullptr);
    recorder.progress[world("Moon_Tour")] = {0, "a"};
    other.progress[world("Moon_Tour")] = {0, "b,c"};
    recorder.progress[world("Liftoff_0")] = {0, std::nullopt};
    other.progress[world("Reach_10km")] = {0, std::nullopt};
    // How two texts combine depends on the challenge. These join position by position, "100" with
    // "011" giving "111", while the lists of the Moon tour are not joined: the one with more
    // entries replaces the other.
    recorder.progress[world("Mars_Tour")] = {0, "100"};
    other.progress[world("Mars_Tour")] = {0, "011"};
    // An entry without text is a finished step, so the partial text on the other side must not
    // bring it back to unfinished.
    recorder.progress[world("Reach_30km")] = {0, std::nullopt};
    other.progress[world("Reach_30km")] = {0, "stale"};
    other.completed.push_back(world("Venus_One_Way"));
    // A copy, not a reference, so that it still shows the state before the merge.
    const auto activeBefore = recorder.active;

    recorder.Merge(other);
    EXPECT_EQ(EntryOf("Moon_Tour"), (ChallengeRecorder::Entry{0, "b,c"})) << "the longer list";
    EXPECT_EQ(EntryOf("Liftoff_0"), (ChallengeRecorder::Entry{0, std::nullopt}));
    EXPECT_EQ(EntryOf("Reach_10km"), (ChallengeRecorder::Entry{0, std::nullopt}));
    EXPECT_EQ(EntryOf("Mars_Tour"), (ChallengeRecorder::Entry{0, "111"}));
    EXPECT_EQ(EntryOf("Reach_30km"), (ChallengeRecorder::Entry{0, std::nullopt})) << "a step done stays done";
    EXPECT_TRUE(Done(recorder.completed, "Venus_One_Way"));
    EXPECT_EQ(recorder.active, activeBefore) << "the active steps wait for the next rebuild";
}

}  // namespace
}  // namespace Tavo
