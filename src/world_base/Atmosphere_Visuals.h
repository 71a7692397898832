#pragma once
#include "src/world_base/ColorGradient.h"

#include "src/foundation/io/JsonField.h"

#include <optional>
#include <string>
#include <tuple>

namespace Tavo {

// "ATMOSPHERE_VISUALS_DATA" of a planet file: the drawn air band, the cloud layer and the terrain fog. Each
// part is present only when the file has it.
struct Atmosphere_Visuals {
    struct Gradient {
        int positionZ = -1;   // draw depth of the atmosphere
        double height = 1.0;  // m: height of the gradient band
        std::string texture = "None";

        static constexpr auto JsonMembers() {
            return std::tuple{JsonField("positionZ", &Gradient::positionZ),
                              JsonField("height", &Gradient::height),
                              JsonField("texture", &Gradient::texture)};
        }
    };

    struct Clouds {
        std::string texture = "None";
        float startHeight = 1.0f;  // m above the surface
        float width = 1.0f;        // m of surface per texture repeat
        float height = 1.0f;       // m
        float alpha = 1.0f;
        float velocity = 0.0f;

        static constexpr auto JsonMembers() {
            return std::tuple{
                JsonField("texture", &Clouds::texture), JsonField("startHeight", &Clouds::startHeight),
                JsonField("width", &Clouds::width),     JsonField("height", &Clouds::height),
                JsonField("alpha", &Clouds::alpha),     JsonField("velocity", &Clouds::velocity)};
        }
    };

    std::optional<Gradient> GRADIENT;
    std::optional<Clouds> CLOUDS;
    std::optional<ColorGradient> FOG;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("GRADIENT", &Atmosphere_Visuals::GRADIENT),
                          JsonField("CLOUDS", &Atmosphere_Visuals::CLOUDS),
                          JsonField("FOG", &Atmosphere_Visuals::FOG)};
    }
};

}  // namespace Tavo
