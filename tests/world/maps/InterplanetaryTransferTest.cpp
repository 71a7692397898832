/*
 * Plans transfers from a parking orbit around Earth to Mars or Venus and compares the cheapest
 * path with the textbook Hohmann transfer. The path has two legs: an escape around Earth, then an
 * orbit around the sun that starts when the escape ends. The planner fills an OrbitPathTree,
 * GetCheapestPath reads the legs from it, and drawing the second leg moves its end time to the
 * meeting. Tests therefore draw before they read a meeting time.
 */
#include "src/world/maps/InterplanetaryTransfer.h"

#include "src/world/maps/ClosestApproach.h"
#include "src/world/maps/OrbitPathTree.h"

#include "src/world/Kepler.h"
#include "src/world/Orbit.h"
#include "tests/world/maps/TransferFixtures.h"

#include "src/app/services/WorldTime.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace Tavo {
namespace {

constexpr double kPi = std::numbers::pi;

// Handed to the planner as a function, not as text; the drawn leg calls it through
// encounterText().
std::string Label() {
    return "Encounter";
}

class InterplanetaryTransferTest : public ::testing::Test {
protected:
    using Fixture = testing::SolarTransferFixture;

    // How far the transfer may stay from the target's orbit and still count as reaching it: a
    // quarter of the target's sphere of influence.
    static double Tolerance(const Planet& target) { return 0.25 * target.SOI; }

    // Each call replaces the tree held by the test, so the tree behind the returned path stays
    // alive until the next call.
    std::vector<OrbitPathNode> PlanFromOrbit(Planet& target, double parkingAngle, int direction) {
        tree = std::make_unique<OrbitPathTree>();
        InterplanetaryTransfer::PlanFromOrbit(solar.ParkingOrbit(parkingAngle, direction), 0.0, target.orbit,
                                              Label, false, 0.0, Tolerance(target), *tree);
        return tree->GetCheapestPath();
    }
    // Where the parent leg meets the target: its draw action ends it there.
    static double MeetingTime(const std::vector<OrbitPathNode>& path) {
        // Index 1 is the leg around the sun, so callers have to check that the path has two legs
        // first.
        path[1].draw(engine::Color::White());
        return path[1].orbit->orbitEndTime;
    }

    // Members are destroyed in reverse order: the tree with its orbits goes first, then the
    // planets, then the driver.
    engine::HeadlessDriver driver;
    Fixture solar;
    std::unique_ptr<OrbitPathTree> tree;
};

TEST_F(InterplanetaryTransferTest, FromOrbitIsTheHohmannTransfer) {
    struct Case {
        const char* what;
        Planet* target;
        double sma;
        bool outward;  // Mars: leave along Earth's motion and meet at the apoapsis; Venus: against, periapsis
    };
    const Case cases[] = {{"Mars", &solar.mars, Fixture::kMarsSma, true},
                          {"Venus", &solar.venus, Fixture::kVenusSma, false}};
    for (const Case& c : cases) {
        for (int direction : {-1, 1}) {
            const auto where = ::testing::Message() << c.what << " direction " << direction;
            const std::vector<OrbitPathNode> path = PlanFromOrbit(*c.target, 1.0, direction);
            ASSERT_EQ(path.size(), 2u) << where;
            // The second leg needs no burn and carries the fixed cost -1. The whole delta-v is
            // therefore in the first leg's cost.
            EXPECT_EQ(path[1].cost, -1.0);
            EXPECT_EQ(path[0].orbit->Planet().Get(), &solar.earth);
            EXPECT_EQ(path[1].orbit->Planet().Get(), &solar.sun);
            Orbit& escape = *path[0].orbit;
            // Both velocities are taken at the moment of escape, because Earth's direction of
            // motion turns with time. Only the sign of the dot product counts: positive means the
            // craft leaves along Earth's motion.
            const Double2 exit = escape.GetLocation(escape.orbitEndTime).velocity;
            const double along = Double2::Dot(exit, solar.earth.GetLocation(escape.orbitEndTime).velocity);
            EXPECT_EQ(along > 0.0, c.outward) << where;
            EXPECT_NEAR(path[0].cost / solar.PatchedConicDeltaV(c.sma), 1.0, 0.01) << where;
            const double far = c.outward ? path[1].orbit->apoapsis : path[1].orbit->periapsis;
            // The planner may stop one tolerance short of the target's orbit, on either side; the
            // factor 1.05 leaves a little room beyond that.
            EXPECT_LE(std::abs(far - c.sma), 1.05 * Tolerance(*c.target)) << where;
            // Planning starts at time 0, so the meeting time can be compared directly with a
            // duration. The time spent on the escape has to fit in the 1 percent.
            EXPECT_NEAR(MeetingTime(path) / Fixture::HohmannTime(Fixture::kEarthSma, c.sma), 1.0, 0.01)
                << where;
        }
    }
}

TEST_F(InterplanetaryTransferTest, FromLocationMeetsMarsAtItsPassage) {
    OrbitPathTree maneuvers;
    InterplanetaryTransfer::PlanFromLocation(solar.Parking(0.0, -1), solar.mars.orbit, Label, true,
                                             Tolerance(solar.mars), maneuvers);
    const std::vector<OrbitPathNode> path = maneuvers.GetCheapestPath();
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[1].cost, -1.0);
    EXPECT_GT(path[0].cost, 0.0);
    // Mars is where the craft is at the meeting, to within a thousandth of its period.
    const double meeting = MeetingTime(path);
    // Has to stop the test on failure, since the positions below are taken at this time.
    ASSERT_TRUE(std::isfinite(meeting));
    const double craftAngle = path[1].orbit->GetLocation(meeting).position.AngleRadians();
    const double marsAngle = solar.mars.orbit->GetLocation(meeting).position.AngleRadians();
    // The remainder folds the difference into half a turn either way, so angles of 359 and 1
    // degrees differ by 2, not 358. The limit is 0.36 degrees.
    EXPECT_LE(std::abs(std::remainder(craftAngle - marsAngle, 2.0 * kPi)), 0.001 * 2.0 * kPi);
    EXPECT_NEAR(path[1].orbit->GetLocation(meeting).position.magnitude() / Fixture::kMarsSma, 1.0,
                Tolerance(solar.mars) * 1.05 / Fixture::kMarsSma);
}

TEST_F(InterplanetaryTransferTest, DrawActionsMarkTheMeetingAndShowTheLabelsAsAsked) {
    for (bool labels : {true, false}) {
        OrbitPathTree maneuvers;
        InterplanetaryTransfer::PlanFromLocation(solar.Parking(0.0, -1), solar.mars.orbit, Label, labels,
                                                 Tolerance(solar.mars), maneuvers);
        const std::vector<OrbitPathNode> path = maneuvers.GetCheapestPath();
        ASSERT_EQ(path.size(), 2u);
        // Created before the draws so that it catches them. Each draw adds one call, so calls[0]
        // is the escape and calls[1] the transfer.
        testing::DashedOrbitRecorder recorder;
        path[0].draw(engine::Color::White());
        EXPECT_EQ(path[0].orbit->pathType, PathType::Escape);
        path[1].draw(engine::Color::White());
        EXPECT_EQ(path[1].orbit->pathType, PathType::Encounter);
        EXPECT_FALSE(path[1].orbit->nextPlanet);
        EXPECT_EQ(path[1].orbit->encounterText(), "Encounter");
        EXPECT_GT(path[1].orbit->orbitEndTime, path[1].orbit->orbitStartTime);
        ASSERT_EQ(recorder.calls.size(), 2u);
        EXPECT_EQ(recorder.calls[0].orbit, path[0].orbit.get());
        EXPECT_FALSE(recorder.calls[0].showApsides);
        EXPECT_FALSE(recorder.calls[0].showStartLabel);
        // The flag governs the labels where the two legs join: the end of the escape and the start
        // of the transfer. The label at the meeting is shown either way.
        EXPECT_EQ(recorder.calls[0].showEndLabel, labels);
        EXPECT_EQ(recorder.calls[1].orbit, path[1].orbit.get());
        EXPECT_FALSE(recorder.calls[1].showApsides);
        EXPECT_EQ(recorder.calls[1].showStartLabel, labels);
        EXPECT_TRUE(recorder.calls[1].showEndLabel);
    }
}

TEST_F(InterplanetaryTransferTest, FromOrbitTimesTheEscapesByTheWorldClock) {
    constexpr double kDay = 86400.0;
    WorldTime* clock = engine::SceneObject::Create("Clock")->AddComponent<WorldTime>();
    WorldTime::main = clock;
    // The world clock and the start time passed to the planner have to agree, so both are one day.
    clock->worldTime = kDay;
    OrbitPathTree maneuvers;
    InterplanetaryTransfer::PlanFromOrbit(solar.ParkingOrbit(1.0, -1), kDay, solar.mars.orbit, Label, false,
                                          0.0, Tolerance(solar.mars), maneuvers);
    // The clock is global state. It is cleared before the first ASSERT, because a failed ASSERT
    // leaves the test at once and later tests would still see this clock.
    WorldTime::main = nullptr;
    const std::vector<OrbitPathNode> path = maneuvers.GetCheapestPath();
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[0].orbit->orbitStartTime, kDay);
    // Exact equality: the second leg takes over the escape's end time unchanged, with no gap
    // between the legs.
    EXPECT_EQ(path[1].orbit->orbitStartTime, path[0].orbit->orbitEndTime);
    EXPECT_NEAR(path[0].cost / solar.PatchedConicDeltaV(Fixture::kMarsSma), 1.0, 0.01);
}

TEST_F(InterplanetaryTransferTest, ReachedChecksFailOnANaNGap) {
    // Two circles have no closest-approach angle.
    const auto circle =
        std::make_shared<Orbit>(Fixture::kMarsSma, 0.0, 0.0, -1, &solar.sun, PathType::Eternal, nullptr);
    // The escape is left null; the gap is measured on the second orbit.
    const EscapeOrbits pair{nullptr, circle};
    EXPECT_TRUE(std::isnan(ClosestApproach::GetRadialGap(*circle, *solar.mars.orbit)));
    // Comparisons with NaN are false, so both checks reject the pair. One check is therefore not
    // the negation of the other, and a caller must not replace either with its opposite.
    EXPECT_FALSE(InterplanetaryTransfer::MakeReachedCheck(*solar.mars.orbit, 1.0e9)(pair));
    EXPECT_FALSE(InterplanetaryTransfer::MakeNotReachedCheck(*solar.mars.orbit, 1.0e9)(pair));
}

}  // namespace
}  // namespace Tavo
