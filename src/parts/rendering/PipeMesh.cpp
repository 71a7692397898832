#include "src/parts/rendering/PipeMesh.h"

#include <utility>

namespace Tavo {

void PipeMesh::SetColorTexture(std::shared_ptr<const ColorTexture> texture) {
    if (texture == textures.texture.colorTexture) return;
    textures.texture.colorTexture = std::move(texture);
    GenerateMesh();
    onSetColorTexture.Invoke();
}

void PipeMesh::SetShapeTexture(std::shared_ptr<const ShapeTexture> texture) {
    if (texture == textures.texture.shapeTexture) return;
    textures.texture.shapeTexture = std::move(texture);
    GenerateMesh();
}

}  // namespace Tavo
