#pragma once
#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

// Position, rotation and scale of a scene object relative to its parent, and the place of the object
// in the hierarchy. Scale may be negative (mirroring) or zero; inverse transforms treat a zero scale
// axis as collapsing to 0 instead of failing.
class Transform final : public Component {
public:
    // Hierarchy
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const;
    Transform* GetChild(size_t index) const;
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);  // clamped to the last place
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;  // true for the ancestor itself too

    // Local space
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        SetLocalRotation(Quaternion::Euler(degrees.x, degrees.y, degrees.z));
    }

    // World space
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;  // parent rotations composed; scale and mirroring are not part of it
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) {
        SetRotation(Quaternion::Euler(degrees.x, degrees.y, degrees.z));
    }
    Vector3 lossyScale() const;  // product of the scales up the chain (exact without skew)
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    // Directions of the local axes in world space.
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }

    // Points take position, rotation and scale; vectors rotation and scale; directions rotation only.
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;

    // Every change of a transform's local values or parent, anywhere, counts one up; a transform keeps
    // the count of its own last change. Per-step checks use it to pass over what has not moved since.
    static std::uint64_t changeCount() { return changeCount_; }
    std::uint64_t lastChange() const { return lastChange_; }

private:
    void Changed();
    void MarkDirty();
    Matrix4x4 LocalMatrix() const;
    Vector3 InverseLocalPoint(const Vector3& p) const;
    Vector3 InverseLocalVector(const Vector3& v) const;

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 localToWorld_ = Matrix4x4::Identity();
    // A dirty transform's descendants are all dirty too (a child's matrix is built from its parent's),
    // so marking can stop at the first dirty one.
    mutable bool worldDirty_ = true;
    std::uint64_t lastChange_ = 0;
    static inline std::uint64_t changeCount_ = 0;  // main thread only, as all scene objects
};

}  // namespace engine
