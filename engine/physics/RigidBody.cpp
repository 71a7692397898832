#include "engine/physics/RigidBody.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/world/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

RigidBody::~RigidBody() = default;

void RigidBody::OnEnable() {
    if (!world_) world_ = PhysicsWorld::Acquire();
    world_->Add(*this);
}

void RigidBody::OnDisable() {
    if (body_) world_->Remove(*this);
}

void RigidBody::OnDestroy() {
    world_.reset();
}

void RigidBody::KeepVelocities() {
    velocity_ = FromB2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * kRadToDeg;
}

// ---- type and mass

void RigidBody::SetBodyType(RigidBodyType type) {
    if (type == type_) return;
    type_ = type;
    if (type == RigidBodyType::Static) {
        velocity_ = {};
        angularVelocity_ = 0.0f;
    }
    if (body_) world_->ApplyType(*this);
}

void RigidBody::SetMass(float mass) {
    assert(mass > 0.0f && std::isfinite(mass) && "RigidBody::SetMass: the mass must be positive and finite");
    if (!(mass > 0.0f) || !std::isfinite(mass) || mass == mass_) return;
    mass_ = mass;
    ApplyMass();
}

void RigidBody::SetCenterOfMass(Vector2 local) {
    if (local.x == centerOfMass_.x && local.y == centerOfMass_.y) return;
    centerOfMass_ = local;
    ApplyMass();
}

Vector2 RigidBody::worldCenterOfMass() const {
    return body_ ? FromB2(body_->GetWorldCenter()) : GetWorldPoint(centerOfMass_);
}

Vector2 RigidBody::GetWorldPoint(Vector2 localPoint) const {
    if (body_) return FromB2(body_->GetWorldPoint(ToB2(localPoint)));
    const b2Transform place(ToB2(position()), b2Rot(rotation() * kDegToRad));
    return FromB2(b2Mul(place, ToB2(localPoint)));
}

void RigidBody::SetWorldCenterOfMass(Vector2 world) {
    const b2Transform place(ToB2(position()), b2Rot(rotation() * kDegToRad));
    SetCenterOfMass(FromB2(b2MulT(place, ToB2(world))));
}

float RigidBody::inertia() const {
    // Parts may have been added, moved or handed to another body since the last step.
    if (body_) world_->Sync();
    return inertia_;
}

void RigidBody::ApplyMass() {
    // The shapes as one uniform sheet: integral |r - c|^2 dA = second - 2 c.first + |c|^2 area,
    // scaled from area to mass.
    const Vector2 c = centerOfMass_;
    const float cc = c.x * c.x + c.y * c.y;
    float aboutCenter = 0.0f;
    if (shapeArea_ > 0.0f) {
        const float sheet = shapeSecondMoment_ - 2.0f * Vector2::Dot(c, shapeFirstMoment_) + cc * shapeArea_;
        aboutCenter = std::max(0.0f, mass_ / shapeArea_ * sheet);
    }
    // Box2D takes the inertia about the body origin and subtracts m |c|^2 again; a share too small to
    // survive that round trip would come back as zero or negative, so it counts as none.
    const float aboutOrigin = aboutCenter + mass_ * cc;
    if (!(aboutOrigin - mass_ * cc > 0.0f)) aboutCenter = 0.0f;
    inertia_ = aboutCenter;
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    b2MassData data;
    data.mass = mass_;
    data.center = ToB2(c);
    data.I = aboutCenter > 0.0f ? aboutOrigin : 0.0f;
    body_->SetMassData(&data);
}

// ---- pose

Vector2 RigidBody::position() const {
    if (body_) return FromB2(body_->GetPosition());
    return transform()->position().XY();
}

void RigidBody::SetPosition(Vector2 position) {
    Transform* t = transform();
    t->SetPosition(Vector3(position.x, position.y, t->position().z));
    if (!body_) return;
    body_->SetTransform(ToB2(position), body_->GetAngle());
    // Only the position is matched here: a turn of the object not yet followed is still seen at the next
    // sync.
    syncedPosition_ = t->position();
}

float RigidBody::rotation() const {
    if (body_) return body_->GetAngle() * kRadToDeg;
    return transform()->rotation().ZAngle();
}

void RigidBody::SetRotation(float degrees) {
    const float half = degrees * kDegToRad * 0.5f;
    Transform* t = transform();
    t->SetRotation(Quaternion(0.0f, 0.0f, std::sin(half), std::cos(half)));
    if (!body_) return;
    body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
    syncedRotation_ = t->rotation();
}

// ---- velocity

Vector2 RigidBody::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(Vector2 velocity) {
    if (type_ == RigidBodyType::Static) return;
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float RigidBody::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    if (type_ == RigidBodyType::Static) return;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vector2 RigidBody::GetPointVelocity(Vector2 worldPoint) const {
    if (body_) return FromB2(body_->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
    const Vector2 arm = worldPoint - worldCenterOfMass();
    const float w = angularVelocity_ * kDegToRad;
    return velocity_ + Vector2(-w * arm.y, w * arm.x);
}

// ---- flags

void RigidBody::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (body_) body_->SetEnabled(simulated);
}

void RigidBody::SetSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    if (body_) body_->SetSleepingAllowed(allowed);
}

// ---- forces

bool RigidBody::CanTakeForces() const {
    // A body out of the world would keep the force and apply it when it comes back.
    return body_ && simulated_ && type_ == RigidBodyType::Dynamic;
}

void RigidBody::AddForce(Vector2 force) {
    if (CanTakeForces()) body_->ApplyForceToCenter(ToB2(force), true);
}

void RigidBody::AddForceAtPosition(Vector2 force, Vector2 worldPoint) {
    if (CanTakeForces()) body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void RigidBody::AddImpulse(Vector2 impulse) {
    if (CanTakeForces()) body_->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void RigidBody::AddImpulseAtPosition(Vector2 impulse, Vector2 worldPoint) {
    if (!CanTakeForces()) return;
    // The spin answer needs the inertia of the shapes as they are now, e.g. right after a rocket split.
    world_->Sync();
    body_->ApplyLinearImpulse(ToB2(impulse), ToB2(worldPoint), true);
}

// ---- contacts

int RigidBody::GetContacts(std::span<Collider*> results) const {
    if (!body_) return 0;
    size_t count = 0;
    for (const b2ContactEdge* edge = body_->GetContactList(); edge && count < results.size();
         edge = edge->next) {
        const b2Contact* contact = edge->contact;
        if (!contact->IsTouching() || contact->GetFixtureA()->IsSensor() ||
            contact->GetFixtureB()->IsSensor())
            continue;
        const b2Fixture* other =
            contact->GetFixtureA()->GetBody() == body_ ? contact->GetFixtureB() : contact->GetFixtureA();
        Collider* collider = PhysicsWorld::ColliderOf(other);
        const auto filled = results.first(count);
        if (std::find(filled.begin(), filled.end(), collider) == filled.end()) results[count++] = collider;
    }
    return static_cast<int>(count);
}

}  // namespace engine
