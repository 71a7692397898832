/*
 * Turns a position and velocity, or given orbital elements, into a conic and answers where the
 * body is at a time, when it reaches an angle, which points draw the path and when the path ends.
 * The constructor from a location derives shape, then timing, then the end of the path, because
 * the encounter search it may finish with reads all three. Queries by time go through UpdateCache,
 * which keeps one solved moment in location_Out; the encounter search uses the same cache and so
 * moves that moment. A found encounter replaces pathType, nextPlanet and orbitEndTime.
 */
#include "src/world/Orbit.h"

#include "src/world/Kepler.h"
#include "src/world_base/Planet.h"

#include "src/app/services/WorldTime.h"
#include "src/translations/TranslationState.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace Tavo {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kPi = std::numbers::pi;

int Sign(double x) {
    return x > 0.0 ? 1 : (x < 0.0 ? -1 : 0);
}

// Whole periods, truncated toward zero. A quotient beyond the 32-bit range (+infinity above all) counts as
// the smallest 32-bit integer, as the game has always had it; converting it with a cast would be undefined.
double WholePeriods(double quotient) {
    constexpr double kLimit = 2147483648.0;  // 2^31
    // Written as a negated range test so that NaN also takes this branch. In range, 10.7 becomes
    // 10.
    if (!(quotient > -kLimit && quotient < kLimit)) return std::numeric_limits<std::int32_t>::min();
    return std::trunc(quotient);
}

double CurrentWorldTime() {
    return WorldTime::Now();
}

bool IsFinite(Double2 v) {
    // Tests for NaN alone; an infinite component passes.
    return !std::isnan(v.x) && !std::isnan(v.y);
}

}  // namespace

// Builds the conic straight from its elements, with no body on it yet: location_Out holds time -1
// and zero vectors until UpdateCache solves a moment. A path that is not Eternal starts with an
// end time of 0, to be replaced through SetEncounter or by a search.
Orbit::Orbit(double smaValue, double eccValue, double argValue, int directionValue,
             engine::Ref<Tavo::Planet> planet, Tavo::PathType pathTypeValue,
             engine::Ref<Tavo::Planet> nextPlanetValue)
    : sma(smaValue),
      arg(argValue),
      arg_Matrix(RotationMatrix2::FromAngle(argValue)),
      ecc(eccValue),
      direction(directionValue),
      pathType(pathTypeValue),
      nextPlanet(std::move(nextPlanetValue)),
      orbitEndTime(pathTypeValue == Tavo::PathType::Eternal ? kInfinity : 0.0),
      location_Out(-1.0, planet, Double2::zero(), Double2::zero()) {
    // The planet must not be null. It is copied into location_Out rather than moved, because it is
    // read again here.
    const double mu = planet->mass;
    semiMinorAxis = Kepler::GetSemiMinorAxis(sma, ecc);
    periapsis = Kepler::GetPeriapsisFromAxis(sma, ecc);
    apoapsis = Kepler::GetApoapsisFromAxis(sma, ecc);
    slr = Kepler::GetSlrFromPeriapsis(periapsis, ecc);
    period = Kepler::GetPeriod(sma, mu);
    meanMotion = Kepler::GetMeanMotion(sma, mu);
}

// Derives the conic from one moment of motion. Without calculateTimeParameters, period, meanMotion
// and periapsisPassageTime are not computed, so the shape is usable but answers that depend on
// time are not.
Orbit::Orbit(const Location& location, bool calculateTimeParameters, bool findEncounters)
    : location_Out(location) {
    const Tavo::Planet& planet = *location.planet;
    const double mu = planet.mass;
    const Double2 r = location.position;
    const Double2 v = location.velocity;

    orbitStartTime = location.time;
    // Twice the area swept per second: positive when the body goes counter-clockwise, negative
    // when clockwise. Its sign becomes direction, which is 0 for motion straight along the radius.
    const double h = r.x * v.y - r.y * v.x;
    // This vector points from the planet's centre to periapsis, so its length is ecc and its angle
    // is arg. With mu 1, position (1, 0) and velocity (0, 1.2), h is 1.2 and the vector is (1.44 -
    // 1, 0): ecc 0.44, arg 0. The axis below is then 1 / 0.56, about 1.79, and the periapsis 1.
    const Double2 eccentricity = Double2(v.y * h, -v.x * h) / mu - r.normalized();
    ecc = eccentricity.magnitude();
    arg = eccentricity.AngleRadians();
    arg_Matrix = RotationMatrix2::FromAngle(arg);
    // -mu / (2 specific energy)
    sma = mu / ((v.sqrMagnitude() * 0.5 - mu / r.magnitude()) * -2.0);
    semiMinorAxis = Kepler::GetSemiMinorAxis(sma, ecc);
    periapsis = Kepler::GetPeriapsisFromAxis(sma, ecc);
    apoapsis = Kepler::GetApoapsisFromAxis(sma, ecc);
    slr = Kepler::GetSlrFromPeriapsis(periapsis, ecc);
    direction = Sign(h);
    trueAnomaly_Out = Kepler::NormalizeAngleSigned(r.AngleRadians() - arg);

    // An open conic has an infinite apoapsis, so it counts as leaving even where the SOI is
    // infinite; an ellipse there does not.
    const bool leaves = apoapsis >= planet.SOI;
    if (calculateTimeParameters) {
        // A period of 0 marks a path that passes each point once. Later sums that add a period
        // then change nothing, and the ten-period shift below vanishes.
        period = leaves ? 0.0 : Kepler::GetPeriod(sma, mu);
        meanMotion = Kepler::GetMeanMotion(sma, mu);
        if (std::isnan(meanMotion)) engine::Log::Info("MM is NaN");
        // Ten periods back, so that every later time lies after the stored passage (see
        // GetTimeAtTrueAnomaly).
        periapsisPassageTime = orbitStartTime -
                               Kepler::GetMeanAnomaly(ecc, trueAnomaly_Out) / meanMotion * direction -
                               10.0 * period;
    }

    if (leaves) {
        // Must be set before the search below, which cuts its range at orbitEndTime. An infinite
        // SOI has no crossing to compute, so the path simply has no end.
        orbitEndTime = std::isinf(planet.SOI) ? kInfinity
                                              : periapsisPassageTime + Kepler::GetTimeSincePeriapsis(
                                                                           planet.SOI, ecc, slr, meanMotion);
        nextPlanet = planet.parentBody;
        pathType = Tavo::PathType::Escape;
        if (findEncounters) FindEncounters(location.time, kInfinity);
    } else {
        nextPlanet = nullptr;
        pathType = Tavo::PathType::Eternal;
        orbitEndTime = kInfinity;
        // Searches a little less than one revolution from the starting moment. orbitEndTime is
        // already infinite here, so the limit passed in is the one that counts.
        if (findEncounters) FindEncounters(location.time, location.time + 0.99 * period);
    }
}

std::shared_ptr<Orbit> Orbit::TryCreateOrbit(const Location& location, bool calculateTimeParameters,
                                             bool findEncounters, bool& success) {
    // The location is tested before anything is built from it, and the finished orbit is tested
    // again, since a valid location can still give a conic that cannot be timed. success is true
    // exactly when the result is not null.
    success = false;
    if (!CanHaveOrbit(location)) return nullptr;
    auto orbit = std::make_shared<Orbit>(location, calculateTimeParameters, findEncounters);
    if (!orbit->IsUsable()) return nullptr;
    success = true;
    return orbit;
}

bool Orbit::TryCreateOrbitInPlace(const Location& location, bool calculateTimeParameters, bool findEncounters,
                                  std::optional<Orbit>& orbit) {
    // The old orbit is destroyed first, even if the attempt then fails. The location passed in
    // must therefore not be a reference into that same orbit, such as its location_Out.
    orbit.reset();
    if (!CanHaveOrbit(location)) return false;
    orbit.emplace(location, calculateTimeParameters, findEncounters);
    if (orbit->IsUsable()) return true;
    orbit.reset();
    return false;
}

bool Orbit::CanHaveOrbit(const Location& location) {
    const Double2 r = location.position;
    const Double2 v = location.velocity;
    if (v.magnitude() < StationaryThreshold) return false;
    // A NaN in any component of position or velocity reaches this product, so one test covers all
    // four.
    if (std::isnan(r.x * v.y - r.y * v.x)) return false;
    // One percent of slack keeps a body that has just crossed the edge acceptable: with an SOI of
    // 1000 m, 1010 m still passes.
    return !(r.magnitude() > location.planet->SOI * 1.01);
}

bool Orbit::IsUsable() const {
    // An eccentricity of exactly 1 is a parabola, which has no finite semi-major axis, or a fall
    // straight along the radius. Neither fits the ellipse and hyperbola formulas used here.
    return !(std::isnan(meanMotion) || ecc == 1.0 || std::isnan(periapsisPassageTime));
}

// Keeps the square roots, sine and cosine that depend on the shape alone, and remakes them when
// one of the five inputs differs. A new term that depends on another field needs that field added
// to the comparison and to the copies below.
const Orbit::LocationTerms& Orbit::Terms() {
    LocationTerms& k = terms_;
    // Compared by bits: a NaN eccentricity must match itself, and -0 is not 0 to the formulas.
    const auto same = [](double a, double b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    };
    if (same(k.ecc, ecc) && same(k.sma, sma) && same(k.arg, arg) && same(k.meanMotion, meanMotion) &&
        k.direction == direction)
        return k;
    k.ecc = ecc;
    k.sma = sma;
    k.arg = arg;
    k.meanMotion = meanMotion;
    k.direction = direction;
    if (ecc < 1.0) {
        k.anomalyX = std::sqrt(1.0 - ecc);
        k.anomalyY = std::sqrt(1.0 + ecc);
        k.velocityY = std::sqrt(1.0 - ecc * ecc);
    } else {
        k.anomalyX = std::sqrt(ecc - 1.0);
        k.anomalyY = std::sqrt(ecc + 1.0);
        k.velocityY = std::sqrt(ecc * ecc - 1.0);
    }
    // Speed times radius; UpdateCache divides by the radius. On a circle with sma 2 and meanMotion
    // 1 this is 4, and 4 / 2 gives the orbital speed 2. Squaring also removes the negative sign of
    // a hyperbola's axis.
    k.speed = sma * sma * meanMotion * direction;
    k.cosArg = std::cos(arg);
    k.sinArg = std::sin(arg);
    return k;
}

// Solves Kepler's equation for time t and stores the result as the current moment. A time equal to
// the stored one costs nothing; a NaN time or mean motion leaves the stored moment alone.
void Orbit::UpdateCache(double t) {
    if (t == location_Out.time || std::isnan(t) || std::isnan(meanMotion)) return;
    const LocationTerms& k = Terms();
    // Anomalies are measured counter-clockwise, so a clockwise body has a negative one after
    // periapsis: 5 s after the passage at 0.1 rad/s gives -0.5.
    const double meanAnomaly = meanMotion * (t - periapsisPassageTime) * direction;
    const Kepler::SolvedAnomaly solved = Kepler::GetEccentricAnomalyWithSinCos(meanAnomaly, ecc);
    const double E = solved.anomaly;
    // Kepler::GetTrueAnomalyFromEccentric and Kepler::GetVelocity with the shape's square roots and the
    // rotation by arg made once: the same operations in the same order, so the same bits.
    const double half = E / 2.0;
    double trueAnomaly = E;  // NaN eccentricity
    Double2 heading;
    if (ecc < 1.0) {
        trueAnomaly = 2.0 * std::atan2(k.anomalyY * std::sin(half), k.anomalyX * std::cos(half));
        double sinE = solved.sin;
        double cosE = solved.cos;
        // Not every solver supplies the sine and cosine, so they are made here when missing.
        if (!solved.hasSinCos) {
            sinE = std::sin(E);
            cosE = std::cos(E);
        }
        heading = Double2(-sinE, k.velocityY * cosE);
    } else {
        if (ecc > 1.0) {
            trueAnomaly = 2.0 * std::atan2(k.anomalyY * std::sinh(half), k.anomalyX * std::cosh(half));
        } else if (ecc == 1.0) {
            trueAnomaly = 2.0 * std::atan(E);
        }
        heading = Double2(-std::sinh(E), k.velocityY * std::cosh(E));
    }
    const double r = Kepler::GetRadiusAtTrueAnomaly(slr, ecc, trueAnomaly);
    const Double2 position = Kepler::GetPosition(r, trueAnomaly, arg);
    const Double2 turned(heading.x * k.cosArg - heading.y * k.sinArg,
                         heading.x * k.sinArg + heading.y * k.cosArg);
    const Double2 velocity = turned * (k.speed / r);
    // A failed solve keeps the last good location; infinities pass.
    if (std::isnan(trueAnomaly) || !IsFinite(position) || !IsFinite(velocity)) return;
    // In place: the planet never changes, and copying its handle is the dearest part of a cheap update.
    location_Out.time = t;
    location_Out.position = position;
    location_Out.velocity = velocity;
    trueAnomaly_Out = trueAnomaly;
}

// Returns a copy of the stored moment. If the solve failed, that is the previous one, so the time
// in the result can differ from t.
Location Orbit::GetLocation(double t) {
    UpdateCache(t);
    return location_Out;
}

double Orbit::GetTrueAnomaly(double t) {
    UpdateCache(t);
    return trueAnomaly_Out;
}

Double2 Orbit::GetPositionAtWorldAngle(double angle) const {
    const double trueAnomaly = angle - arg;
    return Kepler::GetPosition(Kepler::GetRadiusAtTrueAnomaly(slr, ecc, trueAnomaly), trueAnomaly, arg);
}

Double2 Orbit::GetVelocityAtTrueAnomaly(double trueAnomaly) const {
    const double r = Kepler::GetRadiusAtTrueAnomaly(slr, ecc, trueAnomaly);
    const double eccentricAnomaly = Kepler::GetEccentricAnomalyFromTrue(trueAnomaly, ecc);
    return Kepler::GetVelocity(sma, r, meanMotion, eccentricAnomaly, ecc, arg, direction);
}

Double2 Orbit::GetVelocityAtWorldAngle(double angle) const {
    return GetVelocityAtTrueAnomaly(angle - arg);
}

Double2 Orbit::GetPositionAtEccentricAnomaly(double eccentricAnomaly) const {
    // Measured from the focus, where the planet is, with periapsis on +x before the turn by arg. A
    // hyperbola's negative axis still gives a positive periapsis: sma -2 and ecc 1.5 give -2 * (1
    // - 1.5) = 1.
    const Double2 local = ecc < 1.0 ? Double2(sma * (std::cos(eccentricAnomaly) - ecc),
                                              semiMinorAxis * std::sin(eccentricAnomaly))
                                    : Double2(sma * (std::cosh(eccentricAnomaly) - ecc),
                                              -semiMinorAxis * std::sinh(eccentricAnomaly));
    return arg_Matrix.Rotate(local);
}

// Gives the latest passage of the angle at or before t on a closed orbit, relying on the stored
// passage lying ten periods back. With period 100, start 1000 and periapsis 25 s earlier, the
// stored passage is -25; asking for periapsis at t = 1000 gives a quotient of 10.25, hence 10
// periods and 975. An open path gives its single passage, which may lie after t.
double Orbit::GetTimeAtTrueAnomaly(double t, double trueAnomaly) const {
    const double x =
        periapsisPassageTime + Kepler::GetTimeSincePeriapsis(trueAnomaly, ecc, meanMotion, direction);
    // An escape path turned into an encounter no longer matches here but still has period 0. The
    // next test catches it; without that, t equal to x would divide 0 by 0 and yield NaN.
    if (pathType == Tavo::PathType::Escape) return x;
    // With a period of 0 the product is 0 whatever the quotient.
    if (period == 0.0) return x;
    const double quotient = (t - x) / period;
    if (std::isnan(quotient)) return quotient;
    return x + WholePeriods(quotient) * period;
}

double Orbit::GetTimeAtWorldAngle(double t, double angle) const {
    return GetTimeAtTrueAnomaly(t, angle - arg);
}

// Strictly after t on a closed orbit: a passage exactly at t counts as the latest one, so the next
// is a full period on. With period 0 the single passage comes back, even if it is past.
double Orbit::GetNextTimeAtTrueAnomaly(double t, double trueAnomaly) const {
    return GetTimeAtTrueAnomaly(t, trueAnomaly) + period;
}

double Orbit::GetNextTimeAtWorldAngle(double t, double angle) const {
    return GetTimeAtTrueAnomaly(t, angle - arg) + period;
}

std::vector<engine::Vector3> Orbit::GetPoints(double startTrueAnomaly, double endTrueAnomaly, int resolution,
                                              double scale) const {
    if (ecc < 1.0) return GetEllipsePoints(startTrueAnomaly, endTrueAnomaly, resolution, scale);
    const double startE = Kepler::GetEccentricAnomalyFromTrue(startTrueAnomaly, ecc);
    const double endE = Kepler::GetEccentricAnomalyFromTrue(endTrueAnomaly, ecc);
    std::vector<engine::Vector3> points;
    points.reserve(static_cast<std::size_t>(std::max(resolution, 0)) + 1);
    // Both ends are included, giving resolution + 1 points spaced evenly in hyperbolic anomaly.
    for (int i = 0; i <= resolution; ++i) {
        const double e = startE + (endE - startE) * i / resolution;
        points.push_back((GetPositionAtEccentricAnomaly(e) * scale).ToVector3());
    }
    return points;
}

// Draws the arc as its exact start, the table points passed in the direction of travel, then its
// exact end. The table covers half the ellipse, and the other half is its mirror image.
std::vector<engine::Vector3> Orbit::GetEllipsePoints(double startTrueAnomaly, double endTrueAnomaly,
                                                     int resolution, double scale) const {
    const double a = Kepler::NormalizeAngleSigned(startTrueAnomaly);
    const double b = Kepler::NormalizeAngleSigned(endTrueAnomaly);
    const std::vector<TablePoint> table = GetHalfEllipseTable(resolution);
    const int last = static_cast<int>(table.size()) - 1;  // L - 1
    // A table of 4 entries gives last 3 and the indices -3 to 3, which is 7.
    const int cycle = 2 * last + 1;                       // 2L - 1 distinct signed indices
    const bool counterClockwise = direction > 0;

    // Signed index j: the point (r_|j|, sign(j) v_|j|); -(L-1) and L-1 are both the apoapsis.
    const auto angleAt = [&](int j) { return j < 0 ? -table[-j].trueAnomaly : table[j].trueAnomaly; };
    const auto radiusAt = [&](int j) { return table[j < 0 ? -j : j].radius; };
    // Finds the first table point at or beyond the angle in the direction of travel. With points
    // at 0 and 1 rad around an angle of 0.5, counter-clockwise picks 1 and clockwise picks 0.
    const auto indexOf = [&](double angle) {
        if (counterClockwise) {
            int j = -last;
            while (j < last && angleAt(j) < angle) ++j;
            return j;
        }
        int j = last;
        while (j > -last && angleAt(j) > angle) --j;
        return j;
    };
    // Crossing the apoapsis goes from one end of the index range to the other, so that point is
    // emitted twice.
    const auto stepOn = [&](int j) {
        if (counterClockwise) return j == last ? -last : j + 1;
        return j == -last ? last : j - 1;
    };
    const auto emit = [&](std::vector<engine::Vector3>& out, double r, double trueAnomaly) {
        out.push_back((Kepler::GetPosition(r, trueAnomaly, arg) * scale).ToVector3());
    };

    const int c = indexOf(a);
    int tableCount;
    int stopIndex;
    // The same angle passed twice asks for the whole ellipse. The raw arguments are compared, so 0
    // and 2 pi do not count as the same.
    if (startTrueAnomaly == endTrueAnomaly) {
        tableCount = cycle;  // once round, back to c
        stopIndex = c;
    } else {
        stopIndex = indexOf(b);
        tableCount = counterClockwise ? stopIndex - c : c - stopIndex;
        // A negative count means the arc crosses the apoapsis. Counter-clockwise with last 3, from
        // index 3 to index -1, it is -4 + 7 = 3: the points 3, -3 and -2.
        if (tableCount < 0) tableCount += cycle;
    }

    std::vector<engine::Vector3> points;
    points.reserve(static_cast<std::size_t>(tableCount) + 2);
    emit(points, Kepler::GetRadiusAtTrueAnomaly(slr, ecc, a), a);
    int j = c;
    for (int i = 0; i < tableCount; ++i) {
        emit(points, radiusAt(j), angleAt(j));
        j = stepOn(j);
    }
    emit(points, Kepler::GetRadiusAtTrueAnomaly(slr, ecc, b), b);
    return points;
}

std::vector<Orbit::TablePoint> Orbit::GetHalfEllipseTable(int resolution) const {
    if (resolution < 2)
        throw std::invalid_argument("Orbit::GetHalfEllipseTable: resolution must be at least 2");
    const double step = 2.0 * kPi / resolution;
    const std::size_t capacity = static_cast<std::size_t>(std::max(resolution - 1, 1));
    std::vector<TablePoint> table;
    table.reserve(capacity + 1);
    double v = kPi;
    table.push_back({Kepler::GetRadiusAtTrueAnomaly(slr, ecc, v), v});
    while (true) {
        // The step is scaled by 1 - ecc at apoapsis and nears 1 + ecc towards periapsis, so angles
        // are finer where the radius is large. The floor keeps v falling when ecc is close to 1,
        // and the capacity test then bounds the loop.
        v -= step * std::max(2.0 - table.back().radius / sma, 1e-6);
        if (v <= 0.0 || table.size() >= capacity) break;
        table.push_back({Kepler::GetRadiusAtTrueAnomaly(slr, ecc, v), v});
    }
    table.push_back({periapsis, 0.0});
    // Built from apoapsis down, but GetEllipsePoints needs periapsis at index 0, the one point
    // that is its own mirror image.
    std::reverse(table.begin(), table.end());
    return table;
}

double Orbit::GetTimewarpStopTime(double start, double end) {
    const Tavo::Planet& planet = *Planet();
    const double descend = planet.TimewarpRadius_Descend();
    const double ascend = planet.TimewarpRadius_Ascend();
    // An orbit that stays under the descend radius can still rise above the ascend radius; the
    // stop is then its next apoapsis. Infinity means no stop, and a passage exactly at start or
    // end does not count.
    if (apoapsis < descend + Margin) {
        if (apoapsis > ascend) {
            const double apoapsisPassage = GetTimeAtTrueAnomaly(start, kPi) + period;
            if (start < apoapsisPassage && apoapsisPassage < end) return apoapsisPassage;
        }
        return kInfinity;
    }
    if (periapsis > descend - Margin) return kInfinity;
    const double w = Kepler::GetTrueAnomalyAtRadius(descend, slr, ecc);
    // w is the size of the angle at the crossing. Falling inward happens before periapsis, at -w
    // for a counter-clockwise body and +w for a clockwise one.
    const double inbound = GetTimeAtTrueAnomaly(start, -w * direction) + period;
    return start < inbound && inbound < end ? inbound : kInfinity;
}

bool Orbit::CheckEncounters() {
    if (pathType != Tavo::PathType::Eternal) return false;
    // Starts no earlier than the orbit itself. Once a search succeeds, pathType is Encounter and
    // later calls return at once.
    const double from = std::max(orbitStartTime, CurrentWorldTime());
    return FindEncounters(from, from + 0.9 * period);
}

void Orbit::SetEncounter(engine::Ref<Tavo::Planet> satellite, double endTime,
                         std::function<std::string()> text) {
    pathType = Tavo::PathType::Encounter;
    nextPlanet = std::move(satellite);
    encounterText = std::move(text);
    orbitEndTime = endTime;
}

const std::function<std::string()>& Orbit::EncounterText() {
    static const std::function<std::string()> text = [] {
        // Looked up when the text is asked for, not when the encounter is found, so it follows the
        // translation then current.
        return TranslationState::current().Encounter().ToText();
    };
    return text;
}

bool Orbit::FindEncounters(double from, double to) {
    bool found = false;
    // A copy: the list belongs to the planet, and the search reads satellites' orbits, never this list.
    const engine::Ref<Tavo::Planet> planet = Planet();
    for (const engine::Ref<Tavo::Planet>& satelliteRef : planet->satellites) {
        const Tavo::Planet* satellite = satelliteRef.Get();
        if (!satellite || !satellite->orbit) continue;  // gone, or not set up
        const Orbit& satelliteOrbit = *satellite->orbit;
        // Skips satellites whose band of radii this orbit does not reach. A satellite circling at
        // 1000 with an SOI of 100 covers 900 to 1100, so an orbit with apoapsis 850 needs no
        // stepping.
        if (!(apoapsis > (satelliteOrbit.periapsis - satellite->SOI) + Margin &&
              periapsis < (satellite->SOI + satelliteOrbit.apoapsis) - Margin))
            continue;
        // The end is read afresh: a later satellite only counts before an encounter already found.
        if (FindEncounter(satelliteRef, from, std::min(to, orbitEndTime))) found = true;
    }
    return found;
}

// Steps t forward by amounts meant not to overshoot a meeting, until one is found, the end is
// reached or the steps run out. Running out counts as no encounter.
bool Orbit::FindEncounter(const engine::Ref<Tavo::Planet>& satelliteRef, double t, double end) {
    constexpr int kMaxSteps = 100;
    const Tavo::Planet& satellite = *satelliteRef;
    // Twice the strongest gravity of the satellite's band bounds how fast the gap can close.
    const double accel = 2.0 * Planet()->GetGravity(satellite.orbit->periapsis - satellite.SOI);
    if (t >= end) return false;
    for (int step = 0; step < kMaxSteps; ++step) {
        if (EncounterStep(satellite, t, accel)) {
            pathType = Tavo::PathType::Encounter;
            nextPlanet = satelliteRef;
            encounterText = EncounterText();
            orbitEndTime = t;
            return true;
        }
        // Negated so that a NaN time also ends the search.
        if (!(t < end)) return false;
    }
    return false;
}

// Returns true, with t unchanged, when the body is at the edge of the satellite's SOI and
// approaching. Otherwise it moves t to the next moment worth testing.
bool Orbit::EncounterStep(const Tavo::Planet& satellite, double& t, double accel) {
    const Orbit& satelliteOrbit = *satellite.orbit;
    const double soi = satellite.SOI;
    const double bandLow = satelliteOrbit.periapsis - soi;
    const double bandHigh = satelliteOrbit.apoapsis + soi;
    const Location body = GetLocation(t);
    const double radius = body.position.magnitude();

    // Outside the band nothing can meet the satellite: jump to the next crossing of its edge.
    if (radius < satelliteOrbit.periapsis - (soi + Margin) || radius > bandHigh + Margin) {
        double next;
        if (radius < satelliteOrbit.periapsis - (soi + Margin)) {
            const double w = Kepler::GetTrueAnomalyAtRadius(*this, bandLow);
            // The body is below the band here, so it enters on the way out, at w; above the band
            // it enters on the way in, at -w.
            next = GetTimeAtTrueAnomaly(t, w * direction) + period;
        } else {
            if (period == 0.0 && t > periapsisPassageTime) {
                // Leaving on an open orbit: the band is behind for good.
                t = kInfinity;
                return false;
            }
            const double w = Kepler::GetTrueAnomalyAtRadius(*this, bandHigh);
            next = GetTimeAtTrueAnomaly(t, -w * direction) + period;
        }
        // If the crossing is the current moment, one second is added so the search still advances.
        t = next == t ? t + 1.0 : next;
        return false;
    }

    const Location satelliteLocation = satellite.GetLocation(t);
    const Double2 d = satelliteLocation.position - body.position;
    const Double2 u = satelliteLocation.velocity - body.velocity;
    // The turn puts the line between the centres on the x axis: an offset of (0, 5) with relative
    // velocity (0, -3) gives -3.
    const double closing = u.Rotate(-d.AngleRadians()).x;  // negative while the distance shrinks
    const double gap = d.magnitude() - soi;
    // Requiring approach keeps a body that has just left the satellite from meeting it again at
    // the same edge.
    if (closing < 0.0 && gap < Margin) return true;

    // The earliest time the gap could close under the bounding acceleration.
    const double soonest =
        closing / accel + std::sqrt((closing * closing / (2.0 * accel) + gap) * 2.0 / accel);
    // soonest solves gap + closing * s - accel * s * s / 2 = 0 for s. With closing -10, gap 75 and
    // accel 2 it is -5 + 10 = 5 s, and 75 - 50 - 25 is indeed 0.
    double next = t + soonest;
    if (periapsis < satelliteOrbit.periapsis - (soi + Margin)) {
        // The body may dip below the band before then.
        const double w = Kepler::GetTrueAnomalyAtRadius(*this, bandLow);
        const double dip = GetTimeAtTrueAnomaly(t, w * direction) + period;
        // The step is cut short at the outbound crossing of the lower edge. A crossing within
        // Margin of t is ignored, since a body already at that edge would otherwise barely
        // advance.
        if (dip - t > Margin && dip < next) next = dip;
    }
    t = next;
    return false;
}

}  // namespace Tavo
