#pragma once

namespace engine {

// A component that redraws or re-lays itself when the rectangle of its own object changes size or pivot.
// The RectTransform calls it on every component of its object that implements it.
class RectChangeListener {
public:
    virtual void OnRectTransformChanged() = 0;

protected:
    ~RectChangeListener() = default;
};

}  // namespace engine
