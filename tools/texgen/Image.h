#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace texgen {

struct Rgb {
    double r, g, b;
};

// An 8-bit RGBA picture, row 0 at the top as PNG files store it.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    void Set(int x, int y, Rgb c, double alpha = 1.0) {
        std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        const auto byte = [](double v) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
        };
        p[0] = byte(c.r);
        p[1] = byte(c.g);
        p[2] = byte(c.b);
        p[3] = byte(alpha);
    }
};

}  // namespace texgen
