#pragma once
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

namespace Tavo {

// Positions of rectangles in the world and relative to their parent's lower-left corner.
class RectUtils {
public:
    // The rectangle of the object, added (keeping the object in place) when it has none.
    static engine::RectTransform* GetOrAddRect(engine::Transform* transform);
    static engine::RectTransform* GetOrAddRect(engine::SceneObject* object);
    // `point` is normalised: (0, 0) the lower-left corner, (1, 1) the upper-right one.
    static engine::Vector2 GetWorldPoint(const engine::RectTransform* rect, engine::Vector2 point);
    // The lower-left corner's offset from the parent's lower-left corner, in the parent's units. A plain
    // transform parent gets a rectangle first.
    static engine::Vector2 GetCornerPosition(engine::RectTransform* rect);
    static void SetCornerPosition(engine::RectTransform* rect, engine::Vector2 offset);

private:
    // pivot × size - parent pivot × parent size
    static engine::Vector2 CornerShift(engine::RectTransform* rect);
};

}  // namespace Tavo
