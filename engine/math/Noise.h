#pragma once

namespace engine {

// Smooth pseudo-random patterns for flicker, twinkle and wobble.
class Noise {
public:
    // 2D gradient noise in [0, 1]: improved Perlin noise (quintic fade, the classic 256-entry permutation,
    // eight gradient directions) remapped from [-1, 1]. 0.5 on every integer lattice point; it repeats
    // every 256 units. Computed in float; a non-finite coordinate gives 0.5.
    static float Perlin(float x, float y);
};

}  // namespace engine
