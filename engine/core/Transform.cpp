/*
 * Stores position, rotation and scale relative to the parent and derives world values from them.
 * Setters end in Changed, which stamps the transform and marks the cached matrices of its subtree
 * dirty; localToWorldMatrix rebuilds them on the next read, parents first. World rotation, scale
 * and the inverse transforms are not cached and walk up the parent chain on each call. The
 * hierarchy itself lives in SceneObject: a move hands the owning pointer from one sibling list to
 * another.
 */
#include "engine/core/Transform.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StructureVersion.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

float SafeInverse(float s) {
    return s == 0 ? 0.0f : 1.0f / s;
}

Vector3 Scaled(const Vector3& v, const Vector3& s) {
    return {v.x * s.x, v.y * s.y, v.z * s.z};
}

// A zero axis gives 0 instead of infinity: (2, 4, 6) over (2, 0, 3) is (1, 0, 2).
Vector3 InverseScaled(const Vector3& v, const Vector3& s) {
    return {v.x * SafeInverse(s.x), v.y * SafeInverse(s.y), v.z * SafeInverse(s.z)};
}

}  // namespace

// ---- hierarchy

Transform* Transform::parent() const {
    SceneObject* p = sceneObject()->parent_;
    return p ? p->transform() : nullptr;
}

size_t Transform::childCount() const {
    return sceneObject()->children_.size();
}

Transform* Transform::GetChild(size_t index) const {
    return sceneObject()->children_.at(index)->transform();
}

size_t Transform::GetSiblingIndex() const {
    SceneObject* self = sceneObject();
    auto& siblings = self->siblings();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == self) return i;
    return 0;
}

// The index is the place after the move. In A B C D, moving A to 2 first leaves B C D, then gives
// B C A D. Sibling order does not enter the matrices, so nothing is marked dirty.
void Transform::SetSiblingIndex(size_t index) {
    SceneObject* self = sceneObject();
    auto& siblings = self->siblings();
    size_t from = GetSiblingIndex();
    index = std::min(index, siblings.size() - 1);
    if (from == index) return;
    auto owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<long>(from));
    siblings.insert(siblings.begin() + static_cast<long>(index), std::move(owned));
    SceneObject::HierarchyChanged();
    StructureVersion::Changed();
}

void Transform::SetAsLastSibling() {
    SceneObject* self = sceneObject();
    SetSiblingIndex(self->siblings().size() - 1);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject* self = sceneObject();
    if (newParent == parent()) return;
    // IsChildOf also counts the transform itself, so this refuses self-parenting as well as
    // cycles. The return keeps the refusal in builds where assert is compiled out.
    if (newParent && newParent->IsChildOf(this)) {
        assert(false && "Transform::SetParent: an object cannot become a child of its own descendant");
        return;
    }
    // World values are read through the parent chain, so they must be taken before parent_
    // changes.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    auto& from = self->siblings();
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == self; });
    // Holds the object while it is in neither list; the erase below then removes an emptied
    // pointer and destroys nothing.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);
    SceneObject::HierarchyChanged();
    StructureVersion::Changed();

    SceneObject* parentObject = newParent ? newParent->sceneObject() : nullptr;
    self->parent_ = parentObject;
    if (parentObject) {
        // The object moves into its parent's scene, with its whole subtree.
        std::vector<SceneObject*> stack{self};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            o->scene_ = parentObject->scene_;
            for (auto& c : o->children_) stack.push_back(c.get());
        }
        parentObject->children_.push_back(std::move(owned));
    } else {
        self->scene_->roots_.push_back(std::move(owned));
    }

    // Without this step the local values stay as they are and the object jumps along with its new
    // parent's space.
    if (worldPositionStays) {
        Quaternion parentRotation = newParent ? newParent->rotation() : Quaternion::Identity();
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3(1, 1, 1);
        // World (5, 0, 0) under an unrotated parent at (2, 0, 0) with scale 2 becomes local (1.5,
        // 0, 0). Where the parent's scale is 0, the local position and scale become 0 on that axis
        // and the world value is not kept.
        localPosition_ = newParent ? newParent->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ = Quaternion::Inverse(parentRotation) * worldRotation;
        localScale_ = InverseScaled(worldScale, parentScale);
    }
    Changed();
    // Comes last, when the owner, scene and local values already match the new parent.
    Lifecycle::ActivationChanged(self);
}

// ---- local values

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    Changed();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = rotation;
    Changed();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    Changed();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    localPosition_ = position;
    localRotation_ = rotation;
    Changed();
}

void Transform::Changed() {
    // Descendants are marked dirty but keep their own lastChange_, so a child carried along by its
    // parent does not show up as changed itself. A count of 0 means no change yet.
    lastChange_ = ++changeCount_;
    MarkDirty();
}

void Transform::MarkDirty() {
    // Several changes between two reads walk the subtree once; the later ones stop here.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (auto& child : sceneObject()->children_) child->transform()->MarkDirty();
}

// ---- world values

Matrix4x4 Transform::LocalMatrix() const {
    return Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
}

// The parent's matrix is brought up to date before this flag is cleared, so a clean transform
// never sits below a dirty one, which MarkDirty relies on. The reference points at the cache, so
// its contents change with a later rebuild.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Transform* p = parent();
        localToWorld_ = p ? p->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
        worldDirty_ = false;
    }
    return localToWorld_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    // Built from per-level inverses so that a zero scale axis collapses instead of making it singular.
    Vector3 invScale(SafeInverse(localScale_.x), SafeInverse(localScale_.y), SafeInverse(localScale_.z));
    // Undoes translation, rotation and scale in the reverse of the order in which TRS applies
    // them. For the same reason the parent's inverse goes on the right, where it acts on the point
    // first.
    Matrix4x4 inverseLocal = Matrix4x4::Scale(invScale) *
                             Matrix4x4::Rotate(Quaternion::Inverse(localRotation_)) *
                             Matrix4x4::Translate(localPosition_ * -1.0f);
    Transform* p = parent();
    return p ? inverseLocal * p->worldToLocalMatrix() : inverseLocal;
}

Vector3 Transform::position() const {
    return localToWorldMatrix().MultiplyPoint3x4(Vector3(0, 0, 0));
}

void Transform::SetPosition(const Vector3& position) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    Transform* p = parent();
    SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * rotation : rotation);
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Scaled(p->lossyScale(), localScale_) : localScale_;
}

// Undoes one level: with position (1, 0, 0), no rotation and scale 2 on x, the point (5, 0, 0)
// becomes (2, 0, 0).
Vector3 Transform::InverseLocalPoint(const Vector3& p) const {
    return InverseScaled(Quaternion::Inverse(localRotation_) * (p - localPosition_), localScale_);
}

Vector3 Transform::InverseLocalVector(const Vector3& v) const {
    return InverseScaled(Quaternion::Inverse(localRotation_) * v, localScale_);
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

// The recursion reaches the root first and then peels off one level at a time down to this
// transform.
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    Transform* p = parent();
    return InverseLocalPoint(p ? p->InverseTransformPoint(point) : point);
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    Transform* p = parent();
    return InverseLocalVector(p ? p->InverseTransformVector(vector) : vector);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

}  // namespace engine
