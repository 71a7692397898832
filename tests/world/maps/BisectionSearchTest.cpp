/*
 * Checks two searches used to plan transfers. VelocitySearch halves its way through a parameter
 * between 0 and 1 that stands for a speed, and the tests record the candidates it asks for to
 * check its steps and its end. EscapeAngleSearch builds the orbit leaving a planet at a given
 * angle, which the tests compare with the current orbit at the burn and with the sphere of
 * influence at the exit. A last test fixes the zero times of an orbit made from elements.
 */
#include "src/world/maps/ClosestApproach.h"
#include "src/world/maps/EscapeAngleSearch.h"
#include "src/world/maps/VelocitySearch.h"

#include "src/world/Kepler.h"
#include "src/world/Orbit.h"
#include "tests/world/maps/TransferFixtures.h"

#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

namespace Tavo {
namespace {

constexpr double kPi = std::numbers::pi;

class BisectionSearchTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
};

class VelocitySearchTest : public BisectionSearchTest {
protected:
    // Along the circle's motion at r1, 10 m/s plus the parameter times `range`.
    VelocitySearch::LocationAtSpeed Speeds(double from, double range) {
        // Speeds(10, 1000) turns parameter 0.5 into 510 m/s. The lambda captures the fixture and
        // writes to `parameters`, so it must not outlive the test.
        return [this, from, range](double parameter) {
            parameters.push_back(parameter);
            const Location circle = local.CircleLocation(local.kR1, 0.0, 0.0);
            return Location(0.0, circle.planet, circle.position,
                            circle.velocity.normalized() * (from + parameter * range));
        };
    }

    testing::LocalTransferFixture local;
    std::vector<double> parameters;  // every candidate asked for
};

TEST_F(VelocitySearchTest, HalvesTowardsTheBoundaryFromBelow) {
    struct Case {
        bool below;
        double last;
    };
    // Always moving up, the candidates run 0.5, 0.75, 0.875 and so on, the n-th being 1 - 2^-n.
    // Always moving down, they run 0.5, 0.25, 0.125, the n-th being 2^-n. The 31st is therefore
    // the last value in each case.
    const Case cases[] = {{true, 1.0 - std::ldexp(1.0, -31)}, {false, std::ldexp(1.0, -31)}};
    for (const Case& c : cases) {
        parameters.clear();
        double finalParameter = -1.0;
        VelocitySearch search;
        const std::shared_ptr<Orbit> found = search.SearchOrbit(
            Speeds(10.0, 1000.0), [&](const std::shared_ptr<Orbit>&) { return c.below; },
            [&](const std::shared_ptr<Orbit>&) {
                // The final check must see the orbit of the last candidate, so the newest recorded
                // parameter is the one it belongs to.
                finalParameter = parameters.back();
                return true;
            },
            false);
        EXPECT_TRUE(found) << c.below;
        EXPECT_EQ(parameters.size(), 31u);
        EXPECT_EQ(finalParameter, c.last) << c.below;
    }
}

TEST_F(VelocitySearchTest, FailsWhenNoCandidateCanPass) {
    int checks = 0;
    // Serves as both predicates, so a count of zero shows that neither was called.
    const auto count = [&](const auto&) {
        ++checks;
        return true;
    };
    // Far above the escape speed: every candidate leaves, and none is checked.
    VelocitySearch escaping;
    EXPECT_FALSE(escaping.SearchOrbit(Speeds(1.0e5, 1.0e5), count, count, false));
    EXPECT_EQ(checks, 0);
    // No step was accepted, so the value is still at the lower end.
    EXPECT_EQ(escaping.value, 0.0);

    // Slow: no candidate of an escape search escapes; each step is accepted and none is checked.
    parameters.clear();
    VelocitySearch staying;
    EXPECT_FALSE(staying.SearchEscape(Speeds(10.0, 100.0), count, count, false));
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(parameters.size(), 36u);
    // With 36 accepted steps the value ends on the last candidate, 1 - 2^-36.
    EXPECT_EQ(staying.value, 1.0 - std::ldexp(1.0, -36));
}

TEST_F(VelocitySearchTest, FinalCheckDecidesTheResult) {
    VelocitySearch search;
    const auto yes = [](const std::shared_ptr<Orbit>&) { return true; };
    const auto no = [](const std::shared_ptr<Orbit>&) { return false; };
    // The speeds and the first predicate match a search that succeeds above, so only the refusing
    // final check can empty the result.
    EXPECT_FALSE(search.SearchOrbit(Speeds(10.0, 1000.0), yes, no, false));
}

class EscapeAngleSearchTest : public BisectionSearchTest {
protected:
    testing::SolarTransferFixture solar;
};

TEST_F(EscapeAngleSearchTest, EscapeOrbitTouchesTheCurrentOrbitAndLeavesAlongTheExitDirection) {
    const double soi = solar.earth.SOI;
    const double r0 = solar.kParking;
    const double exitDirection = 0.8;
    const double time = 1234.0;
    int checked = 0;
    for (double ecc : {0.0, 0.5}) {
        for (int direction : {1, -1}) {
            for (double arg : {0.0, 2.0}) {
                // Holds the periapsis at r0 for either shape: with eccentricity 0.5 the semi-major
                // axis is 2 * r0, and 2 * r0 * (1 - 0.5) = r0.
                const double sma = r0 / (1.0 - ecc);
                const auto current = std::make_shared<Orbit>(sma, ecc, arg, direction, &solar.earth,
                                                             PathType::Eternal, nullptr);
                const EscapeAngleSearch search(current, time, exitDirection);
                for (double parameter : {0.05, 0.3, 0.5, 0.7, 0.95}) {
                    // The exit point trails the exit direction by (1 - parameter) of a quarter
                    // turn, against the sense of travel. Parameter 0.5 counter-clockwise gives 0.8
                    // - π/4, about 0.015.
                    const double theta = exitDirection + (1.0 - parameter) * kPi / 2.0 * -direction;
                    const std::shared_ptr<Orbit> escape = search.CreateEscapeOrbit(theta);
                    ASSERT_TRUE(escape) << ecc << " " << direction << " " << parameter;
                    const auto where = ::testing::Message() << "ecc " << ecc << " direction " << direction
                                                            << " arg " << arg << " parameter " << parameter;
                    EXPECT_EQ(escape->pathType, PathType::Escape);
                    EXPECT_EQ(escape->nextPlanet.Get(), &solar.sun);
                    EXPECT_EQ(escape->direction, direction);

                    // Leaving through the sphere of influence at theta, moving along the exit direction.
                    EXPECT_NEAR(Kepler::GetRadiusAtAngle(*escape, theta) / soi, 1.0, 1e-9) << where;
                    // Wrapped, because two equal directions may differ by a full turn as numbers.
                    EXPECT_NEAR(testing::WrappedAngle(escape->GetVelocityAtWorldAngle(theta).AngleRadians() -
                                                      exitDirection),
                                0.0, 1e-9)
                        << where;

                    // Touching the current orbit where the burn is: same radius, parallel and faster.
                    const double burn = ClosestApproach::GetClosestApproachAngle(*current, *escape);
                    const double radius = Kepler::GetRadiusAtAngle(*current, burn);
                    EXPECT_NEAR(Kepler::GetRadiusAtAngle(*escape, burn) / radius, 1.0, 1e-9) << where;
                    const Double2 before = current->GetVelocityAtWorldAngle(burn);
                    const Double2 after = escape->GetVelocityAtWorldAngle(burn);
                    // The cross product over both lengths is the sine of the angle between the
                    // velocities. It is zero for opposite directions too, which the positive dot
                    // product below rules out.
                    EXPECT_NEAR(
                        (before.x * after.y - before.y * after.x) / (before.magnitude() * after.magnitude()),
                        0.0, 1e-9)
                        << where;
                    EXPECT_GT(Double2::Dot(before, after), 0.0) << where;
                    EXPECT_GT(after.magnitude(), before.magnitude()) << where;
                    const double delta = escape->arg - current->arg;
                    // On a conic 1/r = (1 + ecc * cos(angle - arg)) / slr, so the difference of
                    // the two orbits' 1/r is a constant plus a cosine wave. This is the wave's
                    // amplitude, by the law of cosines. The orbits touch without crossing just
                    // when it equals the constant's size, as checked next.
                    const double k =
                        std::sqrt(std::pow(ecc / current->slr, 2) + std::pow(escape->ecc / escape->slr, 2) -
                                  2.0 * std::cos(delta) * ecc * escape->ecc / (current->slr * escape->slr));
                    EXPECT_NEAR(k * current->slr,
                                std::abs(1.0 / current->slr - 1.0 / escape->slr) * current->slr, 1e-9)
                        << where;

                    // Timed from the burn at `time` to the exit.
                    EXPECT_EQ(escape->orbitStartTime, time);
                    const Double2 start = escape->GetLocation(escape->orbitStartTime).position;
                    EXPECT_NEAR((start - current->GetPositionAtWorldAngle(burn)).magnitude() / radius, 0.0,
                                1e-9)
                        << where;
                    const Double2 end = escape->GetLocation(escape->orbitEndTime).position;
                    EXPECT_NEAR((end - Double2::CosSin(theta, soi)).magnitude() / soi, 0.0, 1e-9) << where;
                    EXPECT_GT(escape->orbitEndTime, time);
                    ++checked;
                }
            }
        }
    }
    // Two eccentricities, two directions, two arguments and five parameters make 40.
    EXPECT_EQ(checked, 40);
}

TEST_F(EscapeAngleSearchTest, ParentOrbitStartsOnTheEdgeWithThePlanetsMotionAdded) {
    const auto current =
        std::make_shared<Orbit>(solar.kParking, 0.0, 0.0, -1, &solar.earth, PathType::Eternal, nullptr);
    const Location earthNow = solar.earth.GetLocation(0.0);
    const double exitDirection = earthNow.velocity.AngleRadians();
    const EscapeAngleSearch search(current, 0.0, exitDirection);
    // The orbit runs clockwise, so trailing the exit direction means a larger angle; this is
    // parameter 0.5 of the test above.
    const double theta = exitDirection + 0.5 * kPi / 2.0;
    const std::shared_ptr<Orbit> escape = search.CreateEscapeOrbit(theta);
    ASSERT_TRUE(escape);

    std::optional<EscapeOrbits> pair;
    ASSERT_TRUE(EscapeAngleSearch::TryAppendParentOrbit(escape, theta, pair));
    ASSERT_TRUE(pair);
    EXPECT_EQ((*pair)[0], escape);
    const Orbit& parent = *(*pair)[1];
    EXPECT_EQ(parent.Planet().Get(), &solar.sun);
    EXPECT_EQ(parent.orbitStartTime, escape->orbitEndTime);
    EXPECT_EQ(parent.direction, solar.earth.orbit->direction);
    // Prograde: the orbit around the Sun grows.
    EXPECT_GT(parent.apoapsis, solar.kEarthSma);

    // None without an escape.
    EXPECT_FALSE(EscapeAngleSearch::TryAppendParentOrbit(nullptr, theta, pair));
    EXPECT_FALSE(pair);
}

TEST_F(EscapeAngleSearchTest, ElementsOrbitsStartWithTimesZero) {
    // SetEscapeTiming relies on it.
    const Orbit orbit(-1.0e9, 1.5, 0.3, 1, &solar.earth, PathType::Escape, &solar.sun);
    // The hyperbola's elements leave open when the body passes, so the times hold zero until they
    // are set.
    EXPECT_EQ(orbit.periapsisPassageTime, 0.0);
    EXPECT_EQ(orbit.orbitStartTime, 0.0);
    EXPECT_EQ(orbit.orbitEndTime, 0.0);
}

}  // namespace
}  // namespace Tavo
