#pragma once
#include "engine/math/Color.h"

#include <vector>

namespace engine {

// A colour along a time line, as templates author flashes and tints: red, green and blue blend linearly
// between colour keys, alpha between its own alpha keys, each held at its first and last key outside
// them. Without colour keys the colour is white; without alpha keys the alpha is 1.
class ColorGradient {
public:
    struct ColorKey {
        float time = 0.0f;
        Color color;  // its alpha is not used
    };
    struct AlphaKey {
        float time = 0.0f;
        float alpha = 1.0f;
    };

    ColorGradient() = default;
    // Keys are ordered by time; keys sharing a time keep their given order.
    ColorGradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);

    const std::vector<ColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphaKeys_; }

    // A NaN time gives NaN channels.
    Color Evaluate(float time) const;

private:
    std::vector<ColorKey> colorKeys_;
    std::vector<AlphaKey> alphaKeys_;
};

}  // namespace engine
