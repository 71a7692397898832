#pragma once
#include "src/foundation/io/JsonField.h"

#include <tuple>
#include <vector>

namespace Tavo {

// "POST_PROCESSING" of a planet file: the camera's colour grading by height above the surface.
struct PostProcessingModule {
    struct Key {
        float height = 0.0f;  // m above the surface
        float shadowIntensity = 1.75f;
        float starIntensity = 1.0f;
        float hueShift = 0.0f;
        float saturation = 1.0f;
        float contrast = 1.1f;
        float red = 1.0f;
        float green = 1.0f;
        float blue = 1.0f;

        static constexpr auto JsonMembers() {
            return std::tuple{JsonField("height", &Key::height),
                              JsonField("shadowIntensity", &Key::shadowIntensity),
                              JsonField("starIntensity", &Key::starIntensity),
                              JsonField("hueShift", &Key::hueShift),
                              JsonField("saturation", &Key::saturation),
                              JsonField("contrast", &Key::contrast),
                              JsonField("red", &Key::red),
                              JsonField("green", &Key::green),
                              JsonField("blue", &Key::blue)};
        }
    };

    std::vector<Key> keys;  // by height, as the file lists them

    // The first or last key at or beyond the ends, else the key blended between the two around the height.
    // Without keys, a key of defaults: a file with an empty list must not break the camera.
    Key GetKeyAtHeight(float height) const;

    static constexpr auto JsonMembers() { return std::tuple{JsonField("keys", &PostProcessingModule::keys)}; }
};

}  // namespace Tavo
