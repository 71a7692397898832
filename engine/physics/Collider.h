#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

#include <array>
#include <memory>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class RigidBody;
class SceneObject;
class ShapeList;
class Transform;
struct Affine2;

// Base of the shapes that take part in the physics world. A collider is defined in its own object's local
// space (position, rotation, scale and mirroring apply) and belongs to the nearest rigid body on its object
// or above it; without one it is static scenery. It follows its object when the object moves relative to
// the body, and its layer is its object's layer. It is in the world while enabled and active.
class Collider : public Behaviour {
public:
    ~Collider() override;

    // A trigger reports overlaps (trigger callbacks) but pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    float friction() const { return friction_; }  // default 0.4; pairs mix as sqrt(a * b)
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }  // default 0; pairs take the larger
    void SetBounciness(float bounciness);

    // The body this collider belongs to, or null.
    RigidBody* attachedRigidBody() const;
    // The world axis-aligned box around the shape as its object is placed now.
    Rect bounds() const;

protected:
    Collider() { SkipFrameCallbacks(); }

    // Shapes have no per-frame work: sealed, so the frame loop may pass every collider over.
    void PhysicsUpdate() final {}
    void Update() final {}
    void LateUpdate() final {}
    void OnFrameEnd() final {}

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Subclasses call this when their shape values change.
    void ShapeChanged();
    // Appends the shape, mapped from the object's local space by `toBody` into its body's frame.
    virtual void BuildShapes(const Affine2& toBody, ShapeList& out) const = 0;
    // The world bounds of the shape under the object's local-to-world map.
    virtual Rect ComputeBounds(const Affine2& toWorld) const = 0;

private:
    friend class PhysicsWorld;
    friend class PhysicsFields;
    friend class ContactTracker;

    // One object between this collider's object (first) and its body's object, or the root when there is
    // no body, as it was when the shape was built.
    struct Link {
        Transform* transform;
        SceneObject* parent;  // objects, not transforms: the check runs every step and this one is inline
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    std::shared_ptr<PhysicsWorld> world_;
    bool inWorld_ = false;
    bool pending_ = false;  // shape, settings or attachment to rebuild at the next sync
    size_t worldIndex_ = 0;
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;

    int layer_ = 0;              // the object's layer as the contact filter last saw it
    RigidBody* body_ = nullptr;  // carrying body, or null with `ownBody_` holding the shape
    b2Body* ownBody_ = nullptr;  // static body of a collider without a rigid body
    std::vector<b2Fixture*> fixtures_;
    std::vector<Link> chain_;
    std::array<float, 4> ownShapeMap_{1, 0, 0, 1};  // linear part of the static shape's map when built

    // This collider's share of its body's uniform-sheet integrals (solid colliders only).
    float area_ = 0.0f;
    float firstMomentX_ = 0.0f;
    float firstMomentY_ = 0.0f;
    float secondMoment_ = 0.0f;
};

}  // namespace engine
