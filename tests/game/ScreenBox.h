#pragma once
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Tavo::testing {

// A rectangle on the screen in pixels, from its lower-left corner.
struct Box {
    engine::Vector2 min, max;
    engine::Vector2 centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    // Sharing more than an edge.
    bool Overlaps(const Box& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    bool Contains(const Box& inner, float slack = 0.5f) const {
        return inner.min.x >= min.x - slack && inner.min.y >= min.y - slack && inner.max.x <= max.x + slack &&
               inner.max.y <= max.y + slack;
    }
};

inline Box ScreenBox(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {{corners[0].x, corners[0].y}, {corners[2].x, corners[2].y}};
}
inline Box ScreenBox(const engine::SceneObject* object) {
    return ScreenBox(*engine::RectTransform::Of(object->transform()));
}

// Where the label's lines are drawn on the screen.
inline Box DrawnBox(const engine::TextLabel& label) {
    const engine::Rect drawn = label.drawnWorldRect();
    return {{drawn.xMin(), drawn.yMin()}, {drawn.xMax(), drawn.yMax()}};
}

// Pixels of the shot inside the box whose channels sum to more than `minimumSum`: text on a dark ground.
inline int LightPixels(const engine::Texture& shot, const Box& box, int minimumSum) {
    int light = 0;
    for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y); ++y)
        for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x)
            if (const engine::Color32 p = shot.GetPixel(x, y); p.r + p.g + p.b > minimumSum) ++light;
    return light;
}

}  // namespace Tavo::testing
