#pragma once

namespace engine {

// Space kept free inside a rectangle's edges, in canvas units (layout-group padding).
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

}  // namespace engine
