/*
 * Checks `Orbit` from its creation out of a state vector to its sampled points, timewarp stops and
 * encounters. The factory tests pass a position and velocity to `TryCreateOrbit` and look at the
 * path type, end time and next planet it settles on; the shape tests call the constructor
 * directly, so that size, eccentricity, angle and direction are known exactly. Results are held
 * against the start state, the single `Kepler` functions or one-second sampling. Orbit angles are
 * in radians, and `direction` is 1 for counter-clockwise and -1 for clockwise.
 */
#include "src/world/Orbit.h"
#include "src/world/Kepler.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

namespace Tavo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();

class OrbitTest : public ::testing::Test {
protected:
    std::shared_ptr<Orbit> Make(const Location& location, bool& success) {
        return Orbit::TryCreateOrbit(location, true, true, success);
    }

    // Members are built in this order and destroyed in reverse: the two references read `system`,
    // so they must stay below it, and the driver outlives the planets.
    engine::HeadlessDriver driver;
    testing::SolarSystem system{testing::EarthAndMoon(90.0)};
    Planet& earth = system["Earth"];
    Planet& moon = system["Moon"];
};

TEST_F(OrbitTest, StateVectorRoundTripsEveryPeriod) {
    const double r0 = 400000.0;
    // `mass` already includes the gravitational constant, so the circular speed is sqrt(mass / r)
    // with no further factor.
    const double circular = std::sqrt(earth.mass / r0);
    struct Case {
        double speedFactor;  // of the circular speed, at (r0, 0) moving +y or -y
        double sign;
        double tolerance;  // relative
    };
    // Near-circular orbits hold tight; eccentric ones hold to the solver's 1e-7 step.
    const Case cases[] = {{1.0, 1.0, 1e-9}, {1.0, -1.0, 1e-9},  {1.0001, 1.0, 1e-9},
                          {1.2, 1.0, 1e-7}, {1.38, -1.0, 1e-7}, {1.409, 1.0, 1e-7}};
    for (const Case& c : cases) {
        // Turning position and velocity by the same angle keeps the shape but moves the periapsis
        // off the x axis, so the argument of periapsis takes part in the round trip.
        const Location start(1000.0, &earth, Double2(r0, 0.0).Rotate(0.3),
                             Double2(0.0, c.sign * c.speedFactor * circular).Rotate(0.3));
        bool success = false;
        auto orbit = Make(start, success);
        ASSERT_TRUE(success) << c.speedFactor;
        EXPECT_EQ(orbit->direction, static_cast<int>(c.sign));
        // An error in the period adds up with each turn, so three turns show what one could hide.
        for (int k : {1, 3}) {
            const Location back = orbit->GetLocation(1000.0 + k * orbit->period);
            const double scale = r0;
            EXPECT_NEAR((back.position - start.position).magnitude() / scale, 0.0, c.tolerance)
                << "factor " << c.speedFactor << " k " << k << " ecc " << orbit->ecc;
            EXPECT_NEAR((back.velocity - start.velocity).magnitude() / start.velocity.magnitude(), 0.0,
                        c.tolerance * 10)
                << "factor " << c.speedFactor << " k " << k;
        }
    }
}

TEST_F(OrbitTest, NoOrbitAtRestRadialFarOutOrNaN) {
    const double r = 400000.0;
    struct Case {
        const char* what;
        Double2 position;
        Double2 velocity;
        bool success;
    };
    const double soi = moon.SOI;
    // The lower speed limit is inclusive: 0.0999 is refused and 0.1 accepted. Straight up has no
    // angular momentum, so there is no conic to describe it, however fast it is.
    const Case cases[] = {
        {"speed 0.05", {r, 0.0}, {0.0, 0.05}, false},
        {"speed just below 0.1", {r, 0.0}, {0.0, 0.0999}, false},
        {"speed 0.1", {r, 0.0}, {0.0, 0.1}, true},
        {"straight up", {r, 0.0}, {500.0, 0.0}, false},
        {"NaN velocity", {r, 0.0}, {std::nan(""), 1.0}, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a call that left the flag untouched
        // would fail here.
        bool success = !c.success;
        auto orbit = Make(Location(0.0, &earth, c.position, c.velocity), success);
        EXPECT_EQ(success, c.success) << c.what;
        EXPECT_EQ(orbit != nullptr, c.success) << c.what;
        // Built in place: the same answer and the same shape.
        std::optional<Orbit> inPlace;
        EXPECT_EQ(
            Orbit::TryCreateOrbitInPlace(Location(0.0, &earth, c.position, c.velocity), true, true, inPlace),
            c.success)
            << c.what;
        EXPECT_EQ(inPlace.has_value(), c.success) << c.what;
        if (orbit && inPlace) {
            // Compared exactly, without a tolerance: both ways of creating the orbit must do the
            // same arithmetic.
            EXPECT_EQ(inPlace->apoapsis, orbit->apoapsis) << c.what;
            EXPECT_EQ(inPlace->ecc, orbit->ecc) << c.what;
        }
    }
    bool success = true;
    // A start 2% beyond the Moon's sphere of influence is refused by both factories, whereas one
    // exactly on the edge still gives an orbit, as the escape test below shows.
    EXPECT_EQ(Make(Location(0.0, &moon, Double2(soi * 1.02, 0.0), Double2(0.0, 30.0)), success), nullptr);
    EXPECT_FALSE(success);
    std::optional<Orbit> inPlace;
    EXPECT_FALSE(Orbit::TryCreateOrbitInPlace(
        Location(0.0, &moon, Double2(soi * 1.02, 0.0), Double2(0.0, 30.0)), true, true, inPlace));
}

TEST_F(OrbitTest, EscapeAtTheSphereOfInfluenceEndsAtOnce) {
    bool success = false;
    // The position lies on the edge and the velocity has 150 outwards, so the object leaves at its
    // start time: the orbit ends at 50, where it began. The period of an escape path is 0, so
    // callers must not divide by it.
    auto orbit = Make(Location(50.0, &moon, Double2(0.0, moon.SOI), Double2(-20.0, 150.0)), success);
    ASSERT_TRUE(success);
    EXPECT_EQ(orbit->pathType, PathType::Escape);
    EXPECT_EQ(orbit->nextPlanet.Get(), &earth);
    EXPECT_EQ(orbit->period, 0.0);
    EXPECT_NEAR(orbit->orbitEndTime, 50.0, 1e-6);
}

TEST(OrbitRootTest, HyperbolaAroundTheRootEscapesForever) {
    engine::HeadlessDriver lone;
    // A lone body has no parent to escape to, so the path is an escape with no next planet and no
    // end time.
    testing::SolarSystem sun({{"Sun", 1.0e6, 10.0, 20000.0, std::nullopt, 0.0, 0.0, 0.0, -1, std::nullopt}});
    Planet& root = sun["Sun"];
    const double r = 2.0e6;
    bool success = false;
    auto orbit = Orbit::TryCreateOrbit(
        Location(0.0, &root, Double2(r, 0.0), Double2(0.0, 1.5 * root.GetEscapeVelocity(r))), true, true,
        success);
    ASSERT_TRUE(success);
    EXPECT_GT(orbit->ecc, 1.0);
    EXPECT_EQ(orbit->pathType, PathType::Escape);
    EXPECT_EQ(orbit->orbitEndTime, kInf);
    EXPECT_FALSE(orbit->nextPlanet);
}

TEST_F(OrbitTest, AnomaliesPassInTheDirectionOfMotion) {
    const double r0 = 400000.0;
    const double speed = 1.1 * std::sqrt(earth.mass / r0);
    for (int sign : {1, -1}) {
        bool success = false;
        auto orbit = Make(Location(0.0, &earth, Double2(r0, 0.0), Double2(0.0, sign * speed)), success);
        ASSERT_TRUE(success);
        EXPECT_EQ(orbit->direction, sign);
        // Starting at periapsis: a small positive anomaly comes just after it going counter-clockwise and
        // just before it going clockwise.
        const double t = orbit->GetTimeAtTrueAnomaly(0.5 * orbit->period, 0.1);
        // The query time, half a period, lies between two passages. The returned one is that next
        // to the start at time 0, on the side that depends on the direction.
        if (sign > 0) {
            EXPECT_GT(t, 0.0);
            EXPECT_LT(t, 0.05 * orbit->period);
        } else {
            EXPECT_LT(t, 0.0);
            EXPECT_GT(t, -0.05 * orbit->period);
        }
        // True anomaly is measured counter-clockwise from the periapsis whichever way the object
        // moves, so the world angle is `arg` + 0.1 for both signs.
        EXPECT_NEAR(orbit->GetLocation(t).position.AngleRadians(), orbit->arg + 0.1, 1e-7) << sign;
        // A passage itself as the start time gives the next one a period later.
        const double next = orbit->GetNextTimeAtTrueAnomaly(t, 0.1);
        EXPECT_NEAR(next, t + orbit->period, 1e-6 * orbit->period) << sign;
    }
}

TEST_F(OrbitTest, PeriodQuotientOutOfRangeIsTheSmallestInt) {
    const double r0 = 400000.0;
    bool success = false;
    auto orbit =
        Make(Location(0.0, &earth, Double2(r0, 0.0), Double2(0.0, std::sqrt(earth.mass / r0))), success);
    ASSERT_TRUE(success);
    // One passage of the anomaly 1.0, from which the others lie whole periods away.
    const double x = orbit->periapsisPassageTime +
                     Kepler::GetTimeSincePeriapsis(1.0, orbit->ecc, orbit->meanMotion, orbit->direction);
    // The number of whole periods is an int. A quotient too large for it, from an infinite time or
    // 1e30, becomes -2147483648, and the result is that many periods from `x`.
    const double expected = x + -2147483648.0 * orbit->period;
    EXPECT_EQ(orbit->GetTimeAtTrueAnomaly(kInf, 1.0), expected);
    EXPECT_EQ(orbit->GetTimeAtTrueAnomaly(1e30, 1.0), expected);
    // NaN must come through as NaN and not be turned into the smallest int like the infinite time.
    EXPECT_TRUE(std::isnan(orbit->GetTimeAtTrueAnomaly(std::nan(""), 1.0)));
}

TEST_F(OrbitTest, OrbitFormsOfTheKeplerFunctions) {
    // Semi-major axis 1e6 and eccentricity 0.5 put the periapsis at 5e5 and the apoapsis at 1.5e6.
    // `GetRadiusAtAngle` takes a world angle, hence the periapsis at 0.25, while
    // `GetTrueAnomalyAtRadius` answers relative to the periapsis.
    Orbit orbit(1.0e6, 0.5, 0.25, 1, &earth, PathType::Eternal, nullptr);
    EXPECT_NEAR(Kepler::GetRadiusAtAngle(orbit, 0.25), orbit.periapsis, 1e-6);
    EXPECT_NEAR(Kepler::GetRadiusAtAngle(orbit, 0.25 + kPi), orbit.apoapsis, 1e-6);
    EXPECT_NEAR(Kepler::GetTrueAnomalyAtRadius(orbit, orbit.apoapsis), kPi, 1e-7);
    EXPECT_NEAR(Kepler::GetTrueAnomalyAtRadius(orbit, orbit.periapsis), 0.0, 1e-7);
    // A radius the ellipse never reaches gives NaN, so callers have to test for it: here 4.5e5
    // lies below the periapsis and 1.65e6 above the apoapsis.
    EXPECT_TRUE(std::isnan(Kepler::GetTrueAnomalyAtRadius(orbit, orbit.periapsis * 0.9)));
    EXPECT_TRUE(std::isnan(Kepler::GetTrueAnomalyAtRadius(orbit, orbit.apoapsis * 1.1)));
    // The constructor looks for no encounter and knows no start time, so the end stays infinite
    // and the periapsis passage is at 0.
    EXPECT_EQ(orbit.orbitEndTime, kInf);
    EXPECT_EQ(orbit.periapsisPassageTime, 0.0);
}

// The location at t, composed from the Kepler functions one by one as the orbit defines it.
Location KeplerLocation(const Orbit& o, double t) {
    // Time becomes mean anomaly, then eccentric anomaly, then true anomaly, then radius. The
    // direction enters here as a sign, so a clockwise orbit runs through falling anomalies.
    const double M = o.meanMotion * (t - o.periapsisPassageTime) * o.direction;
    const double E = Kepler::GetEccentricAnomaly(M, o.ecc);
    const double v = Kepler::GetTrueAnomalyFromEccentric(E, o.ecc);
    const double r = Kepler::GetRadiusAtTrueAnomaly(o.slr, o.ecc, v);
    return Location(t, nullptr, Kepler::GetPosition(r, v, o.arg),
                    Kepler::GetVelocity(o.sma, r, o.meanMotion, E, o.ecc, o.arg, o.direction));
}

// Stricter than ==: 0.0 and -0.0 differ, while two NaNs with the same bits agree.
bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST_F(OrbitTest, LocationsHaveTheBitsOfTheKeplerFunctions) {
    struct Case {
        double sma, ecc, arg;
        int direction;
    };
    // Circle, ellipses on both sides of each solver boundary, both turns, and hyperbolas.
    const Case cases[] = {{4e5, 0.0, 0.0, 1},   {4e5, 0.3, 2.5, -1},  {6e5, 0.8, -1.0, 1},
                          {6e5, 0.85, 0.7, -1}, {9e5, 0.988, 3.1, 1}, {-5e5, 1.2, 1.0, 1},
                          {-5e5, 3.0, -2.0, -1}};
    for (const Case& c : cases) {
        Orbit orbit(c.sma, c.ecc, c.arg, c.direction, &earth, PathType::Eternal, nullptr);
        // Moves the periapsis away from time 0, so that t = 0 is 123 seconds past it and the
        // passage time takes part in the result.
        orbit.periapsisPassageTime = -123.0;
        for (double t : {0.0, 0.02, 10.0, 1234.5, 1e5}) {
            const Location got = orbit.GetLocation(t);
            const Location want = KeplerLocation(orbit, t);
            const std::string what = "ecc " + std::to_string(c.ecc) + " t " + std::to_string(t);
            EXPECT_TRUE(SameBits(got.position.x, want.position.x) &&
                        SameBits(got.position.y, want.position.y))
                << what;
            EXPECT_TRUE(SameBits(got.velocity.x, want.velocity.x) &&
                        SameBits(got.velocity.y, want.velocity.y))
                << what;
            EXPECT_EQ(got.time, t);
            EXPECT_EQ(got.planet.Get(), &earth);
        }
    }
    // The fields are public: a changed shape shows in the next location, not the shape it had before.
    Orbit orbit(4e5, 0.3, 2.5, 1, &earth, PathType::Eternal, nullptr);
    // The result is dropped; the call gives the orbit the chance to keep values of the old shape,
    // which the next one must not use.
    orbit.GetLocation(5.0);
    // `sma` and `slr` keep their old values and no longer fit the new eccentricity. The helper
    // reads the same fields, so the comparison still holds.
    orbit.ecc = 0.5;
    orbit.arg = -1.0;
    orbit.direction = -1;
    const Location got = orbit.GetLocation(6.0);
    const Location want = KeplerLocation(orbit, 6.0);
    EXPECT_TRUE(SameBits(got.velocity.x, want.velocity.x) && SameBits(got.velocity.y, want.velocity.y));
    EXPECT_TRUE(SameBits(got.position.x, want.position.x) && SameBits(got.position.y, want.position.y));
}

TEST_F(OrbitTest, EllipsePointsWalkTheTableInTheDirectionOfMotion) {
    for (int direction : {1, -1}) {
        Orbit orbit(1.0e6, 0.6, 0.0, direction, &earth, PathType::Eternal, nullptr);
        for (int resolution : {2, 3, 20, 64}) {
            const auto table = orbit.GetHalfEllipseTable(resolution);
            // The table may hold fewer entries than asked for, so later sizes are derived from L
            // and not from the resolution. It runs from periapsis to apoapsis with both ends
            // included.
            ASSERT_LE(table.size(), static_cast<std::size_t>(resolution));
            EXPECT_EQ(table.front().trueAnomaly, 0.0);
            EXPECT_EQ(table.back().trueAnomaly, kPi);
            const std::size_t L = table.size();
            // Equal start and end angles mean a full turn, not an empty arc: L = 20 gives 41
            // points, with the first repeated exactly at the end to close the curve.
            const auto full = orbit.GetPoints(0.7, 0.7, resolution, 1.0);
            ASSERT_EQ(full.size(), 2 * L + 1) << resolution;
            EXPECT_EQ(full.front().x, full.back().x);
            EXPECT_EQ(full.front().y, full.back().y);
            const Double2 expected = orbit.GetPositionAtWorldAngle(0.7);
            EXPECT_NEAR(full.front().x, expected.x, 1.0);
            EXPECT_NEAR(full.front().y, expected.y, 1.0);
        }
        // Half the ellipse, in the order of motion: the polar angle moves monotonically.
        const double from = direction > 0 ? -1.0 : 1.0;
        // The arc from -1 to 1, or back when clockwise, passes the periapsis at angle 0 and stays
        // clear of the jump of `atan2` at pi.
        const auto half = orbit.GetPoints(from, -from, 32, 1e-3);
        double previous = from;
        for (std::size_t i = 1; i < half.size(); ++i) {
            const double angle = std::atan2(half[i].y, half[i].x);
            // Multiplying by the direction makes a forward step positive both ways round; the
            // small slack allows for rounding.
            EXPECT_GE((angle - previous) * direction, -1e-6) << "direction " << direction << " point " << i;
            previous = angle;
        }
        EXPECT_NEAR(std::atan2(half.back().y, half.back().x), -from, 1e-6);
        // The last argument scales the points, here by 1e-3.
        EXPECT_NEAR(std::hypot(half[0].x, half[0].y), orbit.GetPositionAtWorldAngle(from).magnitude() * 1e-3,
                    1e-2);
    }
    Orbit orbit(1.0e6, 0.3, 0.0, 1, &earth, PathType::Eternal, nullptr);
    // Two entries, periapsis and apoapsis, are the smallest table; one cannot hold both ends and
    // throws.
    EXPECT_EQ(orbit.GetHalfEllipseTable(2).size(), 2u);
    EXPECT_THROW(orbit.GetHalfEllipseTable(1), std::invalid_argument);
}

TEST_F(OrbitTest, HyperbolaPointsAreResolutionPlusOne) {
    Orbit orbit(-1.0e6, 1.5, 0.0, 1, &earth, PathType::Escape, nullptr);
    // Ten steps make eleven points. The angles are symmetric about the periapsis, so the middle
    // point, index 5, lies on it at -1e6 * (1 - 1.5) = 5e5. Both ends stay inside the asymptotes,
    // at about 2.3 radians for this eccentricity.
    const auto points = orbit.GetPoints(-1.0, 1.0, 10, 1.0);
    ASSERT_EQ(points.size(), 11u);
    EXPECT_NEAR(std::hypot(points[5].x, points[5].y), orbit.periapsis, 1.0);
}

class TimewarpStopTest : public ::testing::Test {
protected:
    static std::vector<testing::SolarSystem::Body> Bodies() {
        auto bodies = testing::EarthAndMoon();
        bodies[0].timewarpHeight = 23000.0;  // ascend radius R + 25000, descend R + 30000 (the air)
        return bodies;
    }
    // An orbit that is at its periapsis on the +x axis at time 0 and climbs counter-clockwise from
    // there.
    std::shared_ptr<Orbit> Ellipse(double periapsis, double apoapsis) {
        bool success = false;
        const double speed = testing::PeriapsisSpeed(earth.mass, periapsis, apoapsis);
        auto orbit = Orbit::TryCreateOrbit(
            Location(0.0, &earth, Double2(periapsis, 0.0), Double2(0.0, speed)), true, true, success);
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(success);
        return orbit;
    }
    engine::HeadlessDriver driver;
    testing::SolarSystem system{Bodies()};
    Planet& earth = system["Earth"];
};

TEST_F(TimewarpStopTest, StopsAtTheRightPlaces) {
    const double R = earth.Radius();
    // The ellipses below are chosen around these two radii, so the test stops here if they move.
    ASSERT_EQ(earth.TimewarpRadius_Ascend(), R + 25000.0);
    ASSERT_EQ(earth.TimewarpRadius_Descend(), R + 30000.0);
    // Wholly above the descend radius: never.
    EXPECT_EQ(Ellipse(R + 30200.0, R + 90000.0)->GetTimewarpStopTime(0.0, 1e9), kInf);
    // Between the radii: at the next apoapsis inside the window.
    auto low = Ellipse(R + 20000.0, R + 28000.0);
    const double apo = low->GetTimewarpStopTime(10.0, 1e9);
    EXPECT_GT(apo, 10.0);
    EXPECT_LT(apo, 10.0 + low->period + 1e-6);
    EXPECT_NEAR(low->GetLocation(apo).position.magnitude(), R + 28000.0, 1e-3);
    EXPECT_EQ(low->GetTimewarpStopTime(10.0, apo), kInf);  // the window is open at the end
    // Wholly below the ascend radius: never.
    EXPECT_EQ(Ellipse(R + 10000.0, R + 20000.0)->GetTimewarpStopTime(0.0, 1e9), kInf);
    // Crossing the descend radius: at the next inbound crossing.
    auto crossing = Ellipse(R + 10000.0, R + 200000.0);
    // At time 1 the object has just left the periapsis and is climbing. Its outbound crossing of
    // the descend radius comes first and is passed over; the stop is the one on the way down.
    const double in = crossing->GetTimewarpStopTime(1.0, 1e9);
    ASSERT_LT(in, kInf);
    const Location there = crossing->GetLocation(in);
    EXPECT_NEAR(there.position.magnitude(), R + 30000.0, 1e-2);
    EXPECT_LT(there.VerticalVelocity(), 0.0);
}

// A transfer from a low Earth orbit timed to meet the Moon near the apoapsis.
class MoonTransferTest : public ::testing::Test {
protected:
    Location Start() { return testing::MoonTransfer::Start(earth); }
    engine::HeadlessDriver driver;
    testing::SolarSystem system{testing::EarthAndMoon(testing::MoonTransfer::MoonArgDegrees())};
    Planet& earth = system["Earth"];
    Planet& moon = system["Moon"];
};

TEST_F(MoonTransferTest, EncounterIsFoundNoLaterThanSampling) {
    bool success = false;
    auto orbit = Orbit::TryCreateOrbit(Start(), true, true, success);
    ASSERT_TRUE(success);
    ASSERT_EQ(orbit->pathType, PathType::Encounter);
    EXPECT_EQ(orbit->nextPlanet.Get(), &moon);
    ASSERT_TRUE(orbit->encounterText);
    EXPECT_EQ(orbit->encounterText(), "Encounter");

    // The first sample inside the Moon's sphere, one second apart, on a separate copy of the orbit.
    auto probe = Orbit::TryCreateOrbit(Start(), true, false, success);
    double sampled = kInf;
    for (double t = 0.0; t < probe->period; t += 1.0) {
        const Double2 d = moon.GetLocation(t).position - probe->GetLocation(t).position;
        if (d.magnitude() < moon.SOI) {
            sampled = t;
            break;
        }
    }
    // Without a sample inside the sphere, the comparison below would be against infinity and prove
    // nothing.
    ASSERT_LT(sampled, kInf);
    EXPECT_LE(orbit->orbitEndTime, sampled);
    // Distance to the edge of the Moon's sphere at the end time: positive is outside, negative
    // inside.
    const double gap =
        (moon.GetLocation(orbit->orbitEndTime).position - orbit->GetLocation(orbit->orbitEndTime).position)
            .magnitude() -
        moon.SOI;
    EXPECT_LT(gap, 0.1);
    EXPECT_GT(gap, -1000.0);  // at the edge, not deep inside
}

TEST_F(MoonTransferTest, MissedMoonLeavesTheOrbitEternal) {
    // The same transfer, half an orbit early: the Moon is elsewhere.
    bool success = false;
    const Location start = Start();
    // Negating both vectors turns the orbit by half a circle: same shape and period, with the
    // apoapsis on the opposite side.
    auto orbit =
        Orbit::TryCreateOrbit(Location(0.0, &earth, -start.position, -start.velocity), true, true, success);
    ASSERT_TRUE(success);
    EXPECT_EQ(orbit->pathType, PathType::Eternal);
    EXPECT_FALSE(orbit->nextPlanet);
    EXPECT_EQ(orbit->orbitEndTime, kInf);
    EXPECT_FALSE(orbit->CheckEncounters());
}

}  // namespace
}  // namespace Tavo
