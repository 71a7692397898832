#pragma once
#include <memory>

namespace engine {
class Sprite;
}

namespace Tavo {

// One image of a part texture, drawn for one part width.
struct PerValueTexture {
    std::shared_ptr<const engine::Sprite> texture;
    float ideal = 0.0f;  // the part width this image is meant for
};

}  // namespace Tavo
