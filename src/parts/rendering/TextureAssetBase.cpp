/*
 * Lays a texture asset along a pipe, either as its single layer or as a stack of entries, each
 * starting where the one before it ended. Errors from below are rethrown with the asset's name
 * added.
 */
#include "src/parts/rendering/TextureAssetBase.h"

#include <stdexcept>

namespace Tavo {

std::vector<TextureSegment> TextureAssetBase::GetSegments(const PipeShape& pipe, Line range, float idealSize,
                                                          const engine::Transform& transform,
                                                          engine::Vector2 lightDirection) const {
    // Builds the exception without throwing it, so each caller writes `throw fail(...)`.
    const auto fail = [this](const std::string& problem) {
        return std::runtime_error("Texture asset '" + name + "': " + problem);
    };
    if (!multiple) {
        try {
            return Texture().GetSegments(pipe, range, idealSize, transform, lightDirection);
        } catch (const std::runtime_error& e) {
            throw fail(e.what());
        }
    }
    std::vector<TextureSegment> out;
    float start = range.start;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& entry = segments[i];
        // Over a range from 2 to 10, a height of 3 ends the entry at 5, -1 ends it at 9 and 0 at
        // 10.
        const float end = entry.height > 0.0f ? entry.height + range.start : entry.height + range.end;
        try {
            if (entry.texture.textures.empty()) throw std::runtime_error("has no texture");
            for (TextureSegment& piece :
                 entry.texture.GetSegments(pipe, {start, end}, idealSize, transform, lightDirection))
                out.push_back(std::move(piece));
        } catch (const std::runtime_error& e) {
            throw fail("segment " + std::to_string(i) + " " + e.what());
        }
        start = end;
    }
    return out;
}

const PartTexture& TextureAssetBase::GetFirstTexture() const {
    if (multiple && !segments.empty()) return segments.front().texture;
    return Texture();
}

}  // namespace Tavo
