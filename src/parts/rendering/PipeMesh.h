#pragma once
#include "src/parts/rendering/BaseMesh.h"
#include "src/parts/rendering/ColorTexture.h"

#include "src/foundation/variables/Event_Local.h"

#include <memory>

namespace Tavo {

// The mesh of a pipe-shaped part. For now it only keeps the colour texture the part is painted with and
// tells when it changes; building the quads comes with part rendering.
class PipeMesh : public BaseMesh {
public:
    // The colour texture in use; none for the part's plain look.
    std::shared_ptr<const ColorTexture> colorTexture;
    // Raised after SetColorTexture changed the texture.
    Variables::Event_Local onSetColorTexture;

    // Repaints the part: the same texture again changes nothing and raises nothing.
    void SetColorTexture(std::shared_ptr<const ColorTexture> texture);
};

}  // namespace Tavo
