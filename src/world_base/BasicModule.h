#pragma once
#include "src/world_base/DifficultyDictionary.h"

#include "src/foundation/io/JsonField.h"
#include "src/foundation/io/JsonValueTypes.h"

#include "engine/math/Color.h"

#include <limits>
#include <tuple>

namespace Tavo {

// "BASE_DATA" of a planet file: size, gravity and map look of the body. -1 marks a value the file left out;
// nothing checks it.
struct BasicModule {
    double radius = -1.0;  // m
    DifficultyDictionary<double> radiusDifficultyScale;
    double gravity = -1.0;  // m/s² at the surface
    DifficultyDictionary<double> gravityDifficultyScale;
    double timewarpHeight = -1.0;                                            // m above the surface
    double velocityArrowsHeight = std::numeric_limits<double>::quiet_NaN();  // kept for the file only
    engine::Color mapColor{0.5f, 0.5f, 0.5f, 1.0f};
    bool significant = true;
    bool rotateCamera = true;

    static constexpr auto JsonMembers() {
        return std::tuple{
            JsonField("radius", &BasicModule::radius),
            JsonField("radiusDifficultyScale", &BasicModule::radiusDifficultyScale),
            JsonField("gravity", &BasicModule::gravity),
            JsonField("gravityDifficultyScale", &BasicModule::gravityDifficultyScale),
            JsonField("timewarpHeight", &BasicModule::timewarpHeight),
            JsonField("velocityArrowsHeight", &BasicModule::velocityArrowsHeight),
            JsonField("mapColor", &BasicModule::mapColor),
            JsonField("significant", &BasicModule::significant),
            JsonField("rotateCamera", &BasicModule::rotateCamera),
        };
    }
};

}  // namespace Tavo
