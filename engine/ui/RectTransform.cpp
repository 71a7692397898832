/*
 * Keeps a Transform's local x and y and a local-space rectangle in step with stored anchors,
 * pivot, anchored position and size delta. Getters that depend on placement call Sync, which first
 * brings the parent up to date, then folds a direct move of the Transform into the anchored
 * position and ends in Apply. Setters sync, change the stored values and call Apply themselves.
 * When Apply finds a different rectangle it calls Changed, which bumps the version, notifies
 * listeners and syncs the child rectangles, so changes travel down while Sync pulls from above.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectChangeListener.h"

#include <cmath>

namespace engine {

RectTransform* RectTransform::Of(const Transform* transform) {
    return transform ? transform->sceneObject()->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::Of(const SceneObject& object) {
    return object.GetComponent<RectTransform>();
}

RectTransform* RectTransform::GetOrAdd(SceneObject& object) {
    if (RectTransform* existing = Of(object)) return existing;
    return object.AddComponent<RectTransform>(KeepPlace{});
}

void RectTransform::OnAttach() {
    // A copy's Transform already holds its template's place here; only a change from it is a move.
    written_ = transform()->localPosition().XY();
}

void RectTransform::OnCreate() {
    Sync();
}

Vector2 RectTransform::ReferenceIn(const Rect& p) const {
    const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return p.position() + Vector2::Scale(p.size(), anchor);
}

void RectTransform::Sync() const {
    const Transform* t = transform();
    const Transform* parent = t->parent();
    const bool sameParent = valid_ && parent == syncedParent_;
    RectTransform* parentRect = nullptr;
    if (sameParent && hadParentRect_) parentRect = parentRect_.Get();
    // A rectangle added to the parent since, or ours gone: look again.
    if (!parentRect) parentRect = Of(parent);
    // The parent goes first because its rectangle and version are read below; its own change may
    // sync this object before the call returns, so the local position is read only afterwards.
    if (parentRect) parentRect->Sync();

    const Vector3 local = t->localPosition();
    const bool moved = local.x != written_.x || local.y != written_.y;
    const bool parentSame = sameParent && parentRect == parentRect_.Get() &&
                            (parentRect ? parentRect->version_ == parentVersion_ : !hadParentRect_);
    if (parentSame && !moved) return;

    const Rect parentArea = parentRect ? parentRect->rect_ : Rect();
    // A first sync with keepPlace_ takes the anchored position from where the object stands.
    // Otherwise a move under the same parent is measured from the old reference: at reference 50,
    // moving x from 60 to 75 makes the anchored position 25, and if the parent's growth has
    // meanwhile put the reference at 100, Apply writes 125.
    if (!valid_ && keepPlace_) {
        anchoredPosition_ = local.XY() - ReferenceIn(parentArea);
    } else if (moved) {
        // Moved directly: keep the new place. After a new parent that kept the world place, the local
        // position is already relative to the new parent; otherwise to the reference we wrote against.
        anchoredPosition_ = local.XY() - (sameParent ? reference_ : ReferenceIn(parentArea));
    }
    keepPlace_ = false;
    Apply(parent, parentRect);
}

void RectTransform::Apply(const Transform* parent, RectTransform* parentRect) const {
    const Rect p = parentRect ? parentRect->rect_ : Rect();
    const Vector2 box = Vector2::Scale(p.size(), anchorMax_ - anchorMin_);
    const Vector2 size = box + sizeDelta_;
    reference_ = ReferenceIn(p);
    // Everything Sync compares is recorded before Changed runs, since child rectangles sync their
    // parent again and must find it settled; otherwise the calls would recurse.
    written_ = reference_ + anchoredPosition_;
    syncedParent_ = parent;
    parentRect_ = parentRect;
    hadParentRect_ = parentRect != nullptr;
    parentVersion_ = parentRect ? parentRect->version_ : 0;
    valid_ = true;

    Transform* t = transform();
    const Vector3 local = t->localPosition();
    if (local.x != written_.x || local.y != written_.y)
        t->SetLocalPosition({written_.x, written_.y, local.z});

    const Rect r(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    // A position change alone leaves rect_ equal, so version_ stays and nobody is notified;
    // children are placed relative to this object and move with it.
    if (r != rect_) {
        rect_ = r;
        Changed();
    }
}

void RectTransform::Changed() const {
    ++version_;
    SceneObject* self = sceneObject();
    // Index loops: listeners may add components or children.
    for (size_t i = 0; i < self->components().size(); ++i)
        if (auto* listener = dynamic_cast<RectChangeListener*>(self->components()[i].get()))
            listener->OnRectTransformChanged();
    for (size_t i = 0; i < self->childCount(); ++i)
        if (RectTransform* child = Of(*self->GetChild(i))) child->Sync();
}

void RectTransform::SetStored(Vector2& field, Vector2 value) {
    // Folds a pending direct move into anchoredPosition_ first; Apply would otherwise write the
    // old place back over it.
    Sync();
    if (field.x == value.x && field.y == value.y) return;
    field = value;
    Apply(syncedParent_, parentRect_.Get());
}

void RectTransform::SetAnchorMin(Vector2 value) {
    SetStored(anchorMin_, value);
}
void RectTransform::SetAnchorMax(Vector2 value) {
    SetStored(anchorMax_, value);
}
void RectTransform::SetPivot(Vector2 value) {
    SetStored(pivot_, value);
}
void RectTransform::SetSizeDelta(Vector2 value) {
    SetStored(sizeDelta_, value);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply(syncedParent_, parentRect_.Get());
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    Sync();
    anchoredPosition_ = value;
    Apply(syncedParent_, parentRect_.Get());
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 position = anchoredPosition();
    return position - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    const Vector2 position = anchoredPosition();
    return position + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // offsetMin() syncs first. With size delta 100, pivot 0.5 and anchored position 0, moving the
    // minimum from -50 to -30 gives shift 20, size delta 80 and position 10, so the maximum stays
    // at 50.
    const Vector2 shift = value - offsetMin();
    sizeDelta_ -= shift;
    anchoredPosition_ += Vector2::Scale(shift, Vector2::One() - pivot_);
    Apply(syncedParent_, parentRect_.Get());
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 shift = value - offsetMax();
    sizeDelta_ += shift;
    anchoredPosition_ += Vector2::Scale(shift, pivot_);
    Apply(syncedParent_, parentRect_.Get());
}

Rect RectTransform::rect() const {
    Sync();
    return rect_;
}

std::uint64_t RectTransform::version() const {
    Sync();
    return version_;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners) c = transform()->TransformPoint(c);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    const RectTransform* parentRect = parentRect_.Get();
    const Vector2 parentSize = parentRect ? parentRect->rect_.size() : Vector2();
    // The part of the size the anchors supply: anchors 0 and 1 in a parent 400 wide span 400, so a
    // size of 300 needs a delta of -100.
    const Vector2 span = Vector2::Scale(parentSize, anchorMax_ - anchorMin_);
    Vector2 delta = sizeDelta_;
    if (axis == Axis::Horizontal)
        delta.x = size - span.x;
    else
        delta.y = size - span.y;
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool farEdge = edge == Edge::Top || edge == Edge::Right;
    const float anchor = farEdge ? 1.0f : 0.0f;
    float& min = vertical ? anchorMin_.y : anchorMin_.x;
    float& max = vertical ? anchorMax_.y : anchorMax_.x;
    // Equal anchors make the anchor box zero along this axis, so sizeDelta_ is the whole size. For
    // a right edge with inset 10, size 100 and pivot 0.5 the position is -60, which puts the
    // rectangle's edge 10 inside the parent's.
    min = anchor;
    max = anchor;
    (vertical ? sizeDelta_.y : sizeDelta_.x) = size;
    const float pivot = vertical ? pivot_.y : pivot_.x;
    (vertical ? anchoredPosition_.y : anchoredPosition_.x) =
        farEdge ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    Apply(syncedParent_, parentRect_.Get());
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, const Camera* camera, Vector2& local) const {
    Sync();
    const Transform* t = transform();
    if (!camera) {
        local = t->InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, 0)).XY();
        return true;
    }
    const float nearDistance = camera->nearClipPlane();
    // Two points one unit of depth apart give the ray for perspective and orthographic cameras
    // alike; distance counts in lengths of direction, so it need not be normalised.
    const Vector3 origin = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearDistance});
    const Vector3 further = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearDistance + 1.0f});
    const Vector3 direction = further - origin;
    const Vector3 normal = t->forward();
    const float along = Vector3::Dot(direction, normal);
    // A ray parallel to the plane would divide by almost zero; local is left untouched.
    if (std::fabs(along) < 1e-12f) return false;
    const float distance = Vector3::Dot(t->position() - origin, normal) / along;
    local = t->InverseTransformPoint(origin + direction * distance).XY();
    return true;
}

}  // namespace engine
