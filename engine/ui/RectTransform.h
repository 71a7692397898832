#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/LayoutAxis.h"

#include <array>
#include <cstdint>

namespace engine {

class Camera;
class SceneObject;
class Transform;

// The rectangle of an interface object, placed inside its parent's rectangle by anchors and a pivot. It
// sits beside the object's Transform: the stored values (anchors, pivot, anchored position, size delta)
// decide the Transform's local x and y, and the rectangle follows when the parent's rectangle changes.
// Moving the Transform directly (local position, a new parent) is noticed and kept: the anchored position
// is worked out again from where the object now is. That holds from the moment the rectangle is attached,
// so a copy moved under an inactive parent before it ever synced keeps the move too.
//
// Parent rectangle P (in the parent's local space; zero size at the origin when the parent has none):
//     anchor box A = P.min + anchorMin * P.size .. P.min + anchorMax * P.size
//     size         = A.size + sizeDelta
//     local xy     = A.min + A.size * pivot + anchoredPosition
//     rect         = (-pivot * size, size) in the object's own local space
class RectTransform final : public Component {
public:
    using Axis = LayoutAxis;
    enum class Edge { Left, Right, Top, Bottom };

    // The RectTransform on the transform's object, or null.
    static RectTransform* Of(const Transform* transform);
    static RectTransform* Of(const SceneObject& object);
    // The object's RectTransform; a new one keeps the object where it is (its anchored position is
    // taken from its current local position).
    static RectTransform* GetOrAdd(SceneObject& object);

    // A new RectTransform made with this keeps its object where it is (see GetOrAdd); a default-made
    // one (and every clone) places the object by its stored anchored position.
    struct KeepPlace {};
    RectTransform() = default;
    explicit RectTransform(KeepPlace) : keepPlace_(true) {}

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // The size beyond the anchor box.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    // Lower-left and upper-right corners relative to the matching anchor corners. Setting one keeps the
    // opposite corner where it is.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // In the object's own local space. Hit tests use it half-open (Rect::Contains).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Sets the size along one axis, keeping the anchors: the size delta takes up the difference.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the rectangle to one edge of the parent at a distance `inset`, with the given size along that
    // edge's axis (the layout groups place children this way).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The point of this rectangle's plane under a screen point, in local space: straight through for the
    // screen-space overlay (null camera), along the camera's ray otherwise. False when the ray misses
    // the plane.
    bool ScreenPointToLocal(Vector2 screenPoint, const Camera* camera, Vector2& local) const;

    // Bumps whenever the rectangle (size or pivot) changes; caches compare it.
    std::uint64_t version() const;

    // Brings the Transform up to date with the stored values now. Reads do this themselves; the canvases
    // call it before drawing so that code reading the Transform directly sees the laid-out place.
    void Sync() const;

protected:
    void OnAttach() override;
    void OnCreate() override;

private:
    friend class UIFields;
    // The anchor reference point inside a parent rectangle.
    Vector2 ReferenceIn(const Rect& parentRect) const;
    // Recomputes the reference, the size and the Transform from the stored values.
    void Apply(const Transform* parent, RectTransform* parentRect) const;
    // Tells the listeners on this object and the rectangles of the child objects.
    void Changed() const;
    void SetStored(Vector2& field, Vector2 value);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_{0, 0};  // also follows direct moves of the Transform
    Vector2 sizeDelta_{100, 100};

    // What the Transform was last brought in line with.
    mutable bool keepPlace_ = false;
    mutable bool valid_ = false;
    mutable const Transform* syncedParent_ = nullptr;
    mutable Ref<RectTransform> parentRect_;
    mutable bool hadParentRect_ = false;
    mutable std::uint64_t parentVersion_ = 0;
    mutable Vector2 reference_;  // anchor reference point in the parent's space
    mutable Vector2 written_;    // local x and y as written to the Transform (as found, before the first sync)
    mutable Rect rect_{-50, -50, 100, 100};
    mutable std::uint64_t version_ = 1;
};

}  // namespace engine
