/*
 * Ties a collider's enable, disable and destroy calls to its membership in the shared physics
 * world, and passes setting changes on while it is a member.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Transform.h"
#include "engine/physics/world/Affine2.h"
#include "engine/physics/world/PhysicsWorld.h"

namespace engine {

Collider::~Collider() = default;

void Collider::OnEnable() {
    // The reference is kept across disabling and released in OnDestroy, so enabling again reuses
    // the same world.
    if (!world_) world_ = PhysicsWorld::Acquire();
    world_->Add(*this);
}

void Collider::OnDisable() {
    if (inWorld_) world_->Remove(*this);
}

void Collider::OnDestroy() {
    world_.reset();
}

void Collider::ShapeChanged() {
    if (inWorld_) world_->MarkPending(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    friction_ = friction;
    // Material changes take their own path and do not mark the shape pending.
    if (inWorld_) world_->MaterialChanged(*this);
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    if (inWorld_) world_->MaterialChanged(*this);
}

RigidBody* Collider::attachedRigidBody() const {
    // A pending change may alter the attachment, so it is applied before body_ is read.
    if (inWorld_) world_->FlushPending();
    return body_;
}

Rect Collider::bounds() const {
    return ComputeBounds(Affine2::FromMatrix(transform()->localToWorldMatrix()));
}

}  // namespace engine
