#pragma once
#include "src/foundation/util/Line2.h"

#include <memory>

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

namespace Tavo {

// The three layers of a flat polygon part: one image each, mirrored to a light from the upper left.
struct BasicTexture {
    struct Layer {
        std::shared_ptr<const engine::Sprite> texture;
        bool flipToLight_X = true;
        bool flipToLight_Y = true;

        // The image's rectangle after mirroring to the light (-1, 1).
        Line2 GetUVRect(const engine::Transform& transform) const;
    };

    Layer colorTex;
    Layer shapeTex;
    Layer shadowTex;
};

}  // namespace Tavo
