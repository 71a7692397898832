#pragma once

namespace engine {
class RectTransform;
}

namespace Tavo {

// A rectangle the flight view's direction arrows treat as a screen obstacle.
class RaycastTarget {
public:
    virtual ~RaycastTarget() = default;
    virtual bool SkipRaycast() const = 0;
    virtual engine::RectTransform* GetRect() const = 0;
};

}  // namespace Tavo
