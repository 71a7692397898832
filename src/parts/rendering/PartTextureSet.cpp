/*
 * Hands a sub-mesh's three images to a material property block under the names the part shader
 * reads. Each id sits in a function-local static, so its name is looked up at the first call and
 * not for every block filled.
 */
#include "src/parts/rendering/PartTextureSet.h"

#include "engine/render/materials/MaterialPropertyBlock.h"
#include "engine/render/materials/Shader.h"

namespace Tavo {

int PartTextureSet::ColorTextureId() {
    static const int id = engine::Shader::PropertyToID("_ColorTexture");
    return id;
}

int PartTextureSet::ShapeTextureId() {
    static const int id = engine::Shader::PropertyToID("_ShapeTexture");
    return id;
}

int PartTextureSet::ShadowTextureId() {
    static const int id = engine::Shader::PropertyToID("_ShadowTexture");
    return id;
}

void PartTextureSet::SetTo(engine::MaterialPropertyBlock& block) const {
    block.SetTexture(ColorTextureId(), colorTexture);
    block.SetTexture(ShapeTextureId(), shapeTexture);
    block.SetTexture(ShadowTextureId(), shadowTexture);
}

}  // namespace Tavo
