#pragma once
#include "src/foundation/util/Line2.h"
#include "src/parts/geometry/Line.h"

#include <memory>

namespace engine {
class Texture;
}

namespace Tavo {

struct PartTexture;

// One piece of a texture laid along a pipe: the stretch of height it covers and the image rows it shows
// there. Made by value; only the pipe mesh's cover rule changes a piece after it is handed on.
struct TextureSegment {
    Line heightRange;  // start below end
    Line uvRange;      // image rows as fractions of the image height: start at the piece's bottom
    Line2 uvRect{{0.0f, 0.0f},
                 {1.0f, 1.0f}};  // the image in texture space; a mirrored one has x or y swapped
    std::shared_ptr<engine::Texture> texture;
    const PartTexture* source = nullptr;  // the layer the piece came from; lives as long as its asset
    float width = 0.0f;                   // the texture's width on the part when the source has a fixed width

    // The piece over a part of its height, showing the rows in proportion.
    TextureSegment Cut(Line range) const;
};

}  // namespace Tavo
