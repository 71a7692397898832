/*
 * Derives heights, climb rate and system-wide position from a location's planet-relative values.
 * Height, TerrainHeight and GetSolarSystemPosition dereference planet, so a default-made Location,
 * which has none, must not reach them.
 */
#include "src/world/Location.h"

#include "src/world_base/Planet.h"

#include <numbers>
#include <utility>

namespace Tavo {

Location::Location(double timeValue, engine::Ref<Planet> planetValue, Double2 positionValue,
                   Double2 velocityValue)
    : time(timeValue), planet(std::move(planetValue)), position(positionValue), velocity(velocityValue) {}

Location::Location(engine::Ref<Planet> planetValue, Double2 positionValue, Double2 velocityValue)
    : Location(-1.0, std::move(planetValue), positionValue, velocityValue) {}

double Location::Height() const {
    return position.magnitude() - planet->Radius();
}

double Location::TerrainHeight() const {
    return Height() - planet->GetTerrainHeightAtAngle(position.AngleRadians());
}

double Location::VerticalVelocity() const {
    // Turning the position's direction onto +y leaves the climb rate in y: at position (5, 0) with
    // velocity (3, 0) the turn is +90 degrees and y comes out as 3.
    return velocity.Rotate(-(position.AngleRadians() - std::numbers::pi / 2.0)).y;
}

Double2 Location::GetSolarSystemPosition(double t) const {
    return position + planet->GetSolarSystemPosition(t);
}

Location operator+(const Location& a, const Location& b) {
    return Location(b.time, b.planet, a.position + b.position, a.velocity + b.velocity);
}

}  // namespace Tavo
