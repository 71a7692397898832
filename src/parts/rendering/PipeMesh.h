#pragma once
#include "src/parts/rendering/BaseMesh.h"
#include "src/parts/rendering/TextureSelector.h"

#include "src/foundation/variables/Event_Local.h"

#include <memory>

namespace Tavo {

// The mesh of a pipe-shaped part. For now it keeps the textures the part is painted with and tells when
// the colour changes; building the quads comes with part rendering.
class PipeMesh : public BaseMesh {
public:
    // The texture choice along the pipe.
    struct Textures {
        TextureSelector texture;
    };

    Textures textures;
    // Raised after SetColorTexture changed the texture.
    Variables::Event_Local onSetColorTexture;

    // Repaints the part: the same texture again changes nothing and raises nothing.
    void SetColorTexture(std::shared_ptr<const ColorTexture> texture);
    // Reshades the part: the same texture again changes nothing.
    void SetShapeTexture(std::shared_ptr<const ShapeTexture> texture);
};

}  // namespace Tavo
