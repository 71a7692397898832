#pragma once
#include "engine/math/Color.h"

#include <cmath>
#include <cstdint>

namespace engine {

// One 8-bit RGBA pixel, the storage format of textures and read-backs (4 bytes, tightly packed).
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}

    // Channels clamped to [0,1] and rounded to the nearest step; NaN reads as 0.
    static Color32 FromColor(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
    Color ToColor() const { return Color::FromRGBA32(r, g, b, a); }

    constexpr bool operator==(const Color32&) const = default;

private:
    static std::uint8_t Channel(float v) {
        if (!(v > 0.0f)) return 0;
        if (v >= 1.0f) return 255;
        return static_cast<std::uint8_t>(std::lround(v * 255.0f));
    }
};
static_assert(sizeof(Color32) == 4, "Color32 must stay tightly packed for uploads");

}  // namespace engine
