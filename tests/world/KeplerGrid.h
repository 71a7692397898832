#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

// The (eccentricity, mean anomaly) grid that the Kepler solver tests and the solver benchmark share.
namespace Tavo::KeplerGrid {

// Both sides of each solver boundary, the near-parabolic band and a strongly hyperbolic case.
inline constexpr std::array<double, 10> kEccentricities = {0.0,   0.5,      0.8,  0.80001, 0.9,
                                                           0.999, 1.000001, 1.01, 1.5,     10.0};

// Non-negative magnitudes: near 0, around pi and 2 pi, and far out to where a turn is lost in rounding.
inline constexpr double kPi = std::numbers::pi;
inline constexpr std::array<double, 27> kMeanAnomalyMagnitudes = {
    0.0,        1e-12, 1e-9, 1e-6,      1e-4, 1e-3, 0.01,  0.1, 0.5, 1.0, 2.0,  3.0,  kPi - 1e-9, kPi,
    kPi + 1e-9, 4.0,   6.0,  2.0 * kPi, 7.0,  10.0, 100.0, 1e3, 1e6, 1e9, 1e10, 1e11, 1e12,
};

struct Point {
    double e;
    double meanAnomaly;
};

// Every eccentricity with every magnitude and its negative.
inline std::vector<Point> AllPoints() {
    std::vector<Point> points;
    for (double e : kEccentricities) {
        for (double m : kMeanAnomalyMagnitudes) {
            points.push_back({e, m});
            if (m != 0.0) points.push_back({e, -m});
        }
    }
    return points;
}

// How far an anomaly misses Kepler's equation: E - e sin E - M, or e sinh H - H - M for e >= 1.
inline double Residual(double e, double meanAnomaly, double anomaly) {
    return e < 1.0 ? anomaly - e * std::sin(anomaly) - meanAnomaly
                   : e * std::sinh(anomaly) - anomaly - meanAnomaly;
}

// The accuracy every solver must reach on the grid: absolute for one turn of an ellipse, relative to
// |M| beyond it and for hyperbolas, where M itself is only known to its last bits.
inline bool WithinTolerance(double e, double meanAnomaly, double residual) {
    if (e < 1.0 && std::abs(meanAnomaly) <= 2.0 * kPi) return std::abs(residual) < 1e-12;
    return std::abs(residual) < 1e-10 * std::max(std::abs(meanAnomaly), 1.0);
}

}  // namespace Tavo::KeplerGrid
