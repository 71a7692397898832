#pragma once
#include "src/world/I_Path.h"
#include "src/world/Location.h"
#include "src/world/PathType.h"

#include "src/foundation/util/Double2.h"
#include "src/foundation/util/RotationMatrix2.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {

class Planet;

// One conic section (ellipse or hyperbola) around one planet, whose gravity alone acts inside its sphere of
// influence. Gives the location at any time, passage times of anomalies, the line for drawing, and where
// the section ends: escape from the sphere of influence or encounter with a satellite's. Metres, seconds,
// radians; mu is the planet's `mass`. The shape never changes; `GetLocation` updates a cache, so an orbit
// belongs to the main thread.
class Orbit : public I_Path {
public:
    static constexpr double StationaryThreshold = 0.1;  // m/s: below this no orbit is made
    static constexpr double Margin = 0.1;               // m at the band tests of the searches

    // Half of an ellipse from periapsis (anomaly 0) to apoapsis (anomaly pi).
    struct TablePoint {
        double radius;
        double trueAnomaly;
    };

    double sma = 0.0;            // negative for hyperbolas
    double semiMinorAxis = 0.0;  // negative for hyperbolas, as sma is
    double slr = 0.0;
    double arg = 0.0;  // world angle of the periapsis direction
    RotationMatrix2 arg_Matrix = RotationMatrix2::FromAngle(0.0);
    double periapsis = 0.0;
    double apoapsis = 0.0;  // +infinity unless ecc < 1
    double ecc = 0.0;
    double meanMotion = 0.0;  // rad/s
    int direction = 0;        // +1 counter-clockwise, -1 clockwise, 0 radial
    double period = 0.0;      // 0 when the orbit leaves the sphere of influence
    double periapsisPassageTime = 0.0;
    Tavo::PathType pathType = Tavo::PathType::Eternal;
    engine::Ref<Tavo::Planet> nextPlanet;  // parent for Escape, satellite for Encounter
    double orbitStartTime = 0.0;
    double orbitEndTime = std::numeric_limits<double>::infinity();
    std::function<std::string()> encounterText;  // the map's label of an encounter

    // From elements. Times stay 0: callers that need them set `periapsisPassageTime`; the end time is left
    // 0 for the caller unless the path is Eternal.
    Orbit(double sma, double ecc, double arg, int direction, engine::Ref<Tavo::Planet> planet,
          Tavo::PathType pathType, engine::Ref<Tavo::Planet> nextPlanet);
    // From a state vector. Without time parameters only the shape is meaningful.
    Orbit(const Location& location, bool calculateTimeParameters, bool findEncounters);

    // Null (and success false) for a body nearly at rest, far outside the sphere of influence, on a purely
    // radial path, or with NaN results; the caller then uses a stationary path.
    static std::shared_ptr<Orbit> TryCreateOrbit(const Location& location, bool calculateTimeParameters,
                                                 bool findEncounters, bool& success);
    // The same test, building the orbit into `orbit` without allocating (a readout that looks at it for
    // one frame); false, and `orbit` empty, where TryCreateOrbit gives null.
    static bool TryCreateOrbitInPlace(const Location& location, bool calculateTimeParameters,
                                      bool findEncounters, std::optional<Orbit>& orbit);

    Location GetLocation(double t) override;
    // Not wrapped; anywhere in (-2 pi, 2 pi].
    double GetTrueAnomaly(double t);
    Double2 GetPositionAtWorldAngle(double angle) const;
    Double2 GetVelocityAtTrueAnomaly(double trueAnomaly) const;
    Double2 GetVelocityAtWorldAngle(double angle) const;
    Double2 GetPositionAtEccentricAnomaly(double eccentricAnomaly) const;
    // A passage of the anomaly in the period window of t: the last at or before t when t lies after the
    // stored periapsis passage, else the first at or after t.
    double GetTimeAtTrueAnomaly(double t, double trueAnomaly) const;
    double GetTimeAtWorldAngle(double t, double angle) const;
    double GetNextTimeAtTrueAnomaly(double t, double trueAnomaly) const;
    double GetNextTimeAtWorldAngle(double t, double angle) const;

    // The line between two true anomalies in the direction of motion, relative to the planet centre, times
    // scale. Ellipses need a resolution of at least 2.
    std::vector<engine::Vector3> GetPoints(double startTrueAnomaly, double endTrueAnomaly, int resolution,
                                           double scale) const;
    std::vector<engine::Vector3> GetEllipsePoints(double startTrueAnomaly, double endTrueAnomaly,
                                                  int resolution, double scale) const;
    // At most `resolution` entries, periapsis first, crowded on the far side of an eccentric ellipse.
    std::vector<TablePoint> GetHalfEllipseTable(int resolution) const;

    double GetTimewarpStopTime(double start, double end) override;
    bool CheckEncounters() override;
    void SetEncounter(engine::Ref<Tavo::Planet> satellite, double endTime, std::function<std::string()> text);

    engine::Ref<Tavo::Planet> Planet() const override { return location_Out.planet; }
    double PathStartTime() const { return orbitStartTime; }
    double PathEndTime() const override { return orbitEndTime; }
    engine::Ref<Tavo::Planet> NextPlanet() const override { return nextPlanet; }
    Tavo::PathType PathType() const override { return pathType; }

    // The translated "Encounter", shared by every orbit.
    static const std::function<std::string()>& EncounterText();

private:
    // The checks TryCreateOrbit makes before and after building.
    static bool CanHaveOrbit(const Location& location);
    bool IsUsable() const;
    void UpdateCache(double t);
    bool FindEncounters(double from, double to);
    bool FindEncounter(const engine::Ref<Tavo::Planet>& satellite, double t, double end);
    // One bounded step of the search; moves t on and reports an encounter at t.
    bool EncounterStep(const Tavo::Planet& satellite, double& t, double accel);

    // What every location update needs from the shape, kept with the fields it was made from so that a
    // change to any of them (they are public) is seen. Same formulas as Kepler's, term for term.
    struct LocationTerms {
        double ecc = std::numeric_limits<double>::quiet_NaN();  // NaN: never made
        double sma = 0.0;
        double arg = 0.0;
        double meanMotion = 0.0;
        int direction = 0;
        double anomalyX = 0.0;   // sqrt(1 - e) or sqrt(e - 1): the cos or cosh term of the true anomaly
        double anomalyY = 0.0;   // sqrt(1 + e) or sqrt(e + 1): the sin or sinh term
        double velocityY = 0.0;  // sqrt(1 - e^2) or sqrt(e^2 - 1)
        double speed = 0.0;      // sma^2 n direction, divided by r per location
        double cosArg = 1.0;     // of the rotation by arg
        double sinArg = 0.0;
    };
    const LocationTerms& Terms();

    Location location_Out;
    double trueAnomaly_Out = 0.0;
    LocationTerms terms_;
};

}  // namespace Tavo
