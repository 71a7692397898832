#pragma once
#include "engine/math/Color.h"

namespace Tavo {

// A tint at the bottom and at the top of a stretch.
struct Color2 {
    engine::Color start = engine::Color::White();
    engine::Color end = engine::Color::White();

    // All four channels, t clamped to 0..1.
    engine::Color Lerp(float t) const;
};

}  // namespace Tavo
