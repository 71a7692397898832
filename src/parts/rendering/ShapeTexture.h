#pragma once
#include "src/parts/rendering/ShadowTexture.h"
#include "src/parts/rendering/TextureAssetBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Tavo {

// A shape layer (the relief that gives a part its rounded, lit look) with the shadow layer that goes with
// it, offered in the skin menus of its tags.
class ShapeTexture : public TextureAssetBase {
public:
    PartTexture shapeTex;
    std::shared_ptr<const ShadowTexture> shadowTex;  // a part's shadow layer is always this one
    std::vector<std::string> tags;

    const PartTexture& Texture() const override { return shapeTex; }
};

}  // namespace Tavo
