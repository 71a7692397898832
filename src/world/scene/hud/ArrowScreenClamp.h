#pragma once
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

namespace Tavo::World {

// Keeps a velocity arrow's anchor on the screen: inside the safe area and short of every on-screen control
// it would run into. Screen points are pixels from the lower left, as on the HUD's overlay canvas.
class ArrowScreenClamp {
public:
    static constexpr float kMargin = 10.0f;  // px kept from the safe area's edge and from each control

    struct Box {
        engine::Vector2 min, max;
    };

    // The point `origin` + `offset`, pulled back along the offset to lie `margin` inside the safe area and
    // `margin` before the first control (raycast targets and hit-test touchables not skipping raycasts)
    // on the way from `origin`.
    static engine::Vector2 Clamp(engine::Vector2 origin, engine::Vector2 offset,
                                 const engine::RectTransform& safeArea, float margin = kMargin);

    // Where a ray from `from` along the unit `direction` first meets the box, or -1 when it never does.
    // A ray starting inside meets it at 0.
    static float RayEnter(engine::Vector2 from, engine::Vector2 direction, const Box& box);
    // The axis-aligned bounds of a rectangle's world corners, grown by `grow` on every side (negative
    // shrinks).
    static Box WorldBox(const engine::RectTransform& rect, float grow);
};

}  // namespace Tavo::World
