#pragma once
#include "src/foundation/util/Double2.h"

namespace Tavo {

class Orbit;

// Stateless conic-section maths behind every orbit: shape relations, anomaly conversions, the solvers of
// Kepler's equation, and position and velocity on a conic. Metres, seconds and radians throughout; mu is
// a planet's `mass` field (G times its mass). For hyperbolas (e > 1) the semi-major axis is negative and
// "eccentric anomaly" means the hyperbolic anomaly. `direction` is +1 counter-clockwise, -1 clockwise.
class Kepler {
public:
    Kepler() = delete;

    // Newton-type solvers give up after this many steps and return their last iterate. Far above what
    // any orbit the game builds needs: the hyperbolic solver takes several hundred near e = 1.
    static constexpr int kMaxSolverSteps = 10000;

    // Shape of the conic.
    static double GetSemiMinorAxis(double sma, double e);
    static double GetPeriapsisFromAxis(double sma, double e);
    static double GetApoapsisFromAxis(double sma, double e);  // +infinity unless e < 1
    static double GetSlrFromPeriapsis(double periapsis, double e);
    static double GetPeriapsis(double slr, double e);
    static double GetApoapsis(double slr, double e);  // negative for e > 1
    static double GetRadiusAtTrueAnomaly(double slr, double e, double trueAnomaly);
    // Radius of the orbit in the world direction `angle`.
    static double GetRadiusAtAngle(const Orbit& orbit, double angle);
    // The orbit's true anomaly (0 to pi) at radius r; NaN where r lies outside the conic's radius range.
    static double GetTrueAnomalyAtRadius(const Orbit& orbit, double r);
    // 0 (and the log line "Fixed") where r lies outside the conic's radius range.
    static double GetTrueAnomalyAtRadius(double r, double slr, double e);

    // Time and motion.
    static double GetPeriod(double sma, double mu);  // NaN for hyperbolas
    static double GetMeanMotion(double sma, double mu);
    static double GetSphereOfInfluence(double sma, double mass, double parentMass, double multiplier);
    static double GetMassFromSurfaceGravity(double surfaceGravity, double radius);

    // Anomalies.
    static double GetEccentricAnomalyFromTrue(double trueAnomaly, double e);
    static double GetTrueAnomalyFromEccentric(double eccentricAnomaly, double e);
    static double GetMeanAnomaly(double e, double trueAnomaly);
    // Solves Kepler's equation, picking the solver by e.
    static double GetEccentricAnomaly(double meanAnomaly, double e);
    // The same anomaly, with its sine and cosine when the solver already made them (the bits of std::sin
    // and std::cos of it), so a caller needing them can skip computing them again.
    struct SolvedAnomaly {
        double anomaly;
        double sin = 0.0;
        double cos = 0.0;
        bool hasSinCos = false;
    };
    static SolvedAnomaly GetEccentricAnomalyWithSinCos(double meanAnomaly, double e);
    // Outbound time from periapsis to radius r; never negative.
    static double GetTimeSincePeriapsis(double r, double e, double slr, double meanMotion);
    // Negative before periapsis. `direction` is an int to keep this apart from the radius form above.
    static double GetTimeSincePeriapsis(double trueAnomaly, double e, double meanMotion, int direction);

    // Position and velocity.
    static Double2 GetPosition(double r, double trueAnomaly, double argumentOfPeriapsis);
    static Double2 GetVelocityDirection(double eccentricAnomaly, double e, double argumentOfPeriapsis);
    static Double2 GetVelocity(double sma, double r, double meanMotion, double eccentricAnomaly, double e,
                               double argumentOfPeriapsis, int direction);

    // Angles. Both wraps keep the exact result of repeated 2 pi steps for ordinary angles; infinities
    // give NaN.
    static double NormalizeAngle(double angle);        // into [0, 2 pi]
    static double NormalizeAngleSigned(double angle);  // into [-pi, pi]
    // turn -1: counter-clockwise sweep in (0, 2 pi]; turn +1: clockwise sweep in [-2 pi, 0).
    static double GetAngleSweep(double from, double to, int turn);

    // The solvers of Kepler's equation. `steps`, when given, receives the number of steps taken; the
    // Laguerre-Conway result is always that of its fixed 50 steps, but the steps stop once they cycle.
    static double SolveHyperbolic(double meanAnomaly, double e, int* steps = nullptr);      // e >= 1
    static double SolveLaguerreConway(double meanAnomaly, double e, int* steps = nullptr);  // 0.8 < e < 1
    static SolvedAnomaly SolveLaguerreConwayWithSinCos(double meanAnomaly, double e, int* steps = nullptr);
    static double SolveNewton(double meanAnomaly, double e, int* steps = nullptr);  // e <= 0.8
    static SolvedAnomaly SolveNewtonWithSinCos(double meanAnomaly, double e, int* steps = nullptr);
};

}  // namespace Tavo
