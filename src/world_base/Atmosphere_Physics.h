#pragma once
#include "src/world_base/DifficultyDictionary.h"

#include "src/foundation/io/JsonField.h"

#include <tuple>

namespace Tavo {

// "ATMOSPHERE_PHYSICS_DATA" of a planet file: the air that drags, heats and carries parachutes.
struct Atmosphere_Physics {
    double height = -1.0;   // m above the surface: the top of the air
    double density = -1.0;  // factor of the density curve
    double curve = -1.0;    // exponential fall-off
    DifficultyDictionary<double> curveScale;
    double parachuteMultiplier = 1.0;
    double upperAtmosphere = 0.5;  // fraction of `height` above which the air counts as upper atmosphere
    DifficultyDictionary<double> heightDifficultyScale;
    float shockwaveIntensity = 0.5f;
    float minHeatingVelocityMultiplier = 1.0f;

    static constexpr auto JsonMembers() {
        return std::tuple{
            JsonField("height", &Atmosphere_Physics::height),
            JsonField("density", &Atmosphere_Physics::density),
            JsonField("curve", &Atmosphere_Physics::curve),
            JsonField("curveScale", &Atmosphere_Physics::curveScale),
            JsonField("parachuteMultiplier", &Atmosphere_Physics::parachuteMultiplier),
            JsonField("upperAtmosphere", &Atmosphere_Physics::upperAtmosphere),
            JsonField("heightDifficultyScale", &Atmosphere_Physics::heightDifficultyScale),
            JsonField("shockwaveIntensity", &Atmosphere_Physics::shockwaveIntensity),
            JsonField("minHeatingVelocityMultiplier", &Atmosphere_Physics::minHeatingVelocityMultiplier),
        };
    }
};

}  // namespace Tavo
