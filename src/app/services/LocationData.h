#pragma once
#include "src/foundation/io/JsonField.h"
#include "src/foundation/io/JsonValueTypes.h"
#include "src/foundation/util/Double2.h"

#include <optional>
#include <string>
#include <tuple>

namespace Tavo {

class JsonNode;
class Location;

// Where a saved object was: its planet's code name with a position and velocity relative to that planet.
struct LocationData {
    std::string address;
    Double2 position;  // m
    Double2 velocity;  // m/s

    // The location on the loaded planet of that name at `time`; none when no such planet is loaded.
    // Defined with the world, which knows the planets.
    std::optional<Location> GetLocation(double time) const;
    // The record of a location: its planet's code name (empty without one), position and velocity.
    static LocationData Of(const Location& location);

    // The location of a saved record as the records have stored it over time: "address", or the misspelt
    // "adress" of old files when "address" is missing; position and velocity each (0, 0) when missing or
    // unreadable. Anything but an object gives all defaults.
    static LocationData Read(const JsonNode& in);

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("address", &LocationData::address),
                          JsonField("position", &LocationData::position),
                          JsonField("velocity", &LocationData::velocity)};
    }
};

}  // namespace Tavo
