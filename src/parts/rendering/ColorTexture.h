#pragma once
#include "src/parts/rendering/TextureAssetBase.h"

#include <string>
#include <vector>

namespace Tavo {

// A colour layer (paint and decals) parts can be painted with, offered in the skin menus of its tags.
class ColorTexture : public TextureAssetBase {
public:
    PartTexture colorTex;
    std::vector<std::string> tags;  // the skin tags it is offered under

    const PartTexture& Texture() const override { return colorTex; }
};

}  // namespace Tavo
