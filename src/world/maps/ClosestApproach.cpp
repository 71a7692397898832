#include "src/world/maps/ClosestApproach.h"

#include "src/world/Kepler.h"
#include "src/world/Orbit.h"

#include <algorithm>
#include <cmath>

namespace Tavo {
namespace {

// Amplitude of the sinusoid (e_b/p_b) cos(θ - w_b) - (e_a/p_a) cos(θ - w_a); the radii are equal where it
// reaches 1/p_a - 1/p_b.
double Amplitude(const Orbit& a, const Orbit& b, double delta) {
    return std::sqrt(std::pow(a.ecc / a.slr, 2.0) + std::pow(b.ecc / b.slr, 2.0) -
                     std::cos(delta) * 2.0 * a.ecc * b.ecc / (a.slr * b.slr));
}

// The (x, y, r) points at true anomalies -90°, 0° and +90°, turned by the argument of periapsis: the
// radius r = p - e x' is linear in the position, so they span the plane holding the whole conic.
void ConicPlanePoints(const Orbit& orbit, Double3& p0, Double3& p1, Double3& p2) {
    p0 = orbit.arg_Matrix.Rotate(Double3(0.0, -orbit.slr, orbit.slr));
    p1 = orbit.arg_Matrix.Rotate(Double3(orbit.periapsis, 0.0, orbit.periapsis));
    p2 = orbit.arg_Matrix.Rotate(Double3(0.0, orbit.slr, orbit.slr));
}

}  // namespace

bool ClosestApproach::Intersects(const Orbit& a, const Orbit& b) {
    const double delta = Kepler::NormalizeAngleSigned(b.arg - a.arg);
    return Amplitude(a, b, delta) > std::abs(1.0 / a.slr - 1.0 / b.slr);
}

bool ClosestApproach::GetIntersectionAngles(const Orbit& a, const Orbit& b, double& angle1, double& angle2) {
    const double delta = Kepler::NormalizeAngleSigned(b.arg - a.arg);
    const double c = std::cos(delta);
    const double s = std::sin(delta);
    const double k = Amplitude(a, b, delta);
    // Clamped: against a circle made from a state vector (e near 1e-16) rounding pushes the quotients just
    // past ±1, and every meeting time built on the angles would be NaN.
    const double phi = std::acos(std::clamp((c * b.ecc / b.slr - a.ecc / a.slr) / k, -1.0, 1.0));
    if (!(k > std::abs(1.0 / a.slr - 1.0 / b.slr))) {
        angle1 = angle2 = GetClosestApproachAngle(a, b);
        return false;
    }
    const double psi = std::acos(std::clamp((1.0 / a.slr - 1.0 / b.slr) / k, -1.0, 1.0));
    const double beta = s < 0.0 ? -phi : phi;
    angle1 = Kepler::NormalizeAngleSigned(beta + a.arg - psi);
    angle2 = Kepler::NormalizeAngleSigned(beta + a.arg + psi);
    return true;
}

double ClosestApproach::GetClosestApproachAngle(const Orbit& a, const Orbit& b) {
    Double3 a0, a1, a2, b0, b1, b2;
    ConicPlanePoints(a, a0, a1, a2);
    ConicPlanePoints(b, b0, b1, b2);
    const Double3 na = PlaneNormal(a0, a1, a2);
    const Double3 nb = PlaneNormal(b0, b1, b2);

    // The line where both planes meet holds every direction of equal radii.
    Double3 d = Double3::Cross(na, nb);
    d = d / std::max(std::abs(d.x), std::abs(d.y));
    const Double3 along = a1 - a0;
    Double3 u = a0 + along * ((Double3::Dot(nb, b0) - Double3::Dot(nb, a0)) / Double3::Dot(nb, along));

    // About a's centre, periapsis along +x.
    const double centre = a.sma - a.periapsis;
    u = u.Rotate(-a.arg);
    d = d.Rotate(-a.arg);
    u.x += centre;

    // The point of the line deepest inside a: least x²/a² + y²/b².
    const double semiMinor = Kepler::GetSemiMinorAxis(a.sma, a.ecc);
    const double aa = a.sma * a.sma;
    const double bb = semiMinor * semiMinor;
    const double q = d.x * d.x / aa + d.y * d.y / bb;
    const double t = -0.5 * (2.0 * u.x * d.x / aa + 2.0 * u.y * d.y / bb) / q;
    const Double3 w = u + d * t;
    return std::atan2(w.y, w.x - centre) + a.arg;
}

double ClosestApproach::GetRadialGap(const Orbit& a, const Orbit& b) {
    double angle1 = 0.0;
    double angle2 = 0.0;
    if (GetIntersectionAngles(b, a, angle1, angle2)) return 0.0;
    return GetRadiusDifference(a, b, angle1);
}

void ClosestApproach::GetRadialGap(const Orbit& a, const Orbit& b, double& gap) {
    gap = GetRadialGap(a, b);
}

double ClosestApproach::GetRadiusDifference(const Orbit& a, const Orbit& b, double angle) {
    return Kepler::GetRadiusAtAngle(a, angle) - Kepler::GetRadiusAtAngle(b, angle);
}

Double3 ClosestApproach::PlaneNormal(Double3 p0, Double3 p1, Double3 p2) {
    return Double3::Cross(p0 - p1, p0 - p2);
}

}  // namespace Tavo
