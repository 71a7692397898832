#pragma once
#include "src/parts/rendering/PartTexture.h"

#include <string>
#include <vector>

namespace Tavo {

// Base of the named texture assets parts are painted with: one PartTexture, or several stacked along the
// part's height. Assets are shared and read-only once loaded.
class TextureAssetBase {
public:
    // One entry of a stack.
    struct Segment {
        // Where the entry ends: positive from the start of the stretch, zero or negative from its end.
        float height = 0.0f;
        PartTexture texture;
    };

    std::string name;  // the name the parts loader finds it under, for its errors; not read from files
    bool multiple = false;
    std::vector<Segment> segments;  // the stack when `multiple` is set

    virtual ~TextureAssetBase() = default;

    // The asset's single layer.
    virtual const PartTexture& Texture() const = 0;

    // The whole asset laid over `range`. Throws std::runtime_error naming the asset when it has no usable
    // image (no entry, a segment without one, a missing or empty picture): the rebuild that asked stops.
    std::vector<TextureSegment> GetSegments(const PipeShape& pipe, Line range, float idealSize,
                                            const engine::Transform& transform,
                                            engine::Vector2 lightDirection) const;
    // The first stack entry's texture when stacked (the single layer for a stack without entries), else
    // the single layer: what the skin menus show.
    const PartTexture& GetFirstTexture() const;

protected:
    TextureAssetBase() = default;
    TextureAssetBase(const TextureAssetBase&) = default;
    TextureAssetBase& operator=(const TextureAssetBase&) = default;
};

}  // namespace Tavo
