#pragma once
#include "src/foundation/util/Line2.h"
#include "src/parts/geometry/Line.h"
#include "src/parts/rendering/BorderData.h"
#include "src/parts/rendering/CenterData.h"
#include "src/parts/rendering/PerValueTexture.h"
#include "src/parts/rendering/TextureSegment.h"

#include "engine/math/Vector2.h"

#include <memory>
#include <vector>

namespace engine {
class Sprite;
class Texture;
class Transform;
}  // namespace engine

namespace Tavo {

class PipeShape;

// One texture layer as it is laid along a pipe: images for several part widths, bottom and top borders
// that keep their proportions, a middle that stretches, tiles or shows a logo, and mirroring so that the
// lit side faces the light.
struct PartTexture {
    std::vector<PerValueTexture> textures;  // at least one
    BorderData border_Bottom;
    BorderData border_Top;
    CenterData center;
    bool fixedWidth = false;       // not stretched across the part: fixedWidthValue wide instead
    float fixedWidthValue = 1.0f;  // also the width the middle's natural height is worked out for
    bool flipToLight_X = true;
    bool flipToLight_Y = true;
    bool metalTexture = false;                   // covers leave this texture's width alone
    std::shared_ptr<const engine::Sprite> icon;  // the skin menus' picture; packs have none

    // The pieces over `range` of the pipe's height; none for a pipe of fewer than two points. Throws
    // std::runtime_error when there is no usable image (no entry, or a missing or empty picture).
    std::vector<TextureSegment> GetSegments(const PipeShape& pipe, Line range, float idealSize,
                                            const engine::Transform& transform,
                                            engine::Vector2 lightDirection) const;
    // The image whose `ideal` is nearest; on a tie the later one. Throws as GetSegments.
    const std::shared_ptr<engine::Texture>& PickTexture(float idealSize) const;
    // The image rows of the middle.
    Line CenterUV() const { return {border_Bottom.uvSize, 1.0f - border_Top.uvSize}; }

    // The unit rectangle, with x swapped when the transformed left points away from the light and y when
    // the transformed up does (each only when asked).
    static Line2 GetUVRect(const engine::Transform& transform, engine::Vector2 lightDirection, bool flipX,
                           bool flipY);
};

}  // namespace Tavo
