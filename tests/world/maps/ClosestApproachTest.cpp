/*
 * Checks the geometry of two orbits in one plane: the angles where their radii agree, or else the
 * direction and signed size of the smallest radial gap. Orbits are built from chosen apsides, or
 * as circles by the shared fixture, and most pairs are passed in both argument orders. Expected
 * values come from the conic equation or straight from the apsides, so they do not depend on the
 * functions being tested. Pairs that have no single answer, such as two circles, have to give NaN.
 */
#include "src/world/maps/ClosestApproach.h"

#include "src/world/Kepler.h"
#include "src/world/Orbit.h"
#include "tests/world/maps/TransferFixtures.h"

#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace Tavo {
namespace {

constexpr double kPi = std::numbers::pi;

class ClosestApproachTest : public ::testing::Test {
protected:
    // Turns the two apsides into semi-major axis and eccentricity: 400000 and 800000 give 600000
    // and 400000 / 1200000 = 1/3. The periapsis lies at world angle `arg`.
    std::shared_ptr<Orbit> Ellipse(double periapsis, double apoapsis, double arg) {
        return std::make_shared<Orbit>((periapsis + apoapsis) / 2.0,
                                       (apoapsis - periapsis) / (apoapsis + periapsis), arg, 1,
                                       &fixture.planet, PathType::Eternal, nullptr);
    }
    // The conic equation for a world angle, hence the subtraction of `arg`. With slr 1 and ecc 0.5
    // it gives 2/3 at the periapsis and 2 on the opposite side.
    static double Radius(const Orbit& orbit, double angle) {
        return orbit.slr / (1.0 + orbit.ecc * std::cos(angle - orbit.arg));
    }

    // Declared before the fixture, so it is constructed first and destroyed last.
    engine::HeadlessDriver driver;
    testing::LocalTransferFixture fixture;
};

TEST_F(ClosestApproachTest, CrossingPairsMeetAtBothAnglesWithNoGap) {
    std::mt19937_64 random(55);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto randomEllipse = [&] {
        const double periapsis = 350000.0 + 500000.0 * unit(random);
        const double apoapsis = periapsis * (1.0 + 3.0 * unit(random));
        // The argument runs from -4 to 4, past half a turn on both sides, so the angle wrapping is
        // exercised too.
        return Ellipse(periapsis, apoapsis, (unit(random) * 2.0 - 1.0) * 4.0);
    };
    // Ellipses against each other, and ellipses against the target circle made from a state vector.
    const std::shared_ptr<Orbit> circle = fixture.Circle(fixture.kR2, 1.234, 0.0);
    int crossings = 0;
    for (int i = 0; i < 400; ++i) {
        const std::shared_ptr<Orbit> a = randomEllipse();
        const std::shared_ptr<Orbit> b = i % 2 == 0 ? randomEllipse() : circle;
        // Only against the circle can the answer be known beforehand: an ellipse with one apsis
        // below its radius and one above has to cross it. A pair of random ellipses that does not
        // cross is just skipped.
        const bool mustCross = b == circle && a->periapsis < fixture.kR2 && a->apoapsis > fixture.kR2;
        if (!ClosestApproach::Intersects(*a, *b)) {
            EXPECT_FALSE(mustCross) << i;
            continue;
        }
        ++crossings;
        for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
            double angle1 = 0.0;
            double angle2 = 0.0;
            ASSERT_TRUE(ClosestApproach::GetIntersectionAngles(*x, *y, angle1, angle2)) << i;
            for (double angle : {angle1, angle2}) {
                ASSERT_TRUE(std::isfinite(angle)) << i;
                EXPECT_LE(std::abs(angle), kPi) << i;
                EXPECT_NEAR(Radius(*x, angle) / Radius(*y, angle), 1.0, 1e-6) << i << " angle " << angle;
            }
            // Compared with exactly 0, so a tiny remainder from subtracting two radii would fail.
            // The second form starts from 1.0 to show that it really writes its output.
            EXPECT_EQ(ClosestApproach::GetRadialGap(*x, *y), 0.0) << i;
            double gap = 1.0;
            ClosestApproach::GetRadialGap(*x, *y, gap);
            EXPECT_EQ(gap, 0.0) << i;
        }
    }
    EXPECT_GT(crossings, 100);  // the table really exercised crossings
}

TEST_F(ClosestApproachTest, TouchingIdenticalAndTwoCirclesDoNotCross) {
    // p = 1, e = 0.5 reaches radius 2 at its apoapsis: the sinusoid just touches.
    const auto touching =
        std::make_shared<Orbit>(4.0 / 3.0, 0.5, 0.7, 1, &fixture.planet, PathType::Eternal, nullptr);
    // Set to exactly 1 because 4/3 has no exact double. An error in the last bit could turn the
    // touch into two crossings or a miss.
    touching->slr = 1.0;
    const auto radiusTwo =
        std::make_shared<Orbit>(2.0, 0.0, 0.0, 1, &fixture.planet, PathType::Eternal, nullptr);
    EXPECT_FALSE(ClosestApproach::Intersects(*touching, *radiusTwo));
    EXPECT_FALSE(ClosestApproach::Intersects(*radiusTwo, *touching));

    // An orbit compared with itself agrees at every angle, so there are no two separate crossing
    // angles to return.
    const std::shared_ptr<Orbit> identical[] = {touching, Ellipse(400000.0, 800000.0, 0.0),
                                                Ellipse(400000.0, 1600000.0, -2.0)};
    for (const std::shared_ptr<Orbit>& orbit : identical)
        EXPECT_FALSE(ClosestApproach::Intersects(*orbit, *orbit));

    const auto circle =
        std::make_shared<Orbit>(800000.0, 0.0, 0.0, 1, &fixture.planet, PathType::Eternal, nullptr);
    const auto inner =
        std::make_shared<Orbit>(400000.0, 0.0, 0.0, 1, &fixture.planet, PathType::Eternal, nullptr);
    // Started at 0 so that the NaN checks prove the outputs are written even when the call returns
    // false.
    double angle1 = 0.0;
    double angle2 = 0.0;
    EXPECT_FALSE(ClosestApproach::GetIntersectionAngles(*inner, *circle, angle1, angle2));
    EXPECT_TRUE(std::isnan(angle1));
    EXPECT_TRUE(std::isnan(angle2));
    EXPECT_TRUE(std::isnan(ClosestApproach::GetClosestApproachAngle(*inner, *circle)));
    EXPECT_TRUE(std::isnan(ClosestApproach::GetRadialGap(*inner, *circle)));
}

TEST_F(ClosestApproachTest, GapToACircleIsTakenAtTheNearerApsis) {
    constexpr double kR = 800000.0;
    // One circle has an eccentricity of exactly 0, the other is built by the fixture and may be
    // off by rounding. Both have to give the same gap.
    const std::shared_ptr<Orbit> circles[] = {
        std::make_shared<Orbit>(kR, 0.0, 0.0, 1, &fixture.planet, PathType::Eternal, nullptr),
        fixture.Circle(kR, 2.5, 0.0),
    };
    struct Case {
        const char* what;
        double periapsis, apoapsis;
        bool inside;
    };
    const Case cases[] = {{"inside", 300000.0, 600000.0, true}, {"outside", 900000.0, 2000000.0, false}};
    for (const std::shared_ptr<Orbit>& circle : circles) {
        for (const Case& c : cases) {
            for (double arg : {0.0, 1.0, 2.9, -2.2, -0.4}) {
                const std::shared_ptr<Orbit> ellipse = Ellipse(c.periapsis, c.apoapsis, arg);
                // The gap is the first orbit's radius minus the second's: 600000 - 800000 =
                // -200000 for the inside ellipse, 900000 - 800000 = 100000 for the outside one.
                // Swapping the arguments flips the sign but not the direction.
                const double expected = (c.inside ? c.apoapsis : c.periapsis) - kR;
                // The apoapsis lies half a turn from `arg`. With 2.9 that is about 6.04, so angles
                // are compared only after wrapping.
                const double direction = c.inside ? arg + kPi : arg;
                EXPECT_NEAR(ClosestApproach::GetRadialGap(*ellipse, *circle) / expected, 1.0, 1e-9)
                    << c.what << " arg " << arg;
                EXPECT_NEAR(ClosestApproach::GetRadialGap(*circle, *ellipse) / -expected, 1.0, 1e-9)
                    << c.what << " arg " << arg;
                EXPECT_NEAR(testing::WrappedAngle(
                                ClosestApproach::GetClosestApproachAngle(*circle, *ellipse) - direction),
                            0.0, 1e-9)
                    << c.what << " arg " << arg;
                EXPECT_NEAR(testing::WrappedAngle(
                                ClosestApproach::GetClosestApproachAngle(*ellipse, *circle) - direction),
                            0.0, 1e-9)
                    << c.what << " arg " << arg;
                EXPECT_NEAR(ClosestApproach::GetRadiusDifference(*ellipse, *circle, direction), expected,
                            1e-9 * kR);
            }
        }
    }
}

}  // namespace
}  // namespace Tavo
