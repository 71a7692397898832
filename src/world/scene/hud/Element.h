#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <cstdint>

namespace engine {
class TextRenderer;
}

namespace Tavo::World {

// A map label registered for this frame's overlap tests.
struct Element {
    std::int32_t priority = 0;
    engine::Vector2 size;      // half width and half height, map units, already reduced to 85 %
    engine::Vector2 position;  // map units
    engine::Ref<engine::TextRenderer> label;
};

}  // namespace Tavo::World
