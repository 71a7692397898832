#include "src/world_base/ColorGradient.h"

namespace Tavo {

engine::Color ColorGradient::GetColor(float distance) const {
    if (keys.empty()) return engine::Color::Clear();
    // The first test wins, so a single key gives its colour everywhere.
    if (distance <= keys.front().distance) return keys.front().color;
    if (distance >= keys.back().distance) return keys.back().color;

    // Past the first key and short of the last one, so some key from the second on is not below the
    // distance, whatever order the file gave.
    std::size_t i = 1;
    while (keys[i].distance < distance) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    float t = a.distance == b.distance ? 0.0f : (distance - a.distance) / (b.distance - a.distance);
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
            a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
}

}  // namespace Tavo
