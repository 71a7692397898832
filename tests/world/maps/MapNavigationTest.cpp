/*
 * Checks which transfer the map navigation plans and draws from the player's craft to a target,
 * and what it leaves in its transfer window: burn now, wait for a burn point, or nothing. A test
 * places a craft, sets a target and calls DrawNavigation, then compares the window and the orbits
 * the recorder caught. The recorder gathers calls across draws, so tests that draw more than once
 * clear it when they look at its contents. The first group stays around Earth and its Moon; the
 * later fixtures add the Sun for trips to Mars and for the return from a moon.
 */
#include "src/world/maps/MapNavigation.h"

#include "src/world/Kepler.h"
#include "src/world/maps/OrbitPointWarp.h"
#include "tests/world/maps/NavigationScene.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <ostream>
#include <vector>

namespace Tavo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;

using Window = MapNavigation::TransferWindow;
using testing::TestMapRocket;

// The window's four items, the burn location by whether there is one.
struct Flags {
    bool hasBurnPoint;
    bool burnLocation;
    bool transferNow;
    bool roughBurnPoint;
    bool operator==(const Flags&) const = default;
    // Lets GoogleTest print the four values when a comparison fails.
    friend std::ostream& operator<<(std::ostream& out, const Flags& f) {
        return out << "(" << f.hasBurnPoint << ", " << f.burnLocation << ", " << f.transferNow << ", "
                   << f.roughBurnPoint << ")";
    }
};
Flags Of(const Window& w) {
    return {w.hasBurnPoint, w.burnLocation.has_value(), w.transferNow, w.roughBurnPoint};
}
// The two windows most tests expect: burn at once, with no burn point to wait for, and no plan at
// all.
const Flags kNow{false, false, true, false};
const Flags kNothing{false, false, false, false};

class MapNavigationTest : public testing::NavigationScene {};

TEST_F(MapNavigationTest, RocketTargetsWithinTenKilometresGetNoNavigation) {
    struct Case {
        const char* what;
        bool craftAtMoon;
        double apart;  // m, in the planets' own frames
        bool drawn;
    };
    // In the last case the radii differ by 9 km but belong to different planets, 300 km around the
    // Moon and 309 km around Earth. The craft are not really close, so the ten-kilometre rule must
    // not apply.
    const Case cases[] = {{"9 km", false, 9000, false},
                          {"11 km", false, 11000, true},
                          {"at the Moon, 9 km in the frames", true, 9000, true}};
    for (const Case& c : cases) {
        Planet& home = c.craftAtMoon ? Moon() : Earth();
        const double r = c.craftAtMoon ? 300000.0 : kR1;
        AddCraft(Circle(home, r, 0.0));
        // Both orbits start in the same direction from their planet, so the difference in radius
        // is the whole distance between them.
        navigation->SetTarget(AddRocket("Target", Circle(Earth(), r + c.apart, 0.0)));
        // The scene and its recorder are shared by the cases; an earlier drawing would make an
        // undrawn case look drawn.
        recorder.calls.clear();
        navigation->DrawNavigation();
        EXPECT_EQ(Drawn(), c.drawn) << c.what;
    }
}

TEST_F(MapNavigationTest, TheTargetIsForgottenWhenItBecomesThePlayerOrIsDestroyed) {
    TestMapRocket* target = CraftAndTarget(1.0);
    auto other = AddPlayer("Other", Earth(), {kR1, 0});
    controller->player.SetValue(other.player);
    EXPECT_EQ(navigation->target.Value().Get(), target) << "another player keeps it";
    // The target's own player takes control, and a craft cannot navigate to itself, so the target
    // is dropped.
    controller->player.SetValue(target->player.Get());
    EXPECT_FALSE(navigation->target.Value());

    // Control has to leave the rocket before it can be targeted again for the second half of the
    // test.
    controller->player.SetValue(other.player);
    navigation->ToggleTarget(target);
    ASSERT_EQ(navigation->target.Value().Get(), target);
    // Destroys at once, without a frame in between. From here on the raw pointer must not be used;
    // the navigation's own reference has to read as empty.
    engine::DestroyImmediate(target->sceneObject());
    EXPECT_FALSE(navigation->target.Value());
}

TEST_F(MapNavigationTest, ToggleTargetSetsAndClears) {
    TestMapRocket* target = CraftAndTarget(1.0);
    // The scene helper has already set this target, so the first toggle clears it and the second
    // sets it again.
    navigation->ToggleTarget(target);
    EXPECT_FALSE(navigation->target.Value());
    navigation->ToggleTarget(target);
    EXPECT_EQ(navigation->target.Value().Get(), target);
}

TEST_F(MapNavigationTest, TheTargetIconShowsOnlyOnTheOpenMapOverATargetWhenAsked) {
    navigation->targetIcon = engine::SceneObject::Create("Target Icon")->transform();
    const auto shown = [&] { return navigation->targetIcon->sceneObject()->activeSelf(); };
    TestMapRocket* target = CraftAndTarget(1.0);
    OpenMap(true);
    struct Case {
        const char* what;
        bool open;
        bool hasTarget;
        bool show;
        bool shown;
    };
    // The icon needs three things together: an open map, a target and the request to show it. Each
    // hidden case takes away exactly one of them.
    const Case cases[] = {{"asked", true, true, true, true},
                          {"not asked", true, true, false, false},
                          {"no target", true, false, true, false},
                          {"map closed", false, true, true, false}};
    for (const Case& c : cases) {
        OpenMap(c.open);
        navigation->SetTarget(c.hasTarget ? target : nullptr);
        navigation->DrawTargetIcon(c.show);
        EXPECT_EQ(shown(), c.shown) << c.what;
    }
}

TEST_F(MapNavigationTest, ATargetLeadingByTheHohmannLeadIsReachedByABurnNow) {
    CraftAndTarget(HohmannLead());
    navigation->DrawNavigation();
    EXPECT_EQ(Of(navigation->window), kNow);
    ASSERT_EQ(recorder.calls.size(), 1u);
    // The orbit starts at the burn and ends at the meeting, so its two end times give the
    // departure speed and the arrival radius. The radius may be off by 1.05 x 2500 = 2625 m.
    Orbit& transfer = recorder.calls[0].orbit;
    EXPECT_TRUE(recorder.calls[0].showEndLabel);
    EXPECT_EQ(transfer.pathType, PathType::Encounter);
    EXPECT_NEAR(transfer.GetLocation(transfer.orbitEndTime).position.magnitude(), kR2, 1.05 * 2500);
    // Subtracting the speeds gives the size of the burn only because a Hohmann burn runs along the
    // motion. It has to match the textbook value within half a percent.
    const double deltaV = transfer.GetLocation(transfer.orbitStartTime).velocity.magnitude() -
                          CraftOrbit().GetLocation(0).velocity.magnitude();
    EXPECT_NEAR(deltaV / HohmannDeltaV(), 1.0, 0.005);
}

TEST_F(MapNavigationTest, ATargetFarAheadGetsABurnPointOnTheCraftsOrbit) {
    // Much more lead than a transfer can use at once, so the craft has to wait until the angle has
    // closed.
    CraftAndTarget(150 * kDegree);
    navigation->DrawNavigation();
    const Window& window = navigation->window;
    ASSERT_TRUE(window.hasBurnPoint);
    EXPECT_FALSE(window.transferNow);
    EXPECT_FALSE(window.roughBurnPoint);
    // Asserted before the location is read, since dereferencing an empty optional is undefined.
    ASSERT_TRUE(window.burnLocation);
    const Location& p = *window.burnLocation;
    // The craft's own passage there, within one turn.
    EXPECT_GT(p.time, 0.0);
    // The upper bound rules out a later passage: the same position comes round again after each
    // full period, but the burn point must be the first one.
    EXPECT_LT(p.time, CraftOrbit().period);
    EXPECT_LT((CraftOrbit().GetLocation(p.time).position - p.position).magnitude(), 1.0);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_TRUE(recorder.calls[0].showEndLabel);
    Orbit& transfer = recorder.calls[0].orbit;
    EXPECT_NEAR(transfer.GetLocation(transfer.orbitEndTime).position.magnitude(), kR2, 1.05 * 2500);
}

TEST_F(MapNavigationTest, FullPlanningWaitsForSlowEnoughWarpUnlessAWarpToAPointRuns) {
    struct Case {
        const char* what;
        double realSecondsPerOrbit;
        bool warping;
        Window expected;
    };
    CraftAndTarget(HohmannLead());
    const Window now{false, std::nullopt, true, false};
    // One orbit passing in 11 real seconds is slow enough for full planning and one in 10 is not,
    // so the limit lies at 10 or just above. The empty window of the second case is not compared;
    // it merely selects the other branch below.
    const Case cases[] = {
        {"11 s", 11, false, now}, {"10 s", 10, false, {}}, {"10 s, warping", 10, true, now}};
    for (const Case& c : cases) {
        // Warp speed is game time over real time, so dividing the period by the wanted seconds
        // makes one orbit take just that long.
        clock->timewarpSpeed = CraftOrbit().period / c.realSecondsPerOrbit;
        if (c.warping)
            warpTo->warp = std::make_unique<OrbitPointWarp>(OrbitPointChoice(craft, &Earth(), 1.0), 0, 100);
        navigation->DrawNavigation();
        if (c.expected.transferNow) {
            EXPECT_EQ(Of(navigation->window), Of(c.expected)) << c.what;
        } else {
            // Without full planning there is still a burn point to show, but no claim that the
            // craft can leave now.
            EXPECT_TRUE(navigation->window.hasBurnPoint) << c.what;
            EXPECT_FALSE(navigation->window.transferNow) << c.what;
        }
        // Ends the warp, so that it affects no case but its own.
        warpTo->warp.reset();
    }
}

TEST_F(MapNavigationTest, ACraftAlreadyEnteringTheTargetMoonOnlyShowsItsOrbit) {
    AddCraft(Circle(Earth(), kR1, 0.0));
    auto first = std::make_shared<Orbit>(Circle(Earth(), kR1, 0.0), true, false);
    auto second = std::make_shared<Orbit>(Circle(Moon(), 200000.0, 0.0, 1000.0), true, false);
    // Replaces the craft's single orbit with a path that continues around the Moon, which is what
    // tells the navigation that the target will be entered anyway.
    craft->trajectory = Trajectory(std::vector<std::shared_ptr<I_Path>>{first, second});
    navigation->SetTarget(Moon().mapPlanet.Get());
    navigation->DrawNavigation();
    ASSERT_EQ(recorder.calls.size(), 1u);
    // Compares addresses: the craft's own first orbit is drawn, not a transfer computed anew.
    EXPECT_EQ(recorder.calls[0].drawn, first.get());
    EXPECT_FALSE(recorder.calls[0].showStartLabel);
    EXPECT_FALSE(recorder.calls[0].showEndLabel);
    EXPECT_EQ(Of(navigation->window), kNothing);
}

// An escape orbit around the Moon whose exit velocity points `off` degrees from the Moon's motion.
TEST_F(MapNavigationTest, AnEscapeIsAlignedAlongOrAgainstThePlanetsMotion) {
    struct Case {
        double off;
        double limit;
        bool aligned;
    };
    // The angle is measured to the line of motion, so both ways along it count. 175 degrees is 5
    // from straight backwards and passes a limit of 6; -170 is 10 from it and passes 18; 90 is as
    // far off as possible and fails.
    const Case cases[] = {{3, 6, true},   {10, 6, false},  {10, 18, true},  {-10, 18, true},
                          {175, 6, true}, {90, 18, false}, {-170, 18, true}};
    const Location moonNow = Moon().GetLocation(0.0);
    const double motion = moonNow.velocity.AngleRadians();
    for (const Case& c : cases) {
        // A hyperbola straight out: the exit direction is the radial direction of the start.
        const double direction = motion + c.off * kDegree;
        // The sideways speed of one millimetre per second keeps the angular momentum from being
        // zero, so the orbit is a very thin hyperbola and not a straight line.
        const Location start(
            0.0, &Moon(), Double2::CosSin(direction, 300000.0),
            Double2::CosSin(direction, 3000.0) + Double2::CosSin(direction + kPi / 2.0, 1e-3));
        Orbit escape(start, true, false);
        const double exitAngle = escape.GetLocation(escape.orbitEndTime).velocity.AngleRadians();
        // Half a degree is enough, as the tightest case above, 175 against a limit of 6, has a
        // margin of one degree.
        ASSERT_NEAR(testing::WrappedAngle(exitAngle - direction), 0.0, 0.5 * kDegree) << c.off;
        const Location location(0.0, &Moon(), start.position, start.velocity);
        EXPECT_EQ(MapNavigation::IsEscapeAligned(location, c.limit, escape), c.aligned)
            << c.off << " " << c.limit;
    }
}

TEST_F(MapNavigationTest, MeetingAtTheApsisAllowsAFractionOfTheApoapsis) {
    // These values give a periapsis of a(1 - e) = kR1 and an apoapsis of a(1 + e) = kR2, an
    // ellipse that touches both circles.
    const Orbit transfer((kR1 + kR2) / 2.0, (kR2 - kR1) / (kR2 + kR1), 0.0, 1, &Earth(), PathType::Eternal,
                         nullptr);
    struct Case {
        double target;  // radius of the circular target orbit
        bool below;
        bool meets;
    };
    // With below set, the target is compared with the apoapsis: 14 percent beyond kR2 still meets
    // and 16 percent does not. Without it the periapsis counts, so kR1 meets and kR2 fails.
    const Case cases[] = {{kR2, true, true},
                          {kR2 + 0.14 * kR2, true, true},
                          {kR2 + 0.16 * kR2, true, false},
                          {kR1, false, true},
                          {kR2, false, false}};
    for (const Case& c : cases) {
        const Orbit target(c.target, 0.0, 0.0, 1, &Earth(), PathType::Eternal, nullptr);
        EXPECT_EQ(MapNavigation::MeetsAtApsis(transfer, target, c.below), c.meets)
            << c.target << " " << c.below;
    }
}

TEST_F(MapNavigationTest, NoNavigationWithoutOrbitsOnBothSides) {
    TestMapRocket* target = CraftAndTarget(HohmannLead());
    struct Case {
        const char* what;
        bool craftPath;
        bool targetPath;
    };
    for (const Case& c :
         {Case{"craft without a path", false, true}, Case{"target without a path", true, false}}) {
        craft->trajectory =
            c.craftPath ? Trajectory::CreateTrajectory(Circle(Earth(), kR1, 0.0)) : Trajectory();
        target->trajectory =
            c.targetPath ? Trajectory::CreateTrajectory(Circle(Earth(), kR2, 1.0)) : Trajectory();
        // Filled with values no case expects, so that finding nothing afterwards proves the draw
        // cleared the old window and did not merely leave it alone.
        navigation->window = {true, std::nullopt, true, true};
        navigation->DrawNavigation();
        EXPECT_EQ(Of(navigation->window), kNothing) << c.what;
        EXPECT_TRUE(recorder.calls.empty()) << c.what;
    }
}

// The Sun, Earth and Mars of the planning tests, Mars placed by its lead over the Hohmann lead.
class InterplanetaryNavigationTest : public testing::NavigationScene {
protected:
    using Solar = testing::SolarTransferFixture;

    void Place(double marsLeadOverHohmann) {
        // Zero puts Mars exactly where a Hohmann transfer leaving now would meet it; a positive
        // value puts it further ahead. Venus stays at its own Hohmann lead.
        solar.emplace(Solar::Bodies(Solar::HohmannLead(Solar::kMarsSma) + marsLeadOverHohmann,
                                    Solar::HohmannLead(Solar::kVenusSma)));
        Prepare(*solar);
    }
    Planet& SolarEarth() { return (*solar)["Earth"]; }
    Planet& Mars() { return (*solar)["Mars"]; }
    Location Parking(double angle) const {
        Planet& earth = (*solar)["Earth"];
        // Circular speed, the root of mass over radius, which works because mass here already
        // includes the gravitational constant.
        const double speed = std::sqrt(earth.mass / Solar::kParking);
        // The velocity points a quarter turn behind the position, so the craft circles clockwise:
        // at angle 0 it stands at (r, 0) and moves along (0, -speed).
        return Location(0.0, &earth, Double2::CosSin(angle, Solar::kParking),
                        Double2::CosSin(angle - kPi / 2.0, speed));
    }
    void NavigateFrom(double parkingAngle) {
        AddCraft(Parking(parkingAngle));
        navigation->SetTarget(Mars().mapPlanet.Get());
        // Cleared after the set-up and just before drawing, so a test may call this twice and
        // still count only the latest orbits.
        recorder.calls.clear();
        navigation->DrawNavigation();
    }

    std::optional<testing::SolarSystem> solar;
};

TEST_F(InterplanetaryNavigationTest, AnAlignedExitBurnsNowAndElsewhereTheOrbitEscapeGivesTheBurnPoint) {
    // Three degrees short of the ideal lead, close enough for a transfer to be planned at once.
    // What then decides is where the craft is on its parking orbit.
    Place(-3 * kDegree);
    // From here the exit of a burn now runs within two degrees of Earth's motion.
    NavigateFrom(1.0);
    EXPECT_EQ(Of(navigation->window), kNow);
    // Two legs are drawn: the escape from Earth first, then the transfer around the Sun.
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].orbit.Planet().Get(), &SolarEarth());
    EXPECT_EQ(recorder.calls[1].orbit.Planet().Get(), &(*solar)["Sun"]);

    // A quarter turn on, the burn waits for the orbit escape's point, passed by the craft.
    NavigateFrom(kPi / 2.0 + 1.0);
    const Window& window = navigation->window;
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // between its arguments.
    EXPECT_EQ(Of(window), (Flags{true, true, false, false}));
    ASSERT_TRUE(window.burnLocation);
    EXPECT_EQ(window.burnLocation->planet.Get(), &SolarEarth());
    EXPECT_LT((CraftOrbit().GetLocation(window.burnLocation->time).position - window.burnLocation->position)
                  .magnitude(),
              1.0);
    EXPECT_EQ(recorder.calls.size(), 2u);
}

TEST_F(InterplanetaryNavigationTest, MarsFarAheadGetsTheRoughBurnPoint) {
    // Now Mars is so far ahead that the wait is a matter of Earth's own motion, not of the craft's
    // place on its parking orbit.
    Place(30 * kDegree);
    NavigateFrom(0.0);
    const Window& window = navigation->window;
    ASSERT_TRUE(window.hasBurnPoint);
    EXPECT_FALSE(window.transferNow);
    EXPECT_TRUE(window.roughBurnPoint);
    ASSERT_TRUE(window.burnLocation);
    // The place of Earth on its own orbit at the burn time.
    const Location& b = *window.burnLocation;
    // The rough point lies on Earth's path around the Sun, unlike the exact one, which is given
    // around Earth on the craft's orbit.
    EXPECT_EQ(b.planet.Get(), &(*solar)["Sun"]);
    EXPECT_GT(b.time, 0.0);
    // The error is taken relative to the size of Earth's orbit, since an absolute limit in metres
    // would be too strict at such distances.
    EXPECT_LT((SolarEarth().GetLocation(b.time).position - b.position).magnitude() / Solar::kEarthSma, 1e-6);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].orbit.Planet().Get(), &(*solar)["Sun"]);
}

// A Moon around an Earth that orbits the Sun: the return goes to a low circle around Earth.
class ReturnFromMoonTest : public testing::NavigationScene {
protected:
    using Solar = testing::SolarTransferFixture;

    void SetUp() override {
        NavigationScene::SetUp();
        std::vector<testing::SolarSystem::Body> bodies =
            Solar::Bodies(Solar::HohmannLead(Solar::kMarsSma), Solar::HohmannLead(Solar::kVenusSma));
        // Relies on the list starting with the Sun and Earth. The new Moon is appended after them,
        // so its parent comes before it.
        bodies.resize(2);  // the Sun and Earth
        testing::SolarSystem::Body moon = testing::BareBody("Moon", 100000.0);
        moon.gravity = 1.62;
        moon.parent = "Earth";
        moon.sma = 2.0e7;
        moon.fileDirection = 1;
        bodies.push_back(moon);
        planets.emplace(bodies);
        Prepare(*planets);
    }
    Planet& HomeEarth() { return (*planets)["Earth"]; }
    Planet& HomeMoon() { return (*planets)["Moon"]; }

    // At `angle` around the Moon, 300 km out, clockwise at `escapes` times the escape speed.
    void NavigateFrom(double angle, double escapes) {
        // The root of 2 x mass / radius is the escape speed. At 1.3 times that the path is a
        // hyperbola; at 0.8 it is a closed ellipse with its low point here and its high point at
        // 300 km x 1.28 / 0.72, about 533 km.
        const double speed = escapes * std::sqrt(2.0 * HomeMoon().mass / 300000.0);
        AddCraft(Location(0.0, &HomeMoon(), Double2::CosSin(angle, 300000.0),
                          Double2::CosSin(angle - kPi / 2.0, speed)));
        navigation->SetTarget(HomeEarth().mapPlanet.Get());
        recorder.calls.clear();
        navigation->DrawNavigation();
    }
    // Degrees between the escape's exit and the line of the Moon's motion.
    double ExitOffLine(const Orbit& escape) {
        const double motion = HomeMoon().GetLocation(0.0).velocity.AngleRadians();
        // Queries a copy, so the recorded orbit stays as it was drawn.
        Orbit copy = escape;
        const double exit = copy.GetLocation(copy.orbitEndTime).velocity.AngleRadians();
        const double off = std::abs(testing::WrappedAngle(exit - motion)) / kDegree;
        // Folds the angle onto the line, so backwards counts like forwards: an exit 169 degrees
        // from the motion is 11 degrees off the line.
        return std::min(off, 180.0 - off);
    }

    std::optional<testing::SolarSystem> planets;
};

TEST_F(ReturnFromMoonTest, AnEscapingCraftAcceptsAnExitWithinEighteenDegrees) {
    // Here the exit runs about 11 degrees off the Moon's line.
    NavigateFrom(3.7, 1.3);
    EXPECT_EQ(Of(navigation->window), kNow);
    ASSERT_EQ(recorder.calls.size(), 2u);
    const double off = ExitOffLine(recorder.calls[0].orbit);
    // The two bounds show which limit was used: more than 6 degrees would be refused to a craft on
    // a closed orbit, less than 18 is accepted from one already escaping.
    EXPECT_GT(off, 6.0);
    EXPECT_LT(off, 18.0);
    EXPECT_FALSE(recorder.calls[0].showEndLabel) << "no labels on an escaping path";
    EXPECT_FALSE(recorder.calls[1].showStartLabel);
    EXPECT_EQ(recorder.calls[0].orbit.Planet().Get(), &HomeMoon());
    const Orbit& parentLeg = recorder.calls[1].orbit;
    EXPECT_EQ(parentLeg.Planet().Get(), &HomeEarth());
    EXPECT_EQ(parentLeg.pathType, PathType::Encounter);
    // The return aims for a periapsis at Earth's descending timewarp radius, within 1050 m.
    EXPECT_NEAR(parentLeg.periapsis, HomeEarth().TimewarpRadius_Descend(), 1000.0 * 1.05);
    // The drawn leg stops at the first periapsis after its start, where the true anomaly is 0, and
    // does not run on round Earth.
    EXPECT_NEAR(parentLeg.orbitEndTime, parentLeg.GetNextTimeAtTrueAnomaly(parentLeg.orbitStartTime, 0.0),
                1e-6);
}

TEST_F(ReturnFromMoonTest, ACraftStillInsideTheMoonsSphereGetsTheBurnPointForThatExit) {
    // The same place on a closed orbit: only six degrees count, so the craft waits for the burn point.
    NavigateFrom(3.7, 0.8);
    const MapNavigation::TransferWindow& window = navigation->window;
    ASSERT_TRUE(window.hasBurnPoint);
    EXPECT_FALSE(window.transferNow);
    ASSERT_TRUE(window.burnLocation);
    EXPECT_EQ(window.burnLocation->planet.Get(), &HomeMoon());
    // Zero is allowed, as the burn point may be where the craft already is.
    EXPECT_GE(window.burnLocation->time, 0.0);
    ASSERT_EQ(recorder.calls.size(), 2u);
    // Labels are back on both sides of the point where the two legs join, in contrast to the
    // escaping craft, whose legs carry none there.
    EXPECT_TRUE(recorder.calls[0].showEndLabel);
    EXPECT_TRUE(recorder.calls[1].showStartLabel);
}

}  // namespace
}  // namespace Tavo
