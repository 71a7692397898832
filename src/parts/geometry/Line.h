#pragma once
#include <algorithm>

namespace Tavo {

// A float range, such as a span of heights along a pipe.
struct Line {
    float start = 0.0f;
    float end = 0.0f;

    constexpr Line() = default;
    constexpr Line(float lineStart, float lineEnd) : start(lineStart), end(lineEnd) {}

    static constexpr Line FromStartAndSize(float start, float size) { return {start, start + size}; }
    static constexpr Line FromCenterAndSize(float center, float size) {
        return {center - size / 2.0f, center + size / 2.0f};
    }

    constexpr float Center() const { return (start + end) / 2.0f; }
    constexpr float Size() const { return end - start; }
    constexpr float Lerp(float t) const { return start + std::clamp(t, 0.0f, 1.0f) * Size(); }
    // 0 for an empty range.
    constexpr float InverseLerp(float value) const {
        if (start == end) return 0.0f;
        return std::clamp((value - start) / Size(), 0.0f, 1.0f);
    }
};

}  // namespace Tavo
