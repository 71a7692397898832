#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Linear RGBA with channels nominally in [0,1]; values outside are kept (HDR, tinting maths).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue) : r(red), g(green), b(blue), a(1.0f) {}
    constexpr Color(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // 8-bit channels to floats (value / 255).
    static constexpr Color FromRGBA32(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                      std::uint8_t alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    friend constexpr Color operator*(float s, Color c) { return {s * c.r, s * c.g, s * c.b, s * c.a}; }

    // Exact, channel by channel.
    constexpr bool operator==(Color o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(Color o) const { return !(*this == o); }

    // All four channels; t is clamped to [0,1] and the endpoints come back exactly.
    static constexpr Color Lerp(Color from, Color to, float t) {
        const float u = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        const float s = 1.0f - u;
        return {from.r * s + to.r * u, from.g * s + to.g * u, from.b * s + to.b * u, from.a * s + to.a * u};
    }

    // For <color=...> tags in labels: "#RGB", "#RRGGBB", "#RRGGBBAA" (hex digits in either case) or one of
    // white, black, red, green, blue, yellow, cyan, magenta, grey, gray, clear (any case). Names map to our
    // constants (green is 0,1,0 and gray is 0.5), not to CSS values. On failure `out` is left untouched.
    static bool TryParseHtml(std::string_view text, Color& out);
    // "RRGGBBAA" in uppercase hex, each channel clamped to [0,1] and rounded to the nearest of 0..255
    // (NaN reads as 0). TryParseHtml("#" + it) gives the 8-bit colour back.
    std::string ToHtmlRGBA() const;
};

}  // namespace engine
