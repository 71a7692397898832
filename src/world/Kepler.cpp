#include "src/world/Kepler.h"

#include "src/world/Orbit.h"

#include "engine/core/Log.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace Tavo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;
// Up to here the wraps step by 2 pi, so ordinary angles keep their step-by-step rounding; beyond it the
// steps would take long, and above about 2^56 they never end because a - 2 pi rounds back to a.
constexpr double kStepWrapLimit = 64.0 * kTwoPi;
// Size of the last correction at which the Newton-type solvers stop (not a residual).
constexpr double kSolverTolerance = 1e-7;
constexpr int kLaguerreConwayIterations = 50;

// +1, -1, or 0 for zero (and NaN).
double Sign(double x) {
    return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0);
}

// |H| for true anomaly v on a conic with e >= 1; NaN beyond the asymptotes.
double HyperbolicAnomalyMagnitude(double trueAnomaly, double e) {
    const double cosV = std::cos(trueAnomaly);
    const double c = (cosV + e) / (1.0 + e * cosV);
    return std::log(c + std::sqrt(c * c - 1.0));
}

void Report(int* steps, int count) {
    if (steps) *steps = count;
}

}  // namespace

double Kepler::GetSemiMinorAxis(double sma, double e) {
    if (e == 1.0) return sma;
    if (e < 1.0) return sma * std::sqrt(1.0 - e * e);
    return sma * std::sqrt(e * e - 1.0);  // also carries a NaN e through
}

double Kepler::GetPeriapsisFromAxis(double sma, double e) {
    return (1.0 - e) * sma;
}

double Kepler::GetApoapsisFromAxis(double sma, double e) {
    return e < 1.0 ? (1.0 + e) * sma : std::numeric_limits<double>::infinity();
}

double Kepler::GetSlrFromPeriapsis(double periapsis, double e) {
    return (1.0 + e) * periapsis;
}

double Kepler::GetPeriapsis(double slr, double e) {
    return slr / (1.0 + e);
}

double Kepler::GetApoapsis(double slr, double e) {
    return slr / (1.0 - e);
}

double Kepler::GetRadiusAtTrueAnomaly(double slr, double e, double trueAnomaly) {
    return slr / (1.0 + e * std::cos(trueAnomaly));
}

double Kepler::GetRadiusAtAngle(const Orbit& orbit, double angle) {
    return orbit.slr / (1.0 + orbit.ecc * std::cos(angle - orbit.arg));
}

double Kepler::GetTrueAnomalyAtRadius(const Orbit& orbit, double r) {
    return std::acos((orbit.slr / r - 1.0) / orbit.ecc);
}

double Kepler::GetTrueAnomalyAtRadius(double r, double slr, double e) {
    const double trueAnomaly = std::acos((slr / r - 1.0) / e);
    if (std::isnan(trueAnomaly)) {
        // A NaN here would spread into every time and position built on it; periapsis is the repair.
        engine::Log::Info("Fixed");
        return 0.0;
    }
    return trueAnomaly;
}

double Kepler::GetPeriod(double sma, double mu) {
    return kTwoPi * std::sqrt(sma * sma * sma / mu);
}

double Kepler::GetMeanMotion(double sma, double mu) {
    return std::sqrt(mu / (sma * sma * std::abs(sma)));
}

double Kepler::GetSphereOfInfluence(double sma, double mass, double parentMass, double multiplier) {
    return std::pow(mass / parentMass, 0.4) * sma * multiplier;
}

double Kepler::GetMassFromSurfaceGravity(double surfaceGravity, double radius) {
    return surfaceGravity * radius * radius;
}

double Kepler::GetEccentricAnomalyFromTrue(double trueAnomaly, double e) {
    if (e < 1.0) {
        return 2.0 * std::atan(std::tan(trueAnomaly / 2.0) / std::sqrt((1.0 + e) / (1.0 - e)));
    }
    if (e >= 1.0) {
        return HyperbolicAnomalyMagnitude(trueAnomaly, e) * Sign(NormalizeAngleSigned(trueAnomaly));
    }
    return 0.0;  // NaN e
}

double Kepler::GetTrueAnomalyFromEccentric(double eccentricAnomaly, double e) {
    const double half = eccentricAnomaly / 2.0;
    if (e < 1.0)
        return 2.0 * std::atan2(std::sqrt(1.0 + e) * std::sin(half), std::sqrt(1.0 - e) * std::cos(half));
    if (e > 1.0) {
        return 2.0 * std::atan2(std::sqrt(e + 1.0) * std::sinh(half), std::sqrt(e - 1.0) * std::cosh(half));
    }
    if (e == 1.0) return 2.0 * std::atan(eccentricAnomaly);
    return eccentricAnomaly;  // NaN e
}

double Kepler::GetMeanAnomaly(double e, double trueAnomaly) {
    if (e < 1.0) {
        const double E = GetEccentricAnomalyFromTrue(trueAnomaly, e);
        return E - e * std::sin(E);
    }
    if (e > 1.0) {
        const double H = HyperbolicAnomalyMagnitude(trueAnomaly, e);
        return (e * std::sinh(H) - H) * Sign(NormalizeAngleSigned(trueAnomaly));
    }
    return 0.0;  // parabola, or NaN e
}

double Kepler::GetEccentricAnomaly(double meanAnomaly, double e) {
    if (e >= 1.0) return SolveHyperbolic(meanAnomaly, e);
    if (e > 0.8) return SolveLaguerreConway(meanAnomaly, e);
    return SolveNewton(meanAnomaly, e);
}

Kepler::SolvedAnomaly Kepler::GetEccentricAnomalyWithSinCos(double meanAnomaly, double e) {
    if (e >= 1.0) return {SolveHyperbolic(meanAnomaly, e)};
    if (e > 0.8) return SolveLaguerreConwayWithSinCos(meanAnomaly, e);
    return SolveNewtonWithSinCos(meanAnomaly, e);
}

double Kepler::GetTimeSincePeriapsis(double r, double e, double slr, double meanMotion) {
    const double trueAnomaly = NormalizeAngleSigned(GetTrueAnomalyAtRadius(r, slr, e));
    return GetMeanAnomaly(e, trueAnomaly) / meanMotion;
}

double Kepler::GetTimeSincePeriapsis(double trueAnomaly, double e, double meanMotion, int direction) {
    return GetMeanAnomaly(e, NormalizeAngleSigned(trueAnomaly)) / meanMotion * direction;
}

Double2 Kepler::GetPosition(double r, double trueAnomaly, double argumentOfPeriapsis) {
    return Double2::CosSin(trueAnomaly + argumentOfPeriapsis, r);
}

Double2 Kepler::GetVelocityDirection(double eccentricAnomaly, double e, double argumentOfPeriapsis) {
    const Double2 direction =
        e < 1.0 ? Double2(-std::sin(eccentricAnomaly), std::sqrt(1.0 - e * e) * std::cos(eccentricAnomaly))
                : Double2(-std::sinh(eccentricAnomaly), std::sqrt(e * e - 1.0) * std::cosh(eccentricAnomaly));
    return direction.Rotate(argumentOfPeriapsis);
}

Double2 Kepler::GetVelocity(double sma, double r, double meanMotion, double eccentricAnomaly, double e,
                            double argumentOfPeriapsis, int direction) {
    return GetVelocityDirection(eccentricAnomaly, e, argumentOfPeriapsis) *
           (sma * sma * meanMotion * direction / r);
}

double Kepler::NormalizeAngle(double angle) {
    if (std::abs(angle) <= kStepWrapLimit) {
        while (angle > kTwoPi) angle -= kTwoPi;
        while (angle < 0.0) angle += kTwoPi;
        return angle;
    }
    if (std::isinf(angle)) return std::numeric_limits<double>::quiet_NaN();
    double wrapped = std::fmod(angle, kTwoPi);  // NaN stays NaN
    if (wrapped < 0.0) wrapped += kTwoPi;
    return wrapped;
}

double Kepler::NormalizeAngleSigned(double angle) {
    if (std::abs(angle) <= kStepWrapLimit) {
        while (angle > kPi) angle -= kTwoPi;
        while (angle < -kPi) angle += kTwoPi;
        return angle;
    }
    if (std::isinf(angle)) return std::numeric_limits<double>::quiet_NaN();
    double wrapped = std::fmod(angle, kTwoPi);  // NaN stays NaN
    if (wrapped > kPi) {
        wrapped -= kTwoPi;
    } else if (wrapped < -kPi) {
        wrapped += kTwoPi;
    }
    return wrapped;
}

double Kepler::GetAngleSweep(double from, double to, int turn) {
    const double fullTurn = -turn * kTwoPi;
    // The ten turns keep the dividend's sign, and so the sweep's direction, for any ordinary from and to.
    const double sweep = std::fmod(to - from + 10.0 * fullTurn, kTwoPi);
    return sweep == 0.0 ? fullTurn : sweep;
}

double Kepler::SolveHyperbolic(double meanAnomaly, double e, int* steps) {
    const double M = meanAnomaly;
    if (std::isinf(M)) {
        Report(steps, 0);
        return M;
    }
    // asinh rather than its logarithm form, which cancels to log(0) for large negative M.
    double H = std::asinh(2.0 * M / e);
    double step = 0.0;
    int count = 0;
    do {
        step = (e * std::sinh(H) - H - M) / (e * std::cosh(H) - 1.0);
        H -= step;
        ++count;
    } while (std::abs(step) > kSolverTolerance && count < kMaxSolverSteps);
    Report(steps, count);
    return H;
}

double Kepler::SolveLaguerreConway(double meanAnomaly, double e, int* steps) {
    return SolveLaguerreConwayWithSinCos(meanAnomaly, e, steps).anomaly;
}

Kepler::SolvedAnomaly Kepler::SolveLaguerreConwayWithSinCos(double meanAnomaly, double e, int* steps) {
    constexpr int kSteps = kLaguerreConwayIterations;
    const double M = meanAnomaly;
    // The result is the value after exactly kSteps steps. A step depends on E alone, so once a value comes
    // back bit for bit the rest is a cycle (from any earlier copy of it), and that last value is known
    // without running the remaining steps. Every value in a cycle was a step's input, so its sine and
    // cosine are known too.
    std::array<double, kSteps + 1> values;
    std::array<std::uint64_t, kSteps + 1> keys;
    std::array<double, kSteps> sines;
    std::array<double, kSteps> cosines;
    // Only the sign of sin M matters here; inside (0, 3) it is the sign of M.
    const double side = (M > 0.0 && M < 3.0) ? 1.0 : (M < 0.0 && M > -3.0) ? -1.0 : Sign(std::sin(M));
    values[0] = M + 0.85 * e * side;
    keys[0] = std::bit_cast<std::uint64_t>(values[0]);
    for (int i = 1; i <= kSteps; ++i) {
        const double E = values[i - 1];
        const double sinE = std::sin(E);
        const double cosE = std::cos(E);
        sines[i - 1] = sinE;
        cosines[i - 1] = cosE;
        const double f = E - e * sinE - M;
        const double f1 = 1.0 - e * cosE;
        const double f2 = e * sinE;
        values[i] = E - 5.0 * f / (f1 + Sign(f1) * std::sqrt(std::abs(16.0 * f1 * f1 - 20.0 * f * f2)));
        const std::uint64_t key = std::bit_cast<std::uint64_t>(values[i]);
        keys[i] = key;
        int j = i - 1;
        while (j >= 0 && keys[j] != key) --j;
        if (j < 0) continue;
        Report(steps, i);
        const int last = j + (kSteps - j) % (i - j);
        return {values[last], sines[last], cosines[last], true};
    }
    Report(steps, kSteps);
    return {values[kSteps]};
}

double Kepler::SolveNewton(double meanAnomaly, double e, int* steps) {
    return SolveNewtonWithSinCos(meanAnomaly, e, steps).anomaly;
}

Kepler::SolvedAnomaly Kepler::SolveNewtonWithSinCos(double meanAnomaly, double e, int* steps) {
    const double M = meanAnomaly;
    double E = M + e * std::sin(M) + 0.5 * e * e * std::sin(2.0 * M);
    double step = 0.0;
    double input = 0.0;
    double sinE = 0.0;
    double cosE = 0.0;
    int count = 0;
    do {
        input = E;
        sinE = std::sin(E);
        cosE = std::cos(E);
        step = (M - (E - e * sinE)) / (1.0 - e * cosE);
        E += step;
        ++count;
    } while (std::abs(step) > kSolverTolerance && count < kMaxSolverSteps);
    Report(steps, count);
    // A last step that changed nothing (a circle's, say) leaves the sine and cosine of the result.
    if (std::bit_cast<std::uint64_t>(E) == std::bit_cast<std::uint64_t>(input)) return {E, sinE, cosE, true};
    return {E};
}

}  // namespace Tavo
