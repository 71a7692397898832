#include "src/parts/rendering/PartTexture.h"

#include "src/foundation/util/PipeShape.h"
#include "src/parts/geometry/TransformUtility.h"

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace Tavo {

namespace {

constexpr float kRightAngle = 90.0f;    // degrees
constexpr float kLogoFit = 0.85f;       // share of the middle a fitted logo may take
constexpr float kLogoMinScale = 0.75f;  // a fitted logo keeps at least this share of its height
constexpr float kMaxTiles = 1000.0f;    // beyond this the middle is stretched instead

// v held within lo..hi, lo winning when the range is reversed (a middle squeezed by odd borders).
float Within(float v, float lo, float hi) {
    return std::max(lo, std::min(v, hi));
}

float Clamp01(float v) {
    return Within(v, 0.0f, 1.0f);
}

// Height over width in pixels.
float Aspect(const engine::Texture& image) {
    return static_cast<float>(image.height()) / static_cast<float>(image.width());
}

// Collects the pieces of one laying, each with the picked image, the mirrored rectangle and its source.
class Pieces {
public:
    Pieces(const PartTexture& source, std::shared_ptr<engine::Texture> image, Line2 uvRect)
        : source_(source), image_(std::move(image)), uvRect_(uvRect) {}

    // Only pieces of positive height are kept: empty or reversed ones are dropped.
    void Add(Line heights, Line rows, float width) {
        if (!(heights.Size() > 0.0f)) return;
        TextureSegment piece;
        piece.heightRange = heights;
        piece.uvRange = rows;
        piece.uvRect = uvRect_;
        piece.texture = image_;
        piece.source = &source_;
        piece.width = width;
        out_.push_back(std::move(piece));
    }

    // The piece meant for `heights` showing `rows`, clipped to `clip` with the rows in proportion.
    void AddClipped(Line heights, Line rows, Line clip, float width) {
        const Line clipped(Within(heights.start, clip.start, clip.end),
                           Within(heights.end, clip.start, clip.end));
        Line shown(rows.start, rows.start);
        if (heights.Size() != 0.0f) {
            const float t0 = Clamp01((clipped.start - heights.start) / heights.Size());
            const float t1 = Clamp01((clipped.end - heights.start) / heights.Size());
            shown = {rows.Lerp(t0), rows.Lerp(t1)};
        }
        Add(clipped, shown, width);
    }

    std::vector<TextureSegment> Take() { return std::move(out_); }

private:
    const PartTexture& source_;
    std::shared_ptr<engine::Texture> image_;
    Line2 uvRect_;
    std::vector<TextureSegment> out_;
};

float BorderHeight(const BorderData& border, float aspect, float partWidth, float stretch) {
    if (border.uvSize == 0.0f) return 0.0f;
    const float height =
        border.sizeMode == SizeMode::Fixed ? border.size : border.uvSize * aspect * partWidth;
    return std::min(height, stretch / 2.0f);
}

}  // namespace

const std::shared_ptr<engine::Texture>& PartTexture::PickTexture(float idealSize) const {
    if (textures.empty()) throw std::runtime_error("a texture has no images");
    std::size_t best = 0;
    float bestDistance = std::fabs(textures[0].ideal - idealSize);
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const float distance = std::fabs(textures[i].ideal - idealSize);
        if (distance <= bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    const engine::Sprite* sprite = textures[best].texture.get();
    // An image of no size would give an infinite or undefined aspect.
    if (!sprite || !sprite->texture() || sprite->texture()->width() <= 0 || sprite->texture()->height() <= 0)
        throw std::runtime_error("image " + std::to_string(best) + " of a texture is missing");
    return sprite->texture();
}

Line2 PartTexture::GetUVRect(const engine::Transform& transform, engine::Vector2 lightDirection, bool flipX,
                             bool flipY) {
    Line2 rect({0.0f, 0.0f}, {1.0f, 1.0f});
    if (flipX && TransformUtility::AngleToLight(transform, {-1.0f, 0.0f}, lightDirection) > kRightAngle)
        rect.FlipX();
    if (flipY && TransformUtility::AngleToLight(transform, {0.0f, 1.0f}, lightDirection) > kRightAngle)
        rect.FlipY();
    return rect;
}

std::vector<TextureSegment> PartTexture::GetSegments(const PipeShape& pipe, Line range, float idealSize,
                                                     const engine::Transform& transform,
                                                     engine::Vector2 lightDirection) const {
    if (pipe.points.size() < 2) return {};
    const std::shared_ptr<engine::Texture>& image = PickTexture(idealSize);
    const float aspect = Aspect(*image);
    Pieces pieces(*this, image, GetUVRect(transform, lightDirection, flipToLight_X, flipToLight_Y));

    const float stretch = range.Size();
    const float bottomHeight =
        BorderHeight(border_Bottom, aspect, pipe.GetWidthAtHeight(range.start).Magnitude(), stretch);
    const float topHeight =
        BorderHeight(border_Top, aspect, pipe.GetWidthAtHeight(range.end).Magnitude(), stretch);
    const Line bottom(range.start, range.start + bottomHeight);
    const Line top(range.end - topHeight, range.end);
    const Line middle(bottom.end, top.start);
    const Line rows = CenterUV();

    // The middle's natural height at a height of the pipe.
    const auto centerHeight = [&](float h) {
        if (center.sizeMode == SizeMode::Fixed) return center.size;
        const float width = fixedWidth ? fixedWidthValue : pipe.GetWidthAtHeight(h).Magnitude();
        return rows.Size() * aspect * width;
    };

    pieces.Add(bottom, {0.0f, rows.start}, fixedWidthValue);
    switch (center.mode) {
        case CenterMode::Stretch:
            pieces.Add(middle, rows, fixedWidthValue);
            break;
        case CenterMode::Tile: {
            const float tile = centerHeight(middle.start);
            const float count = std::ceil(middle.Size() / tile);
            // Packs are outside input: a tile of no height, or a count past all use, is one stretched piece.
            if (!(tile > 0.0f && std::isfinite(tile)) || !(count <= kMaxTiles)) {
                pieces.Add(middle, rows, fixedWidthValue);
                break;
            }
            for (int m = 0; static_cast<float>(m) < count; ++m) {
                const float start = middle.start + static_cast<float>(m) * tile;
                pieces.AddClipped({start, start + tile}, rows, middle, fixedWidthValue);
            }
            break;
        }
        case CenterMode::Logo: {
            const float place = Clamp01(center.logoHeightPercent);
            float logo = centerHeight(middle.start + middle.Size() * place);
            float width = fixedWidthValue;
            if (center.scaleLogoToFit && logo > kLogoFit * middle.Size()) {
                const float fitted = std::max(kLogoFit * middle.Size(), kLogoMinScale * logo);
                width = width * fitted / logo;
                logo = fitted;
            }
            const float start = middle.start + (middle.end - logo - middle.start) * place;
            pieces.Add({middle.start, start}, {rows.start, rows.start}, fixedWidthValue);
            pieces.AddClipped({start, start + logo}, rows, middle, width);
            pieces.Add({start + logo, middle.end}, {rows.end, rows.end}, fixedWidthValue);
            break;
        }
    }
    pieces.Add(top, {rows.end, 1.0f}, fixedWidthValue);
    return pieces.Take();
}

}  // namespace Tavo
