#pragma once
#include "src/world_base/DifficultyDictionary.h"

#include "src/foundation/io/JsonField.h"

#include <optional>
#include <string>
#include <tuple>

namespace Tavo {

// "ORBIT_DATA" of a planet file: the Kepler orbit around the parent body. The root body has none.
struct OrbitModule {
    std::optional<std::string> parent;  // code name of the body orbited
    double semiMajorAxis = 0.0;         // m
    DifficultyDictionary<double> smaDifficultyScale;
    double eccentricity = 0.0;
    double argumentOfPeriapsis = 0.0;  // degrees
    int direction = 1;                 // sense of motion; the orbit gets it negated
    double multiplierSOI = 1.0;
    DifficultyDictionary<double> soiDifficultyScale;

    static constexpr auto JsonMembers() {
        return std::tuple{
            JsonField("parent", &OrbitModule::parent),
            JsonField("semiMajorAxis", &OrbitModule::semiMajorAxis),
            JsonField("smaDifficultyScale", &OrbitModule::smaDifficultyScale),
            JsonField("eccentricity", &OrbitModule::eccentricity),
            JsonField("argumentOfPeriapsis", &OrbitModule::argumentOfPeriapsis),
            JsonField("direction", &OrbitModule::direction),
            JsonField("multiplierSOI", &OrbitModule::multiplierSOI),
            JsonField("soiDifficultyScale", &OrbitModule::soiDifficultyScale),
        };
    }
};

}  // namespace Tavo
