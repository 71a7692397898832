/*
 * Fixes the light at upper left, so a layer's rectangle depends on the transform and its two flip
 * flags.
 */
#include "src/parts/rendering/BasicTexture.h"

#include "src/parts/rendering/PartTexture.h"

namespace Tavo {

Line2 BasicTexture::Layer::GetUVRect(const engine::Transform& transform) const {
    return PartTexture::GetUVRect(transform, {-1.0f, 1.0f}, flipToLight_X, flipToLight_Y);
}

}  // namespace Tavo
