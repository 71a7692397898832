#include "src/parts/rendering/PipeMesh.h"

#include <utility>

namespace Tavo {

void PipeMesh::SetColorTexture(std::shared_ptr<const ColorTexture> texture) {
    if (texture == colorTexture) return;
    colorTexture = std::move(texture);
    GenerateMesh();
    onSetColorTexture.Invoke();
}

}  // namespace Tavo
