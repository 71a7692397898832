#pragma once
#include "engine/math/Vector2.h"

#include <cstdint>

namespace engine {

// The game's own random numbers, the same on every platform and standard library, because seeded
// sequences end up in saved data (rock placement and ids). The algorithm is fixed:
//  - generator: PCG32 (O'Neill), XSH-RR output over a 64-bit LCG,
//      state = state * 6364136223846793005 + 0xDA3E39CB94B95BDB (mod 2^64),
//      output = rotr32(((old >> 18) ^ old) >> 27, old >> 59) of the state before the step;
//  - seeding with s: state = 0, step, state += (uint32) s, step;
//  - floats take the top 24 bits n of one output: [0, 1] is n / 16777215, [0, 1) is n / 16777216;
//  - integer ranges reject outputs below 2^32 mod span, then take min + output mod span.
// Not thread-safe: a generator belongs to one thread.
class Random {
public:
    explicit Random(std::int32_t seed) { SetSeed(seed); }

    // The game's shared, unseeded generator (seeded from the system at first use); main thread only.
    static Random& shared();

    void SetSeed(std::int32_t seed);

    std::uint32_t NextUInt();
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [0, 1).
    float ValueBelowOne();
    // Uniform from `min` to `max`, both ends included (either order); one draw.
    float Range(float min, float max);
    // Uniform in [min, maxExclusive); `min` when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform in the disc of radius 1, edge included; draws pairs until one falls inside.
    Vector2 InsideUnitCircle();

private:
    std::uint64_t state_ = 0;
};

}  // namespace engine
