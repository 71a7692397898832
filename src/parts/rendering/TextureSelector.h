#pragma once
#include "src/parts/rendering/ColorTexture.h"
#include "src/parts/rendering/ShapeTexture.h"

#include <memory>

namespace Tavo {

// The colour and shape texture of a pipe (or of one stretch of it); the shadow is the shape's own.
struct TextureSelector {
    std::shared_ptr<const ColorTexture> colorTexture;
    std::shared_ptr<const ShapeTexture> shapeTexture;
};

}  // namespace Tavo
