#pragma once
#include "src/foundation/io/JsonField.h"
#include "src/foundation/io/JsonValueTypes.h"

#include "engine/math/Color.h"

#include <tuple>
#include <vector>

namespace Tavo {

// The fog of a planet file ("FOG"): colours by view distance. The planet file's own record, not the
// engine's colour gradient.
struct ColorGradient {
    struct Key {
        engine::Color color;
        float distance = 0.0f;

        static constexpr auto JsonMembers() {
            return std::tuple{JsonField("color", &Key::color), JsonField("distance", &Key::distance)};
        }
    };

    std::vector<Key> keys;  // by distance, as the file lists them

    // Transparent black without keys; the first or last key's colour at or beyond the ends; else the
    // colour between the two keys around the distance.
    engine::Color GetColor(float distance) const;

    static constexpr auto JsonMembers() { return std::tuple{JsonField("keys", &ColorGradient::keys)}; }
};

}  // namespace Tavo
