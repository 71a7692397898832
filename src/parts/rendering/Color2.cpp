/*
 * Blends linearly, holding the end colours for t outside 0..1.
 */
#include "src/parts/rendering/Color2.h"

#include <algorithm>

namespace Tavo {

engine::Color Color2::Lerp(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    return start + (end - start) * t;
}

}  // namespace Tavo
