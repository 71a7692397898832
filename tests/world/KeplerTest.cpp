/*
 * Checks the Kepler functions against closed-form values, physical identities and independently
 * written reference code. Conic shape and time relations come first, then conversions between
 * true, eccentric and mean anomaly, then position and velocity, then the solvers, and last angle
 * wrapping. Solver tests work at two strengths: a residual put back into Kepler's equation shows
 * that an answer is right, while bit comparison shows that a shortcut or a choice of solver
 * changes nothing at all. The reference loops here are therefore part of the contract, and even a
 * harmless-looking rearrangement of their arithmetic can change the expected bits.
 */
#include "src/world/Kepler.h"

#include "tests/world/KeplerGrid.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace Tavo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Stricter than == for zeros, since 0.0 and -0.0 differ here, and looser for NaN, since a NaN
// matches another with the same bits.
bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Equal within a relative tolerance, with infinities and NaN matching only themselves.
void ExpectClose(double got, double want, double relTolerance, const std::string& what) {
    if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got)) << what << ": got " << got;
    } else if (std::isinf(want)) {
        // Infinity needs its own branch: the tolerance below would become infinite too, and a
        // finite result would then pass.
        EXPECT_EQ(got, want) << what;
    } else {
        // The tolerance is relative above magnitude 1 and absolute below it. With 1e-12, a wanted
        // -36 allows an error of 3.6e-11, while a wanted 0 still allows 1e-12.
        EXPECT_NEAR(got, want, relTolerance * std::max(std::abs(want), 1.0)) << what;
    }
}

// Collects what the game writes to the engine log during one test, with the stderr echo off.
class LogCapture : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetDefaultSinkEnabled(false);
        // The key is built from the fixture's own address, so TearDown can name the same
        // subscription again without storing anything.
        engine::Log::Subscribe(engine::HandlerKey(this),
                               [this](std::string_view message, std::string_view, engine::LogType) {
                                   // Copies the text into a string, because a string_view does not
                                   // own what it points at and the lines are read after the log
                                   // call has returned.
                                   lines.emplace_back(message);
                               });
    }
    void TearDown() override {
        // The handler holds this fixture's pointer, so it has to be gone before the fixture is
        // destroyed; a later log call would otherwise write into a dead object.
        engine::Log::Unsubscribe(engine::HandlerKey(this));
        engine::Log::SetDefaultSinkEnabled(true);
    }
    // Messages in arrival order. They pile up over the whole test, so a test that checks several
    // inputs clears the list before each one.
    std::vector<std::string> lines;
};

// ---- Shape, time and motion ----

TEST(KeplerConic, ShapeAndMotionRelations) {
    struct Case {
        const char* what;
        double got;
        double want;
    };
    // Hyperbolas carry a negative sma, and the semi-minor axis keeps that sign: -4 * sqrt(1.25^2 -
    // 1) = -3. The two apoapsis functions differ for them: from the axis the answer is infinity,
    // from the slr it is the plain quotient 9 / (1 - 1.25) = -36. The surface gravity case is 9.8
    // * 1000^2, with no gravitational constant, so masses here already include it.
    const Case cases[] = {
        {"semi-minor axis, ellipse", Kepler::GetSemiMinorAxis(10.0, 0.6), 8.0},
        {"semi-minor axis, circle", Kepler::GetSemiMinorAxis(7.0, 0.0), 7.0},
        {"semi-minor axis, parabola keeps sma", Kepler::GetSemiMinorAxis(7.0, 1.0), 7.0},
        {"semi-minor axis, hyperbola (negative sma)", Kepler::GetSemiMinorAxis(-4.0, 1.25), -3.0},
        {"semi-minor axis, NaN e", Kepler::GetSemiMinorAxis(7.0, kNaN), kNaN},
        {"periapsis from axis, ellipse", Kepler::GetPeriapsisFromAxis(10.0, 0.5), 5.0},
        {"periapsis from axis, hyperbola", Kepler::GetPeriapsisFromAxis(-4.0, 1.25), 1.0},
        {"apoapsis from axis, ellipse", Kepler::GetApoapsisFromAxis(10.0, 0.5), 15.0},
        {"apoapsis from axis, parabola", Kepler::GetApoapsisFromAxis(10.0, 1.0), kInf},
        {"apoapsis from axis, hyperbola", Kepler::GetApoapsisFromAxis(-4.0, 2.0), kInf},
        {"slr from periapsis", Kepler::GetSlrFromPeriapsis(5.0, 0.5), 7.5},
        {"periapsis from slr", Kepler::GetPeriapsis(7.5, 0.5), 5.0},
        {"apoapsis from slr, ellipse", Kepler::GetApoapsis(7.5, 0.5), 15.0},
        {"apoapsis from slr, hyperbola is negative", Kepler::GetApoapsis(9.0, 1.25), -36.0},
        {"radius at periapsis", Kepler::GetRadiusAtTrueAnomaly(7.5, 0.5, 0.0), 5.0},
        {"radius at apoapsis", Kepler::GetRadiusAtTrueAnomaly(7.5, 0.5, kPi), 15.0},
        {"radius at a quarter turn", Kepler::GetRadiusAtTrueAnomaly(7.5, 0.5, kPi / 2.0), 7.5},
        {"period", Kepler::GetPeriod(1.0, 4.0 * kPi * kPi), 1.0},
        {"period of a hyperbola", Kepler::GetPeriod(-1.0, 1.0), kNaN},
        {"mean motion, ellipse", Kepler::GetMeanMotion(1.0, 4.0 * kPi * kPi), kTwoPi},
        {"mean motion, hyperbola is positive", Kepler::GetMeanMotion(-1.0, 4.0 * kPi * kPi), kTwoPi},
        {"sphere of influence", Kepler::GetSphereOfInfluence(1e6, 1.0, 1e5, 2.5), 2.5e4},
        {"mass from surface gravity", Kepler::GetMassFromSurfaceGravity(9.8, 1000.0), 9.8e6},
    };
    for (const Case& c : cases) ExpectClose(c.got, c.want, 1e-12, c.what);
}

using KeplerTrueAnomalyAtRadius = LogCapture;

TEST_F(KeplerTrueAnomalyAtRadius, RadiiOutsideTheConicAreFixedToPeriapsis) {
    // slr 7.5, e 0.5: periapsis 5, apoapsis 15.
    struct Case {
        double r;
        double want;
        bool fixed;
    };
    // From the conic equation, cos v = (7.5 / r - 1) / 0.5. Radius 4 gives 1.75 and radius 16
    // gives -1.0625, both outside the cosine's range, so they are fixed. The exact ends 5 and 15
    // give 1 and -1 and must count as valid, with no message.
    const Case cases[] = {
        {5.0, 0.0, false}, {7.5, kPi / 2.0, false}, {15.0, kPi, false},
        {4.0, 0.0, true},  {16.0, 0.0, true},       {0.0, 0.0, true},
    };
    for (const Case& c : cases) {
        // Without this, a message from an earlier radius would be counted against the next one.
        lines.clear();
        ExpectClose(Kepler::GetTrueAnomalyAtRadius(c.r, 7.5, 0.5), c.want, 1e-12, "r=" + std::to_string(c.r));
        if (c.fixed) {
            // Comparing the whole list also proves that the message is written exactly once per
            // call.
            EXPECT_EQ(lines, std::vector<std::string>{"Fixed"}) << "r=" << c.r;
        } else {
            EXPECT_TRUE(lines.empty()) << "r=" << c.r;
        }
    }
}

TEST_F(KeplerTrueAnomalyAtRadius, TimeSincePeriapsisFromRadiusIsOutbound) {
    const double n = 0.1;
    // The two overloads both take four arguments and differ at the end: radius, e, slr and mean
    // motion here, against true anomaly, e, mean motion and an int direction below. Writing the
    // direction as 1.0 would no longer match the int form.
    EXPECT_DOUBLE_EQ(Kepler::GetTimeSincePeriapsis(7.5, 0.5, 7.5, n),
                     Kepler::GetTimeSincePeriapsis(kPi / 2.0, 0.5, n, 1));
    EXPECT_GT(Kepler::GetTimeSincePeriapsis(7.5, 0.5, 7.5, n), 0.0);
    // With n = 0.1 this is about 31.4. The apoapsis is the far end of the valid radii, so it must
    // not be fixed to periapsis.
    EXPECT_NEAR(Kepler::GetTimeSincePeriapsis(15.0, 0.5, 7.5, n), kPi / n, 1e-9);  // half a period
    EXPECT_TRUE(lines.empty());

    // Radius 4 is below the periapsis of 5, so it is treated as periapsis, where the time is 0,
    // and the message is logged.
    EXPECT_EQ(Kepler::GetTimeSincePeriapsis(4.0, 0.5, 7.5, n), 0.0);
    EXPECT_EQ(lines, std::vector<std::string>{"Fixed"});
}

// ---- Anomaly conversions ----

TEST(KeplerAnomalies, ConversionsRoundTripAndAgreeWithTheSolvers) {
    struct Case {
        double e;
        double trueAnomaly;
    };
    std::vector<Case> cases;
    for (double e : {0.0, 0.3, 0.9, 0.999}) {
        for (double v : {-3.0, -1.0, -1e-3, 0.0, 0.5, 2.0, 3.1}) cases.push_back({e, v});
    }
    for (double e : {1.01, 1.5, 3.0}) {
        // A hyperbola only reaches true anomalies inside plus or minus this angle, so the samples
        // are fractions of it. For e = 3 it is about 1.91, and the factor 0.9 samples about 1.72.
        const double asymptote = std::acos(-1.0 / e);
        for (double f : {-0.9, -0.5, 0.0, 0.3, 0.9}) cases.push_back({e, f * asymptote});
    }
    for (const Case& c : cases) {
        const double E = Kepler::GetEccentricAnomalyFromTrue(c.trueAnomaly, c.e);
        const double M = Kepler::GetMeanAnomaly(c.e, c.trueAnomaly);
        const std::string what = "e=" + std::to_string(c.e) + " v=" + std::to_string(c.trueAnomaly);
        ExpectClose(Kepler::GetTrueAnomalyFromEccentric(E, c.e), c.trueAnomaly, 1e-9,
                    what + " true->E->true");
        // Recomputes the mean anomaly from E through Kepler's equation, so the direct route from
        // the true anomaly and the route through E have to agree.
        ExpectClose(M, c.e < 1.0 ? E - c.e * std::sin(E) : c.e * std::sinh(E) - E, 1e-13, what + " mean");
        ExpectClose(Kepler::GetEccentricAnomaly(M, c.e), E, 1e-9, what + " mean->E");
        // Compares sign bits rather than values, so a true anomaly of 0.0 must not come back as
        // -0.0.
        EXPECT_EQ(std::signbit(E), std::signbit(c.trueAnomaly)) << what;
    }
}

TEST(KeplerAnomalies, HyperbolicSignFollowsTheWrappedAngle) {
    // 2 pi - 0.5 lies before periapsis, like -0.5.
    for (double e : {0.5, 1.5}) {
        // About 5.78. It has the same cosine as 0.5, so the side of periapsis can only be told
        // from the angle once it is wrapped.
        const double before = kTwoPi - 0.5;
        ExpectClose(Kepler::GetEccentricAnomalyFromTrue(before, e),
                    -Kepler::GetEccentricAnomalyFromTrue(0.5, e), 1e-12, "E, e=" + std::to_string(e));
        ExpectClose(Kepler::GetMeanAnomaly(e, before), -Kepler::GetMeanAnomaly(e, 0.5), 1e-12,
                    "M, e=" + std::to_string(e));
    }
}

TEST(KeplerAnomalies, ParabolaNaNAndPastTheAsymptote) {
    // At e = 1 there is no eccentric anomaly, and the conversions pin fixed fallbacks: 0 for both
    // E and M, while the way back reads its input as tan(v / 2).
    EXPECT_EQ(Kepler::GetEccentricAnomalyFromTrue(1.2, 1.0), 0.0);
    EXPECT_EQ(Kepler::GetTrueAnomalyFromEccentric(0.7, 1.0), 2.0 * std::atan(0.7));
    EXPECT_EQ(Kepler::GetMeanAnomaly(1.0, 1.2), 0.0);

    // A NaN eccentricity does not spread through these three conversions: two return 0 and the
    // third hands its input back unchanged. The solvers behave differently and return NaN.
    EXPECT_EQ(Kepler::GetEccentricAnomalyFromTrue(1.2, kNaN), 0.0);
    EXPECT_EQ(Kepler::GetTrueAnomalyFromEccentric(0.7, kNaN), 0.7);
    EXPECT_EQ(Kepler::GetMeanAnomaly(kNaN, 1.2), 0.0);

    // e = 1.5 is bounded by |v| < acos(-1 / 1.5), about 2.30.
    EXPECT_TRUE(std::isnan(Kepler::GetEccentricAnomalyFromTrue(2.6, 1.5)));
    EXPECT_TRUE(std::isnan(Kepler::GetMeanAnomaly(1.5, -2.6)));
}

TEST(KeplerAnomalies, MeanAnomalyAndTimeAreOddInTheTrueAnomaly) {
    for (double e : {0.0, 0.3, 0.95, 1.5}) {
        for (double v : {0.4, 1.7}) {
            const std::string what = "e=" + std::to_string(e) + " v=" + std::to_string(v);
            EXPECT_GT(Kepler::GetMeanAnomaly(e, v), 0.0) << what;
            // Exact equality is meant: negating the angle may flip the sign but must not alter a
            // single rounding. Both angles, 0.4 and 1.7, lie inside the asymptote of about 2.30
            // for e = 1.5.
            EXPECT_EQ(Kepler::GetMeanAnomaly(e, -v), -Kepler::GetMeanAnomaly(e, v)) << what;
            const double t = Kepler::GetTimeSincePeriapsis(v, e, 0.01, 1);
            EXPECT_GT(t, 0.0) << what;
            EXPECT_EQ(Kepler::GetTimeSincePeriapsis(-v, e, 0.01, 1), -t) << what;
            EXPECT_EQ(Kepler::GetTimeSincePeriapsis(v, e, 0.01, -1), -t) << what;
            // The angle is wrapped first, so a turn later is the same moment.
            EXPECT_NEAR(Kepler::GetTimeSincePeriapsis(v + kTwoPi, e, 0.01, 1), t, 1e-9 * t) << what;
        }
    }
}

// ---- Position and velocity ----

TEST(KeplerMotion, PositionAndVelocityObeyTheConic) {
    const double mu = 4e14;
    struct Case {
        double sma;
        double e;
        double anomaly;  // eccentric, or hyperbolic for e > 1
        double arg;
        int direction;
    };
    // Ellipses and hyperbolas run in both directions and on both sides of periapsis. In the third
    // case the true anomaly is about -0.77, so adding the argument 4.0 gives about 3.23, past pi,
    // and the angle check has to wrap it to about -3.05.
    const Case cases[] = {
        {1e7, 0.0, 0.7, 0.3, 1},  {2e7, 0.6, 2.0, -1.0, -1},  {2e7, 0.6, -0.4, 4.0, 1},
        {-1e7, 1.8, 1.2, 2.5, 1}, {-1e7, 1.8, -0.8, 0.0, -1},
    };
    for (const Case& c : cases) {
        const std::string what = "sma=" + std::to_string(c.sma) + " e=" + std::to_string(c.e) +
                                 " E=" + std::to_string(c.anomaly) + " dir=" + std::to_string(c.direction);
        const double n = Kepler::GetMeanMotion(c.sma, mu);
        // Positive for hyperbolas too, since both factors are negative: -1e7 * (1 - 1.8^2) =
        // 2.24e7. The radius below stays positive in the same way.
        const double slr = c.sma * (1.0 - c.e * c.e);
        const double r = c.e < 1.0 ? c.sma * (1.0 - c.e * std::cos(c.anomaly))
                                   : c.sma * (1.0 - c.e * std::cosh(c.anomaly));
        const double v = Kepler::GetTrueAnomalyFromEccentric(c.anomaly, c.e);
        ExpectClose(Kepler::GetRadiusAtTrueAnomaly(slr, c.e, v), r, 1e-12, what + " radius");

        const Double2 position = Kepler::GetPosition(r, v, c.arg);
        // Position is built from the true anomaly, but velocity takes the eccentric or hyperbolic
        // one. Mixing them up would still give plausible vectors, which is why speed and angular
        // momentum are both checked.
        const Double2 velocity = Kepler::GetVelocity(c.sma, r, n, c.anomaly, c.e, c.arg, c.direction);
        ExpectClose(position.magnitude(), r, 1e-12, what + " |position|");
        ExpectClose(position.AngleRadians(), Kepler::NormalizeAngleSigned(v + c.arg), 1e-12, what + " angle");
        // Vis-viva, and the angular momentum r x v = direction * sqrt(mu * slr).
        ExpectClose(velocity.sqrMagnitude(), mu * (2.0 / r - 1.0 / c.sma), 1e-12, what + " vis-viva");
        // The sign of this cross product shows the direction of travel, which the speed check
        // alone cannot see.
        const double h = position.x * velocity.y - position.y * velocity.x;
        ExpectClose(h, c.direction * std::sqrt(mu * slr), 1e-12, what + " angular momentum");
    }
}

TEST(KeplerMotion, PositionTurnsByTheArgument) {
    const Double2 p = Kepler::GetPosition(2.0, kPi / 2.0, kPi / 2.0);
    EXPECT_NEAR(p.x, -2.0, 1e-15);
    EXPECT_NEAR(p.y, 0.0, 1e-15);
    const Double2 d = Kepler::GetVelocityDirection(0.0, 0.75, kPi / 2.0);  // at periapsis: (0, sqrt(1 - e^2))
    // The direction vector is not of unit length: sqrt(1 - 0.5625) is about 0.66. The quarter-turn
    // argument moves it from the y axis onto negative x.
    EXPECT_NEAR(d.x, -std::sqrt(1.0 - 0.75 * 0.75), 1e-15);
    EXPECT_NEAR(d.y, 0.0, 1e-15);
}

// ---- Solvers ----

int StepsTaken(double M, double e) {
    int steps = 0;
    // Repeats the choice of solver that EccentricitySelectsTheSolver pins for GetEccentricAnomaly,
    // so both must move together if a boundary changes. A NaN e fails both comparisons and ends up
    // in Newton.
    if (e >= 1.0) {
        Kepler::SolveHyperbolic(M, e, &steps);
    } else if (e > 0.8) {
        Kepler::SolveLaguerreConway(M, e, &steps);
    } else {
        Kepler::SolveNewton(M, e, &steps);
    }
    return steps;
}

TEST(KeplerSolve, EccentricitySelectsTheSolver) {
    enum Solver { Newton, LaguerreConway, Hyperbolic };
    struct Case {
        double e;
        Solver solver;
    };
    const Case cases[] = {
        {0.0, Newton},           {0.8, Newton},     {0.80001, LaguerreConway},
        {0.999, LaguerreConway}, {1.0, Hyperbolic}, {1.5, Hyperbolic},
        {kNaN, Newton},
    };
    const double meanAnomalies[] = {0.3, 2.0, -4.0, 1e3};
    for (const Case& c : cases) {
        for (double M : meanAnomalies) {
            double want = 0.0;
            switch (c.solver) {
                case Newton:
                    want = Kepler::SolveNewton(M, c.e);
                    break;
                case LaguerreConway:
                    want = Kepler::SolveLaguerreConway(M, c.e);
                    break;
                case Hyperbolic:
                    want = Kepler::SolveHyperbolic(M, c.e);
                    break;
            }
            // Bits are compared because the solvers agree to within tolerance; only the last
            // digits reveal which one ran.
            EXPECT_TRUE(SameBits(Kepler::GetEccentricAnomaly(M, c.e), want)) << "e=" << c.e << " M=" << M;
        }
    }
    // The boundary case only tells the solvers apart where their last bits differ.
    bool solversDiffer = false;
    for (double M : meanAnomalies) {
        solversDiffer |= !SameBits(Kepler::SolveNewton(M, 0.8), Kepler::SolveLaguerreConway(M, 0.8));
    }
    EXPECT_TRUE(solversDiffer);
}

// Every one of the fixed 50 steps, as the method is defined: the solver must return these bits.
double LaguerreConwayFiftySteps(double M, double e) {
    const auto sign = [](double x) { return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0); };
    // The start is pushed off M towards the side where the sine points: for M = 1 and e = 0.9 it
    // is 1 + 0.765 = 1.765. The sign is 0 for a zero or NaN sine, so M = 0 starts exactly at 0.
    double E = M + 0.85 * e * sign(std::sin(M));
    for (int i = 0; i < 50; ++i) {
        const double f = E - e * std::sin(E) - M;
        const double f1 = 1.0 - e * std::cos(E);
        const double f2 = e * std::sin(E);
        // Laguerre's step for degree 5, which gives the factors 5, 16 = 4 * 4 and 20 = 5 * 4.
        // Giving the root the sign of f1 makes the two terms add up instead of cancelling, and the
        // absolute value keeps the root real. Regrouping this line can change the rounding and so
        // the expected bits.
        E = E - 5.0 * f / (f1 + sign(f1) * std::sqrt(std::abs(16.0 * f1 * f1 - 20.0 * f * f2)));
    }
    return E;
}

TEST(KeplerSolve, LaguerreConwayStopsEarlyWithTheBitsOfAllFiftySteps) {
    // Runs from the first double above 0.8 to the last one below 1, the whole open range that this
    // solver serves.
    std::vector<double> eccentricities = {std::nextafter(0.8, 1.0), 0.80001, 0.95, 0.99, 0.999, 0.999999,
                                          std::nextafter(1.0, 0.0)};
    for (int i = 1; i < 20; ++i) eccentricities.push_back(0.8 + 0.01 * i);
    // Tiny to huge magnitudes, the points around each half turn, and values that never settle.
    std::vector<double> magnitudes = {0.0, 5e-324, 1e-300, kPi, 2.0 * kPi, kInf, kNaN};
    // Grows geometrically, giving about 205 values over 28 powers of ten.
    for (double m = 1e-12; m < 1e16; m *= 1.37) magnitudes.push_back(m);
    for (int k = 1; k <= 64; ++k) {
        // The sine of M changes sign at each half turn, so the starting guess jumps from one side
        // of M to the other there.
        const double half = k * kPi;
        for (double d : {-1e-9, -1e-15, 0.0, 1e-15, 1e-9}) magnitudes.push_back(half + d);
        // From about 16 upwards, adding or subtracting 1e-15 rounds back to the same double, so
        // the nearest neighbour below is added explicitly.
        magnitudes.push_back(std::nextafter(half, 0.0));
    }
    int stoppedEarly = 0;
    for (double e : eccentricities) {
        for (double m : magnitudes) {
            // For the magnitude 0.0 this also tests -0.0, which the bit comparison tells apart.
            for (double M : {m, -m}) {
                int steps = 0;
                const double got = Kepler::SolveLaguerreConway(M, e, &steps);
                // Each step depends only on E, M and e, so once a step returns E unchanged, every
                // later one does too. Stopping at such a repeat keeps the bits; stopping when E is
                // merely close would not.
                EXPECT_TRUE(SameBits(got, LaguerreConwayFiftySteps(M, e)))
                    << "e=" << e << " M=" << M << " got " << got;
                stoppedEarly += steps < 50 ? 1 : 0;
            }
        }
    }
    // The shortcut must actually be taken on converging inputs.
    EXPECT_GT(stoppedEarly, 0);
    int steps = 0;
    Kepler::SolveLaguerreConway(1.0, 0.9, &steps);
    EXPECT_LT(steps, 20);
}

// The sine and cosine handed back with an anomaly are those of the anomaly itself, bit for bit, across
// every solver, the grid, the sign shortcut's edges near |M| = 3, and inputs that never settle.
TEST(KeplerSolve, SinCosComeWithTheAnomalyTheyBelongTo) {
    std::vector<KeplerGrid::Point> points = KeplerGrid::AllPoints();
    for (double e : {0.5, 0.85, 0.999, std::nextafter(1.0, 0.0)})
        for (double m : {3.0, std::nextafter(3.0, 0.0), 2.9, 3.1, 5e-324, 1e16, kInf, kNaN})
            for (double M : {m, -m}) points.push_back({e, M});
    int withSinCos = 0;
    for (const KeplerGrid::Point& p : points) {
        const Kepler::SolvedAnomaly solved = Kepler::GetEccentricAnomalyWithSinCos(p.meanAnomaly, p.e);
        const std::string what = "e=" + std::to_string(p.e) + " M=" + std::to_string(p.meanAnomaly);
        EXPECT_TRUE(SameBits(solved.anomaly, Kepler::GetEccentricAnomaly(p.meanAnomaly, p.e))) << what;
        if (p.e > 0.8 && p.e < 1.0) {
            EXPECT_TRUE(SameBits(solved.anomaly, LaguerreConwayFiftySteps(p.meanAnomaly, p.e))) << what;
        }
        // A solve may come back without a sine and cosine, but its anomaly has already been
        // checked above. The count makes sure that the comparisons below run at least once.
        if (!solved.hasSinCos) continue;
        ++withSinCos;
        // Exact bits let a caller use the returned values in place of its own std::sin and
        // std::cos calls without changing any result.
        EXPECT_TRUE(SameBits(solved.sin, std::sin(solved.anomaly))) << what;
        EXPECT_TRUE(SameBits(solved.cos, std::cos(solved.anomaly))) << what;
    }
    EXPECT_GT(withSinCos, 0) << "converging solves must hand them back";
}

TEST(KeplerSolve, NamedCases) {
    EXPECT_EQ(Kepler::GetEccentricAnomaly(0.0, 0.5), 0.0);
    for (double m : KeplerGrid::kMeanAnomalyMagnitudes) {
        // On a circle Kepler's equation reduces to E = M, so the input must come back untouched,
        // including the sign of -0.0.
        for (double M : {m, -m}) EXPECT_TRUE(SameBits(Kepler::GetEccentricAnomaly(M, 0.0), M)) << "M=" << M;
    }

    const double E = Kepler::GetEccentricAnomaly(1.0, 0.9);
    EXPECT_LT(std::abs(E - 0.9 * std::sin(E) - 1.0), 1e-12);

    const double H = Kepler::GetEccentricAnomaly(10.0, 1.5);
    // The Newton correction that would follow from H. Having it at or below 1e-7 shows that the
    // solver did not stop too soon.
    const double nextStep = (1.5 * std::sinh(H) - H - 10.0) / (1.5 * std::cosh(H) - 1.0);
    EXPECT_LE(std::abs(nextStep), 1e-7);
    EXPECT_LT(std::abs(1.5 * std::sinh(H) - H - 10.0), 1e-12);

    // The slope of the hyperbolic equation at H = 0 is e - 1, only 1e-6 for the first value, so a
    // small error in the numerator would be magnified a million times.
    for (double e : {1.000001, 1.01, 10.0}) EXPECT_EQ(Kepler::GetEccentricAnomaly(0.0, e), 0.0) << "e=" << e;
}

TEST(KeplerSolve, GridSatisfiesKeplersEquationWithinTheStepLimit) {
    for (const KeplerGrid::Point& p : KeplerGrid::AllPoints()) {
        const double anomaly = Kepler::GetEccentricAnomaly(p.meanAnomaly, p.e);
        const double residual = KeplerGrid::Residual(p.e, p.meanAnomaly, anomaly);
        EXPECT_TRUE(KeplerGrid::WithinTolerance(p.e, p.meanAnomaly, residual))
            << "e=" << p.e << " M=" << p.meanAnomaly << " anomaly=" << anomaly << " residual=" << residual;
        // Strictly below the limit, because a count equal to it means the loop was cut off rather
        // than finished.
        EXPECT_LT(StepsTaken(p.meanAnomaly, p.e), Kepler::kMaxSolverSteps)
            << "e=" << p.e << " M=" << p.meanAnomaly;
    }
}

TEST(KeplerSolve, ParabolaOnlyConvergesAwayFromPeriapsis) {
    // At e = 1 the first step from a small M overshoots past where sinh overflows (or is 0/0 at M = 0);
    // orbits are never built with e exactly 1.
    for (double M : {0.0, 1e-4, 7e-4, -7e-4}) {
        // Near 0 the slope cosh H - 1 is about H^2 / 2, so dividing by it throws the first step
        // very far. sinh overflows a little above 710, and 7e-4 here and 7.1e-4 below lie on
        // either side of that edge.
        EXPECT_TRUE(std::isnan(Kepler::GetEccentricAnomaly(M, 1.0))) << "M=" << M;
    }
    for (double M : {1e-3, -1e-3, 7.1e-4, 1.0}) {
        const double H = Kepler::GetEccentricAnomaly(M, 1.0);
        // For small H, sinh H - H is about H^3 / 6, so M = 1e-3 has its root near 0.18, far from M
        // itself.
        EXPECT_LT(std::abs(std::sinh(H) - H - M), 1e-15) << "M=" << M;
        EXPECT_LT(StepsTaken(M, 1.0), Kepler::kMaxSolverSteps) << "M=" << M;
    }
    // The long road down from the overshoot is why the limit sits so high.
    EXPECT_GT(StepsTaken(1e-3, 1.0), 400);
}

TEST(KeplerSolve, HyperbolicExtremes) {
    EXPECT_EQ(Kepler::SolveHyperbolic(kInf, 1.5), kInf);
    EXPECT_EQ(Kepler::SolveHyperbolic(-kInf, 1.5), -kInf);
    EXPECT_TRUE(std::isnan(Kepler::SolveHyperbolic(kNaN, 1.5)));

    // A far-out inbound leg: the start value must not cancel to log(0).
    const double H = Kepler::SolveHyperbolic(-1e9, 1.5);
    // Far out, sinh |H| is about exp(|H|) / 2, so |H| is near ln(2e9 / 1.5), about 21.01.
    EXPECT_NEAR(H, -21.0, 0.05);
    EXPECT_TRUE(KeplerGrid::WithinTolerance(1.5, -1e9, KeplerGrid::Residual(1.5, -1e9, H)));
    EXPECT_EQ(H, -Kepler::SolveHyperbolic(1e9, 1.5));
}

TEST(KeplerSolve, NaNPassesThroughEverySolver) {
    EXPECT_TRUE(std::isnan(Kepler::SolveNewton(kNaN, 0.3)));
    EXPECT_TRUE(std::isnan(Kepler::SolveLaguerreConway(kNaN, 0.9)));
    EXPECT_TRUE(std::isnan(Kepler::GetEccentricAnomaly(1.0, kNaN)));
}

TEST(KeplerSolve, NewtonStuckOnRoundingStopsAtTheLimit) {
    // At this size one ulp of E is 0.125, so the correction can never drop to 1e-7: without a limit the
    // loop would never end.
    int steps = 0;
    const double E = Kepler::SolveNewton(1e15, 0.5, &steps);
    EXPECT_EQ(steps, Kepler::kMaxSolverSteps);
    // The relative tolerance at this size is 1e-10 * 1e15 = 1e5, so this only shows that the
    // result stayed near M.
    EXPECT_TRUE(KeplerGrid::WithinTolerance(0.5, 1e15, KeplerGrid::Residual(0.5, 1e15, E))) << E;
}

// ---- Angles ----

double LoopNormalize(double a) {
    while (a > kTwoPi) a -= kTwoPi;
    while (a < 0.0) a += kTwoPi;
    // Both ends of the range are kept: 2 pi itself is not turned into 0, and a tiny negative angle
    // rounds up to exactly 2 pi. Pass only finite angles of moderate size, since subtracting a
    // turn from infinity or a huge value changes nothing and the loop would not end.
    return a;
}

// Keeps both pi and -pi as they are, so the same direction has two valid results depending on the
// side it came from.
double LoopNormalizeSigned(double a) {
    while (a > kPi) a -= kTwoPi;
    while (a < -kPi) a += kTwoPi;
    return a;
}

// 64 turns, about 402. Up to this size the tests demand the exact bits of stepping; beyond it they
// ask only for the range and, up to 1e6, a close value.
constexpr double kStepWrapLimit = 64.0 * kTwoPi;

TEST(KeplerAngles, NamedCases) {
    EXPECT_EQ(Kepler::NormalizeAngle(kTwoPi), kTwoPi);
    EXPECT_EQ(Kepler::NormalizeAngle(0.0), 0.0);
    EXPECT_EQ(Kepler::NormalizeAngle(-kPi), kPi);
    EXPECT_EQ(Kepler::NormalizeAngleSigned(kPi), kPi);
    EXPECT_EQ(Kepler::NormalizeAngleSigned(-kPi), -kPi);
    EXPECT_EQ(Kepler::NormalizeAngleSigned(kTwoPi), 0.0);
}

TEST(KeplerAngles, OrdinaryAnglesWrapExactlyAsSteppingDoes) {
    std::vector<double> angles;
    const int count = 100000;
    for (int i = -count; i <= count; ++i) angles.push_back(kStepWrapLimit * i / count);
    // Whole and half turns are where the loops take one step more or less, so each is tested with
    // its neighbours on both sides.
    for (int k = -64; k <= 64; ++k) {
        for (double base : {k * kTwoPi, k * kPi}) {
            angles.push_back(base);
            angles.push_back(std::nextafter(base, kInf));
            angles.push_back(std::nextafter(base, -kInf));
        }
    }
    for (double edge : {kStepWrapLimit, -kStepWrapLimit}) {
        angles.push_back(edge);
        angles.push_back(std::nextafter(edge, 0.0));
    }
    // -0.0 is not below 0.0, so stepping returns it unchanged, and the bit comparison requires the
    // same here.
    angles.push_back(-0.0);
    angles.push_back(std::numeric_limits<double>::denorm_min());
    angles.push_back(-std::numeric_limits<double>::denorm_min());
    for (double a : angles) {
        if (std::abs(a) > kStepWrapLimit) continue;  // the spacing above can round one ulp past the limit
        // ASSERT stops at the first mismatch; with over 200000 angles, a broken wrap would
        // otherwise flood the output.
        ASSERT_TRUE(SameBits(Kepler::NormalizeAngle(a), LoopNormalize(a))) << "a=" << a;
        ASSERT_TRUE(SameBits(Kepler::NormalizeAngleSigned(a), LoopNormalizeSigned(a))) << "a=" << a;
    }
}

TEST(KeplerAngles, LargeAnglesStillWrapIntoRange) {
    const double huge = std::numeric_limits<double>::max();
    const double angles[] = {std::nextafter(kStepWrapLimit, kInf),
                             -std::nextafter(kStepWrapLimit, kInf),
                             1e3,
                             -1e3,
                             12345.678,
                             -1e6,
                             1e17,
                             -1e17,
                             1e300,
                             huge,
                             -huge};
    for (double a : angles) {
        const double wrapped = Kepler::NormalizeAngle(a);
        const double signedWrapped = Kepler::NormalizeAngleSigned(a);
        // A NaN fails both comparisons, so this also rules out a NaN result for the largest finite
        // doubles.
        EXPECT_TRUE(wrapped >= 0.0 && wrapped <= kTwoPi) << "a=" << a << " -> " << wrapped;
        EXPECT_TRUE(signedWrapped >= -kPi && signedWrapped <= kPi) << "a=" << a << " -> " << signedWrapped;
        if (std::abs(a) <= 1e6) {
            // Stepping still ends here, but gathers up to one rounding of a per turn.
            const double turns = std::abs(a) / kTwoPi + 1.0;
            // One unit in the last place of a for each turn. At 1e6 that is about 159156 turns
            // times 1.16e-10, or roughly 1.9e-5.
            const double tolerance = turns * (std::nextafter(std::abs(a), kInf) - std::abs(a));
            EXPECT_NEAR(wrapped, LoopNormalize(a), tolerance) << "a=" << a;
            EXPECT_NEAR(signedWrapped, LoopNormalizeSigned(a), tolerance) << "a=" << a;
        }
    }
    for (double a : {kInf, -kInf, kNaN}) {
        EXPECT_TRUE(std::isnan(Kepler::NormalizeAngle(a))) << "a=" << a;
        EXPECT_TRUE(std::isnan(Kepler::NormalizeAngleSigned(a))) << "a=" << a;
    }
}

TEST(KeplerAngles, SweepRunsTheAskedWayAndLandsOnTheTarget) {
    struct Case {
        double from;
        double to;
        int turn;
        double want;
    };
    // A turn of -1 sweeps towards growing angles and 1 towards falling ones. Equal angles mean a
    // full turn, not an empty sweep. From 3 to -3 the short way crosses pi and measures 2 pi - 6,
    // about 0.28, while the other way is -6.
    const Case cases[] = {
        {0.0, 0.0, -1, kTwoPi},          {0.0, 0.0, 1, -kTwoPi},
        {1.0, 1.0, -1, kTwoPi},          {0.0, kPi / 2.0, -1, kPi / 2.0},
        {0.0, kPi / 2.0, 1, -1.5 * kPi}, {kPi / 2.0, 0.0, -1, 1.5 * kPi},
        {3.0, -3.0, -1, kTwoPi - 6.0},   {3.0, -3.0, 1, -6.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Kepler::GetAngleSweep(c.from, c.to, c.turn), c.want, 1e-12)
            << "from=" << c.from << " to=" << c.to << " turn=" << c.turn;
    }

    // The ranges go past a full turn on both sides, so the inputs need not be wrapped beforehand,
    // and the unequal steps vary the gap between the angles.
    for (double from = -7.0; from <= 7.0; from += 0.37) {
        for (double to = -7.0; to <= 7.0; to += 0.41) {
            const double ccw = Kepler::GetAngleSweep(from, to, -1);
            const double cw = Kepler::GetAngleSweep(from, to, 1);
            EXPECT_TRUE(ccw > 0.0 && ccw <= kTwoPi) << "from=" << from << " to=" << to << " ccw=" << ccw;
            EXPECT_TRUE(cw < 0.0 && cw >= -kTwoPi) << "from=" << from << " to=" << to << " cw=" << cw;
            // The end may differ from the target by whole turns. The signed wrap brings that
            // difference close to 0, where the unsigned one could turn a tiny negative error into
            // nearly 2 pi.
            EXPECT_NEAR(Kepler::NormalizeAngleSigned(from + ccw - to), 0.0, 1e-12) << from << " " << to;
            EXPECT_NEAR(Kepler::NormalizeAngleSigned(from + cw - to), 0.0, 1e-12) << from << " " << to;
        }
    }
}

}  // namespace
}  // namespace Tavo
