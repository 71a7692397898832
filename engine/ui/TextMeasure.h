#pragma once
#include "engine/math/Vector2.h"

#include <cstdint>
#include <limits>
#include <string_view>

namespace engine {

struct TextSettings;

// How text labels learn the size of a text without drawing it: its widest line and the height of its
// lines, breaking at `wrapWidth` when that is finite. The fonts' own layout does it unless another
// measure is put in its place (tests that want exact numbers, tools without fonts).
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual Vector2 Measure(std::string_view text, const TextSettings& settings,
                            float wrapWidth = std::numeric_limits<float>::infinity()) const = 0;

    static const TextMeasure& current();
    // Null goes back to the fonts' layout. The measure must outlive its use.
    static void Use(const TextMeasure* measure);
    // Changes with every Use, so labels know their cached sizes are stale.
    static std::uint64_t generation();
};

}  // namespace engine
