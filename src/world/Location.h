#pragma once
#include "src/foundation/util/Double2.h"

#include "engine/core/Ref.h"

namespace Tavo {

class Planet;

// A moment of world time, the planet whose frame it is given in, and a position and velocity relative to
// that planet's centre (non-rotating axes). Treated as immutable once made: every operation returns a new
// one.
class Location {
public:
    double time = -1.0;  // s of world time; -1 when made without a time
    engine::Ref<Planet> planet;
    Double2 position;  // m
    Double2 velocity;  // m/s

    Location() = default;
    Location(double time, engine::Ref<Planet> planet, Double2 position, Double2 velocity);
    Location(engine::Ref<Planet> planet, Double2 position, Double2 velocity);

    double Radius() const { return position.magnitude(); }
    // Above the planet's radius.
    double Height() const;
    // Above the terrain directly below.
    double TerrainHeight() const;
    // Along the direction of the position; positive when climbing.
    double VerticalVelocity() const;
    // Relative to the root body of the system.
    Double2 GetSolarSystemPosition(double t) const;

    // Carries a location from a moon's frame into its parent's: b is the moon's own location around the
    // parent, and gives the result its time and planet.
    friend Location operator+(const Location& a, const Location& b);
};

}  // namespace Tavo
