#include "engine/math/Random.h"

#include <chrono>
#include <random>

namespace engine {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
constexpr std::uint64_t kIncrement = 0xDA3E39CB94B95BDBull;  // odd, as the LCG needs

std::uint32_t SystemSeed() {
    try {
        return std::random_device{}();
    } catch (...) {
        // No entropy source: the clock still differs between runs.
        return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

}  // namespace

Random& Random::shared() {
    static Random random(static_cast<std::int32_t>(SystemSeed()));
    return random;
}

void Random::SetSeed(std::int32_t seed) {
    state_ = 0;
    NextUInt();
    state_ += static_cast<std::uint32_t>(seed);
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

float Random::Value() {
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::ValueBelowOne() {
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    const float u = Value();
    // The blend hits both ends exactly; rounding can still step one ulp outside, hence the clamp.
    const float value = min * (1.0f - u) + max * u;
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    return value < low ? low : (value > high ? high : value);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Outputs below `threshold` would make the low results more likely.
    const std::uint32_t threshold = (0u - span) % span;
    std::uint32_t r;
    do {
        r = NextUInt();
    } while (r < threshold);
    return static_cast<int>(static_cast<std::int64_t>(min) + r % span);
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

}  // namespace engine
