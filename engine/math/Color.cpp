#include "engine/math/Color.h"

#include <cmath>

namespace engine {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char ToLowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view text, std::string_view lowerName) {
    if (text.size() != lowerName.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (ToLowerAscii(text[i]) != lowerName[i]) return false;
    }
    return true;
}

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr NamedColor kNamedColors[] = {
    {"white", Color::White()},
    {"black", Color::Black()},
    {"red", Color::Red()},
    {"green", Color::Green()},
    {"blue", Color::Blue()},
    {"yellow", Color(1.0f, 1.0f, 0.0f)},
    {"cyan", Color(0.0f, 1.0f, 1.0f)},
    {"magenta", Color(1.0f, 0.0f, 1.0f)},
    {"grey", Color::Gray()},
    {"gray", Color::Gray()},
    {"clear", Color::Clear()},
};

float Clamp01(float v) {
    if (!(v > 0.0f)) return 0.0f;  // NaN too
    return v > 1.0f ? 1.0f : v;
}

}  // namespace

bool Color::TryParseHtml(std::string_view text, Color& out) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoreCase(text, named.name)) {
                out = named.color;
                return true;
            }
        }
        return false;
    }

    const std::string_view digits = text.substr(1);
    int values[8];
    for (std::size_t i = 0; i < digits.size() && i < 8; ++i) {
        values[i] = HexValue(digits[i]);
        if (values[i] < 0) return false;
    }
    std::uint8_t channels[4] = {0, 0, 0, 255};
    if (digits.size() == 3) {
        // #RGB is shorthand for #RRGGBB: each digit doubled, i.e. times 17.
        for (int i = 0; i < 3; ++i) channels[i] = static_cast<std::uint8_t>(values[i] * 17);
    } else if (digits.size() == 6 || digits.size() == 8) {
        const int count = static_cast<int>(digits.size()) / 2;
        for (int i = 0; i < count; ++i) {
            channels[i] = static_cast<std::uint8_t>(values[2 * i] * 16 + values[2 * i + 1]);
        }
    } else {
        return false;
    }
    out = FromRGBA32(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

std::string Color::ToHtmlRGBA() const {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const float channels[4] = {r, g, b, a};
    std::string text;
    text.reserve(8);
    for (float c : channels) {
        const int v = static_cast<int>(std::lround(Clamp01(c) * 255.0f));
        text.push_back(kHex[v >> 4]);
        text.push_back(kHex[v & 15]);
    }
    return text;
}

}  // namespace engine
