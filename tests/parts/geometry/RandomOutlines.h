#pragma once
// Outlines for the decomposition tests and benchmarks.
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Tavo::testing {

// A simple polygon of `count` (>= 3) points, counter-clockwise: one point per equal sector of the circle
// at a random angle within the first 0.4 of its sector and a random radius, so neighbours are less than
// half a turn apart and the outline is star-shaped round the origin (never self-crossing) and usually
// deeply concave.
inline std::vector<engine::Vector2> RandomSimpleOutline(engine::Random& random, int count) {
    const float sector = 2.0f * std::numbers::pi_v<float> / static_cast<float>(count);
    std::vector<engine::Vector2> outline;
    for (int k = 0; k < count; ++k) {
        const float a = (static_cast<float>(k) + 0.4f * random.ValueBelowOne()) * sector;
        const float r = random.Range(0.5f, 4.0f);
        outline.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return outline;
}

// A band wound `turns` times round the origin, out along its outer rim and back along its inner one.
inline std::vector<engine::Vector2> SpiralOutline(int pointsPerArm, float turns) {
    const float width = 0.4f;  // less than the 1.0 gained per turn, so the band never touches itself
    const float end = turns * 2.0f * std::numbers::pi_v<float>;
    std::vector<engine::Vector2> outline;
    const auto at = [](float t, float r) { return engine::Vector2(r * std::cos(t), r * std::sin(t)); };
    for (int k = 0; k < pointsPerArm; ++k) {
        const float t = end * static_cast<float>(k) / static_cast<float>(pointsPerArm - 1);
        outline.push_back(at(t, 1.0f + width + t / (2.0f * std::numbers::pi_v<float>)));
    }
    for (int k = pointsPerArm - 1; k >= 0; --k) {
        const float t = end * static_cast<float>(k) / static_cast<float>(pointsPerArm - 1);
        outline.push_back(at(t, 1.0f + t / (2.0f * std::numbers::pi_v<float>)));
    }
    return outline;
}

}  // namespace Tavo::testing
