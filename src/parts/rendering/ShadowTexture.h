#pragma once
#include "src/parts/rendering/TextureAssetBase.h"

namespace Tavo {

// The shadow layer that goes with a shape texture.
class ShadowTexture : public TextureAssetBase {
public:
    PartTexture texture;

    const PartTexture& Texture() const override { return texture; }
};

}  // namespace Tavo
