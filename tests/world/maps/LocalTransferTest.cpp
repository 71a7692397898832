/*
 * Checks transfers between two orbits around the same planet, from the helpers for shape, phase
 * and flyby timing up to the complete planner and the cost ranking in OrbitPathTree. The craft
 * starts on the circle kR1 and the target on kR2, some angle ahead; that lead decides which
 * transfer meets it. Plan fills a tree and returns its cheapest path, and drawing the leg sets its
 * end time to the meeting, where the distance between craft and target is measured. The last test
 * repeats the planning while the craft coasts, until the Hohmann window opens.
 */
#include "src/world/maps/LocalTransfer.h"

#include "src/world/maps/FlybyTimeData.h"
#include "src/world/maps/FlybyWindow.h"
#include "src/world/maps/OrbitPathTree.h"

#include "src/world/Kepler.h"
#include "src/world/Orbit.h"
#include "tests/world/maps/TransferFixtures.h"

#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;
// Start time and craft angle are both nonzero, so code that takes either as 0 gives wrong results
// here.
constexpr double kT0 = 1000.0;
constexpr double kCraftAngle = 0.3;

std::string Label() {
    return "Meet";
}

class LocalTransferTest : public ::testing::Test {
protected:
    using Fixture = testing::LocalTransferFixture;

    // The time is only a stamp on the location: the craft stands at kCraftAngle whatever `t` is.
    // To let it move, take the location from an orbit instead, as the coasting test does.
    Location Craft(double t = kT0) const { return f.CircleLocation(Fixture::kR1, kCraftAngle, t); }
    // The lead is in radians, measured from the craft at kT0.
    std::shared_ptr<Orbit> Target(double lead) const {
        return f.Circle(Fixture::kR2, kCraftAngle + lead, kT0);
    }
    // Plans from the craft's circle at t0, the target `lead` ahead.
    std::vector<OrbitPathNode> Plan(const std::shared_ptr<Orbit>& target) {
        tree = std::make_unique<OrbitPathTree>();
        LocalTransfer::PlanTransfer(Craft(), f.Circle(Fixture::kR1, kCraftAngle, kT0), target, Label,
                                    Fixture::kTolerance, *tree);
        return tree->GetCheapestPath();
    }
    // Where the leg meets the target: its draw action ends it there.
    static double MeetingTime(const OrbitPathNode& leg) {
        // The leg is const but its orbit is shared, so drawing also changes the orbit for everyone
        // else who holds it.
        leg.draw(engine::Color::White());
        return leg.orbit->orbitEndTime;
    }
    // Positions are relative to the orbited planet, so both orbits have to go round the same one.
    static double Distance(Orbit& a, Orbit& b, double t) {
        return (a.GetLocation(t).position - b.GetLocation(t).position).magnitude();
    }

    engine::HeadlessDriver driver;
    Fixture f;
    std::unique_ptr<OrbitPathTree> tree;
};

TEST_F(LocalTransferTest, TransferOrbitJustReachesTheTargetOrbit) {
    const double r1 = Fixture::kR1;
    const double r2 = Fixture::kR2;
    const double tolerance = Fixture::kTolerance;
    const std::shared_ptr<Orbit> up =
        LocalTransfer::FindTransferOrbit(Craft(), *f.Circle(r2, 2.0, kT0), tolerance);
    ASSERT_TRUE(up);
    // The transfer stops one tolerance short of the target's circle, the least that still counts
    // as reaching it.
    EXPECT_NEAR(up->apoapsis, r2 - tolerance, 1.0);
    // The vis-viva equation for an orbit from r1 up to ra = r2 - tolerance: v² = mu (2 / r1 - 2 /
    // (r1 + ra)), which simplifies to 2 mu ra / (r1 (r1 + ra)).
    const double speed = std::sqrt(2.0 * f.mu * (r2 - tolerance) / (r1 * (r1 + r2 - tolerance)));
    EXPECT_NEAR(up->GetVelocityAtWorldAngle(kCraftAngle).magnitude() / speed, 1.0, 1e-6);

    // Going down mirrors this: the burn is at the outer circle, and the periapsis stays one
    // tolerance above the inner one.
    const std::shared_ptr<Orbit> down = LocalTransfer::FindTransferOrbit(
        f.CircleLocation(r2, kCraftAngle, kT0), *f.Circle(r1, 2.0, kT0), tolerance);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->periapsis, r1 + tolerance, 1.0);
}

TEST_F(LocalTransferTest, HohmannLeadGivesTheHohmannTransfer) {
    // With this lead the target reaches the point opposite the burn just when the craft does, so
    // the plain half ellipse is enough.
    const double lead = f.HohmannLead(Fixture::kR1, Fixture::kR2);
    const std::shared_ptr<Orbit> target = Target(lead);
    const std::vector<OrbitPathNode> path = Plan(target);
    ASSERT_EQ(path.size(), 1u);
    // The planned leg may end one tolerance short of the full radius, so its cost agrees with the
    // ideal one only to a thousandth.
    EXPECT_NEAR(path[0].cost / f.HohmannDeltaV(Fixture::kR1, Fixture::kR2), 1.0, 1e-3);
    const double meeting = MeetingTime(path[0]);
    EXPECT_NEAR(meeting, kT0 + f.HohmannTime(Fixture::kR1, Fixture::kR2), 1e-3 * target->period);
    EXPECT_LE(Distance(*path[0].orbit, *target, meeting), Fixture::kTolerance);
}

TEST_F(LocalTransferTest, OtherLeadsMeetTheTargetOnALongerWay) {
    const double hohmann = f.HohmannLead(Fixture::kR1, Fixture::kR2);
    // Just short of the window, just past it and far past it. Here the half ellipse arrives at the
    // wrong moment, so the cost is not checked, only that one leg exists and ends within tolerance
    // of the target.
    for (double lead : {hohmann - 2.0 * kDegree, hohmann + 2.0 * kDegree, hohmann + 90.0 * kDegree}) {
        const std::shared_ptr<Orbit> target = Target(lead);
        const std::vector<OrbitPathNode> path = Plan(target);
        ASSERT_EQ(path.size(), 1u) << lead;
        const double meeting = MeetingTime(path[0]);
        ASSERT_TRUE(std::isfinite(meeting)) << lead;
        EXPECT_GT(meeting, kT0);
        EXPECT_LE(Distance(*path[0].orbit, *target, meeting), Fixture::kTolerance) << lead;
    }
}

TEST_F(LocalTransferTest, PhaseOffsetIsTheLeadBeyondTheHohmannLead) {
    const double hohmann = f.HohmannLead(Fixture::kR1, Fixture::kR2);
    // Whole degrees are exact in a double, so the loop does reach 300.
    for (double degrees = 20.0; degrees <= 300.0; degrees += 20.0) {
        const double lead = degrees * kDegree;
        const std::shared_ptr<Orbit> target = Target(lead);
        const std::shared_ptr<Orbit> transfer =
            LocalTransfer::FindTransferOrbit(Craft(), *target, Fixture::kTolerance);
        ASSERT_TRUE(transfer) << degrees;
        const double offset = LocalTransfer::GetPhaseOffset(Craft(), *transfer, *target);
        // Wrapped because the offset may differ by a full turn: if the Hohmann lead were 10
        // degrees, a lead of 300 would give 290, the same as -70. The limit of 0.01 radians is
        // about 0.6 degrees.
        EXPECT_NEAR(testing::WrappedAngle(offset - (lead - hohmann)), 0.0, 0.01) << degrees;
    }
}

TEST_F(LocalTransferTest, ALegWithoutAMeetingTimeIsNeverAdded) {
    // A target whose passage times are unknown: the shape still gives transfers that reach it, but no
    // meeting time can be checked.
    const std::shared_ptr<Orbit> target = Target(f.HohmannLead(Fixture::kR1, Fixture::kR2));
    target->periapsisPassageTime = std::nan("");
    // Shows that the shape alone can be solved, so the empty plan below comes from the unknown
    // times and not from an orbit out of reach.
    ASSERT_TRUE(LocalTransfer::FindTransferOrbit(Craft(), *target, Fixture::kTolerance));
    EXPECT_TRUE(Plan(target).empty());
}

TEST_F(LocalTransferTest, LevelsFollowWhetherTheTransferAlreadyMeetsTheTarget) {
    const std::shared_ptr<Orbit> target = Target(1.0);
    const double period = target->period;
    // The same orbit serves as both arguments because the two times used here are overwritten
    // right away.
    FlybyTimeData data(*target, *target, kT0, kT0, false);
    data.targetTime = 5000.0;
    data.transferTime = 5000.0 + 3.25 * period;  // n = 3
    struct Case {
        bool meets, below;
        int from, to;
    };
    // The quotient 3.25 is rounded down to n = 3. A transfer that already meets the target tries
    // both n and n + 1, whatever `below` says. Otherwise only one level is left: n + 1 = 4 from
    // below, n = 3 from above.
    const Case cases[] = {{true, true, 3, 4}, {true, false, 3, 4}, {false, true, 4, 4}, {false, false, 3, 3}};
    for (const Case& c : cases) {
        int from = 0;
        int to = 0;
        FlybyWindow::GetLevels(c.meets, c.below, *target, data, from, to);
        EXPECT_EQ(from, c.from) << c.meets << c.below;
        EXPECT_EQ(to, c.to) << c.meets << c.below;
    }

    // Beyond the int range the smallest int, as for an infinite quotient; NaN gives 0.
    constexpr int kSmallest = std::numeric_limits<int>::min();
    // The quotient is rounded down, not towards zero: -0.5 gives -1, so the levels are -1 and 0.
    // Converting a double outside the int range is undefined in C++, so the large quotients check
    // that the result is a fixed one.
    const struct {
        double difference;
        int n;
    } quotients[] = {{-0.5 * period, -1},
                     {1.0e12 * period, kSmallest},
                     {-1.0e12 * period, kSmallest},
                     {std::numeric_limits<double>::infinity(), kSmallest},
                     {std::nan(""), 0}};
    for (const auto& q : quotients) {
        data.transferTime = data.targetTime + q.difference;
        int from = 0;
        int to = 0;
        FlybyWindow::GetLevels(true, true, *target, data, from, to);
        EXPECT_EQ(from, q.n) << q.difference;
        EXPECT_EQ(to, q.n + 1) << q.difference;
    }
}

TEST_F(LocalTransferTest, FlybyTakesTheLaterCrossingUnlessAskedForTheEarlier) {
    const std::shared_ptr<Orbit> target = Target(1.0);
    const Location craft = Craft();
    // 1.3 times the circular speed gives eccentricity 1.3² - 1 = 0.69 and an apoapsis of 1.69 /
    // 0.31, about 5.45 times kR1. The orbit thus passes the target's radius twice, once going out
    // and once coming back.
    const auto crossing = std::make_shared<Orbit>(
        Location(kT0, craft.planet, craft.position, craft.velocity * 1.3), true, false);
    const FlybyTimeData later(*crossing, *target, kT0, kT0, false);
    // The last argument picks the crossing: true takes the one on the way out, false the one on
    // the way back.
    const FlybyTimeData earlier(*crossing, *target, kT0, kT0, true);
    EXPECT_GT(later.transferTime, earlier.transferTime);
    EXPECT_GT(earlier.transferTime, kT0);
    for (const FlybyTimeData& data : {later, earlier}) {
        // Both orbits are at the target radius then.
        EXPECT_NEAR(crossing->GetLocation(data.transferTime).position.magnitude() / Fixture::kR2, 1.0, 1e-6);
        // Early means that the craft gets to the crossing before the target. TimeDifference drops
        // the sign, so the two are needed together to tell which one waits.
        EXPECT_EQ(data.IsEarly(), data.transferTime < data.targetTime);
        EXPECT_EQ(data.TimeDifference(), std::abs(data.transferTime - data.targetTime));
    }
}

TEST(OrbitPathTreeTest, CheapestPathFollowsTheLeastCost) {
    // The orbits are null and the draw action is empty, so the ranking can depend on nothing but
    // the costs.
    const auto none = [](engine::Color) {};
    struct Case {
        const char* what;
        std::vector<double> costs;  // of the children of the root, in order
        int expected;               // child index, -1 for an empty path
    };
    const double nan = std::nan("");
    // A later child wins only with a smaller cost: 5 then 4 takes the second, 5 then 5 keeps the
    // first. A NaN after a number does not win, yet a NaN that is the only child is still taken.
    const Case cases[] = {
        {"equal costs", {5.0, 5.0}, 0}, {"empty", {}, -1},
        {"one NaN child", {nan}, 0},    {"cheaper later", {5.0, 4.0}, 1},
        {"NaN later", {5.0, nan}, 0},
    };
    for (const Case& c : cases) {
        OrbitPathTree root;
        for (double cost : c.costs) root.AddChild(nullptr, cost, none);
        const std::vector<OrbitPathNode> path = root.GetCheapestPath();
        double cost = 0.0;
        const OrbitPathTree* leaf = root.FindCheapestLeaf(cost);
        // An empty tree has no leaf: the search returns null and the path is empty, without the
        // root in it.
        if (c.expected < 0) {
            EXPECT_TRUE(path.empty()) << c.what;
            EXPECT_EQ(leaf, nullptr) << c.what;
            continue;
        }
        EXPECT_EQ(leaf, root.children[c.expected].get()) << c.what;
        ASSERT_EQ(path.size(), 1u) << c.what;
        // Bits are compared because NaN is not equal to itself, so a plain comparison would fail
        // the case with the single NaN child.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(path[0].cost),
                  std::bit_cast<std::uint64_t>(c.costs[c.expected]))
            << c.what;
    }

    // Two-leg paths rank by the sum, first leg first.
    OrbitPathTree root;
    // AddChild returns the new child, so the second call adds a grandchild. The sums are 7 - 1 = 6
    // and 6 - 1 = 5, so the second path wins although it was added later.
    root.AddChild(nullptr, 7.0, none).AddChild(nullptr, -1.0, none);
    OrbitPathTree& cheap = root.AddChild(nullptr, 6.0, none);
    cheap.AddChild(nullptr, -1.0, none);
    double cost = 0.0;
    EXPECT_EQ(root.FindCheapestLeaf(cost), cheap.children[0].get());
    EXPECT_EQ(cost, 5.0);
    const std::vector<OrbitPathNode> path = root.GetCheapestPath();
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[0].cost, 6.0);
    EXPECT_EQ(path[1].cost, -1.0);
}

// The navigation's use: the craft coasts, and every 10 s of world time the transfer is planned afresh, and
// the burn point shown while there is none.
TEST_F(LocalTransferTest, ReplanningWhileCoastingFindsTheHohmannWindow) {
    const double r2 = Fixture::kR2;
    const double hohmann = f.HohmannLead(Fixture::kR1, r2);
    const double step = 10.0;
    // The craft on the inner circle is faster than the target, so the lead shrinks as both coast,
    // from each of these starts down to the Hohmann lead.
    for (double startLead : {100.0, 200.0, 300.0}) {
        const std::shared_ptr<Orbit> craftOrbit = f.Circle(Fixture::kR1, kCraftAngle, kT0);
        const std::shared_ptr<Orbit> target = Target(startLead * kDegree);
        std::vector<double> burnTimes;
        std::optional<OrbitPathNode> found;
        double foundTime = 0.0;
        for (double t = kT0; t < kT0 + 3.0 * target->period && !found; t += step) {
            const Location craft = craftOrbit->GetLocation(t);
            // A new tree each round, so legs from an earlier time cannot take part in the ranking.
            OrbitPathTree maneuvers;
            LocalTransfer::PlanTransfer(craft, craftOrbit, target, Label, Fixture::kTolerance, maneuvers);
            const std::vector<OrbitPathNode> path = maneuvers.GetCheapestPath();
            if (path.size() == 1) {
                const Orbit& leg = *path[0].orbit;
                // The radius half a turn from the periapsis, which is the leg's apoapsis.
                const double opposite = Kepler::GetRadiusAtAngle(leg, leg.arg + kPi);
                // The planner also returns longer legs outside the window, and those climb well
                // past the target. With r2 = 800000, an apoapsis of 900000 is accepted (100000
                // against a limit of 135000), while 1000000 is not (200000 against 150000).
                if (std::abs(opposite - r2) <= 0.15 * leg.apoapsis) {
                    found.emplace(path[0]);
                    foundTime = t;
                    // Leaves before a burn point is recorded, so burnTimes holds only predictions
                    // made before the window.
                    break;
                }
            }
            std::shared_ptr<Orbit> transfer;
            std::optional<Location> burn;
            LocalTransfer::FindBurnPoint(craft, *craftOrbit, *target, Fixture::kTolerance, transfer, burn);
            ASSERT_TRUE(burn) << startLead << " at " << t;
            ASSERT_TRUE(transfer) << startLead << " at " << t;
            // Turns the place of the burn into the next time the craft passes it, which can be
            // compared with the time the window was really found.
            burnTimes.push_back(craftOrbit->GetNextTimeAtWorldAngle(t, burn->position.AngleRadians()));
        }
        ASSERT_TRUE(found) << startLead;
        // The window must not be open in the first round, and back() below needs at least one
        // element.
        ASSERT_FALSE(burnTimes.empty());
        // Each prediction has to be at least as close to the found time as the one before, with a
        // microsecond allowed for rounding. A burn marker that jumped away while coasting would
        // fail here.
        for (std::size_t i = 1; i < burnTimes.size(); ++i)
            EXPECT_LE(std::abs(burnTimes[i] - foundTime), std::abs(burnTimes[i - 1] - foundTime) + 1e-6)
                << startLead << " step " << i;
        // The last prediction was made one step before the window was found, and the search sees
        // the window only on its 10 s grid, so one step is the best that can be asked.
        EXPECT_LE(std::abs(burnTimes.back() - foundTime), step) << startLead;

        const double craftAngle = craftOrbit->GetLocation(foundTime).position.AngleRadians();
        const double targetAngle = target->GetLocation(foundTime).position.AngleRadians();
        EXPECT_NEAR(testing::WrappedAngle(targetAngle - craftAngle - hohmann), 0.0, 1.0 * kDegree)
            << startLead;
        // Looser than in the test with the exact lead, since the burn is up to a step away from
        // the ideal moment.
        EXPECT_NEAR(found->cost / f.HohmannDeltaV(Fixture::kR1, r2), 1.0, 5e-3) << startLead;

        // Drawing marks the leg as meeting the target and draws it dashed with its end label.
        testing::DashedOrbitRecorder recorder;
        // Works out the expected meeting from the two orbits before the draw changes the leg's end
        // time.
        const FlybyTimeData meeting(*found->orbit, *target, foundTime,
                                    target->GetTimeAtWorldAngle(foundTime, craftAngle), false);
        found->draw(engine::Color::White());
        EXPECT_EQ(found->orbit->pathType, PathType::Encounter);
        EXPECT_FALSE(found->orbit->nextPlanet);
        EXPECT_EQ(found->orbit->encounterText(), "Meet");
        EXPECT_NEAR(found->orbit->orbitEndTime, meeting.transferTime, 1e-6 * target->period);
        ASSERT_EQ(recorder.calls.size(), 1u);
        EXPECT_EQ(recorder.calls[0].orbit, found->orbit.get());
        EXPECT_FALSE(recorder.calls[0].showApsides);
        EXPECT_FALSE(recorder.calls[0].showStartLabel);
        EXPECT_TRUE(recorder.calls[0].showEndLabel);
        EXPECT_EQ(recorder.calls[0].color.a, 1.0f);

        // The same call again gives the same bits.
        OrbitPathTree again;
        // Planned again after the first leg has been drawn, so this also shows that neither
        // planning nor drawing leaves anything behind that changes the next result. Comparing bits
        // catches even a difference in the last digit.
        LocalTransfer::PlanTransfer(craftOrbit->GetLocation(foundTime), craftOrbit, target, Label,
                                    Fixture::kTolerance, again);
        const std::vector<OrbitPathNode> repeat = again.GetCheapestPath();
        ASSERT_EQ(repeat.size(), 1u);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(repeat[0].cost), std::bit_cast<std::uint64_t>(found->cost));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(repeat[0].orbit->sma),
                  std::bit_cast<std::uint64_t>(found->orbit->sma));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(repeat[0].orbit->arg),
                  std::bit_cast<std::uint64_t>(found->orbit->arg));
    }
}

}  // namespace
}  // namespace Tavo
