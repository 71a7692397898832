#include "engine/physics/world/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/world/Affine2.h"

#include <box2d/b2_body.h>
#include <box2d/b2_broad_phase.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cassert>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <utility>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A sub-step moves a body at most this far (m) or turns it this much (rad), inside Box2D's clamps.
constexpr float kSubstepTravel = 0.9f * b2_maxTranslation;
constexpr float kSubstepTurn = 0.9f * b2_maxRotation;

// Reshaping a trigger in place reaches a fixture's proxy through the address of its box.
static_assert(std::is_standard_layout_v<b2FixtureProxy> && offsetof(b2FixtureProxy, aabb) == 0);

// Exact: these tell "moved since we last looked", and float noise never appears between two reads of an
// unchanged transform.
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// NaN never compares equal: a pose holding one counts as moved at every step.
bool HasNoNaN(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    return Same(position, position) && Same(rotation, rotation) && Same(scale, scale);
}

// No transform from `t` up to the root changed after change number `change`. `wasRoot`: `t` had no parent
// then (a new parent would be a change of `t` itself).
bool UnchangedSince(const Transform& t, std::uint64_t change, bool wasRoot) {
    if (t.lastChange() > change) return false;
    if (wasRoot) return true;
    for (const Transform* link = t.parent(); link; link = link->parent())
        if (link->lastChange() > change) return false;
    return true;
}

// A root object turned `angle` about z to `position` (finite) with this scale: its world position is then
// the local one, as the world matrix would give it, only a zero depth comes out as +0 (the matrix adds the
// depth to the depth scale times zero, which is +0 for a positive depth scale). Other scales, or
// numbers that are not finite, go through the matrix.
bool RootPositionIsLocal(const Vector3& position, float angle, const Vector3& scale) {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) &&
           std::isfinite(angle) && std::isfinite(scale.x) && std::isfinite(scale.y) &&
           std::isfinite(scale.z) && scale.z > 0.0f;
}

float HeadingRadians(const Quaternion& rotation) {
    return rotation.ZAngle() * kDegToRad;
}

Affine2 LocalMap(const Transform& t) {
    return Affine2::FromMatrix(Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale()));
}

b2BodyType Box2DType(RigidBodyType type, bool sensorsOnly) {
    switch (type) {
        case RigidBodyType::Dynamic:
            return b2_dynamicBody;
        case RigidBodyType::Static:
            return b2_staticBody;
        case RigidBodyType::Kinematic:
            break;
    }
    // Box2D never lets two non-dynamic bodies meet, but kinematic trigger areas riding on vehicles (docking
    // ports) must see each other. A kinematic body of triggers only is simulated as a dynamic one: triggers
    // push nothing, nothing pushes it, and the world has no gravity, so it still moves only as it is told.
    return sensorsOnly ? b2_dynamicBody : b2_kinematicBody;
}

// Removes `item` from `list` in constant time; `index` is where each element keeps its own slot.
template <class T>
void SwapRemove(std::vector<T*>& list, T& item, size_t T::*index) {
    T* last = list.back();
    list[item.*index] = last;
    last->*index = item.*index;
    list.pop_back();
}

// Walks a Box2D query, calling `report` with each fixture until it returns false.
template <class F>
struct QueryCallback final : b2QueryCallback {
    F report;
    explicit QueryCallback(F f) : report(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return report(fixture); }
};

}  // namespace

// ---- lifetime

std::shared_ptr<PhysicsWorld> PhysicsWorld::Acquire() {
    Engine* engine = Engine::main();
    assert(engine && "PhysicsWorld: bodies and colliders need a running Engine");
    if (auto world = current_.lock(); world && world->engine_ == engine) return world;
    std::shared_ptr<PhysicsWorld> world(new PhysicsWorld(engine));
    current_ = world;
    // The hook owns the world, so it lives exactly as long as the engine's hook list.
    engine->onPhysicsWorldStep.Add(
        Handler<>::Keyed(HandlerKey(world.get()), [world] { world->Step(Time::fixedDeltaTime()); }));
    return world;
}

PhysicsWorld* PhysicsWorld::Find() {
    auto world = current_.lock();
    return world && world->engine_ == Engine::main() ? world.get() : nullptr;
}

PhysicsWorld::PhysicsWorld(Engine* engine) : engine_(engine), world_(b2Vec2(0.0f, 0.0f)) {
    world_.SetContactListener(&contacts_);
    world_.SetContactFilter(this);
    world_.SetAutoClearForces(false);  // cleared once after all sub-steps
}

PhysicsWorld::~PhysicsWorld() = default;

// ---- bodies

void PhysicsWorld::Add(RigidBody& body) {
    Transform* t = body.transform();
    body.syncedTransform_ = t;
    body.syncedRoot_ = t->parent() == nullptr;
    body.syncedPosition_ = t->position();
    body.syncedRotation_ = t->rotation();
    body.syncedScale_ = t->lossyScale();
    MarkSynced(body);
    body.sensorsOnly_ = false;

    b2BodyDef def;
    def.type = Box2DType(body.type_, body.sensorsOnly_);
    def.position.Set(body.syncedPosition_.x, body.syncedPosition_.y);
    def.angle = HeadingRadians(body.syncedRotation_);
    if (body.bodyType() != RigidBodyType::Static) {
        def.linearVelocity.Set(body.velocity_.x, body.velocity_.y);
        def.angularVelocity = body.angularVelocity_ * kDegToRad;
    }
    def.allowSleep = body.sleepingAllowed_;
    def.enabled = body.simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    body.body_ = world_.CreateBody(&def);
    body.worldIndex_ = bodies_.size();
    bodies_.push_back(&body);
    body.ApplyMass();

    // Colliders below now belong to this body (or to a nearer one).
    for (Collider* c : body.sceneObject()->GetComponentsInChildren<Collider>())
        if (c->inWorld_) MarkPending(*c);
}

void PhysicsWorld::Remove(RigidBody& body) {
    body.KeepVelocities();
    // The whole body goes at once; its colliders fall back to the next body up, or to static, at the
    // next sync (unless they leave the world themselves, as when the whole object is destroyed).
    for (Collider* c : body.colliders_) {
        c->fixtures_.clear();
        c->body_ = nullptr;
        MarkPending(*c);
    }
    body.colliders_.clear();
    if (body.refreshQueued_) {
        refresh_.erase(std::find(refresh_.begin(), refresh_.end(), &body));
        body.refreshQueued_ = false;
    }
    world_.DestroyBody(body.body_);  // ends its contacts, so exits are reported
    body.body_ = nullptr;
    SwapRemove(bodies_, body, &RigidBody::worldIndex_);
}

void PhysicsWorld::ApplyType(RigidBody& body) {
    if (!body.body_) return;
    const b2BodyType type = Box2DType(body.type_, body.sensorsOnly_);
    if (body.body_->GetType() != type) body.body_->SetType(type);
    body.ApplyMass();
}

void PhysicsWorld::QueueRefresh(RigidBody& body) {
    if (body.refreshQueued_) return;
    body.refreshQueued_ = true;
    refresh_.push_back(&body);
}

void PhysicsWorld::RefreshBody(RigidBody& body) {
    body.shapeArea_ = 0.0f;
    body.shapeFirstMoment_ = {};
    body.shapeSecondMoment_ = 0.0f;
    bool sensorsOnly = !body.colliders_.empty();
    for (const Collider* c : body.colliders_) {
        body.shapeArea_ += c->area_;
        body.shapeFirstMoment_ += Vector2(c->firstMomentX_, c->firstMomentY_);
        body.shapeSecondMoment_ += c->secondMoment_;
        sensorsOnly = sensorsOnly && c->isTrigger_;
    }
    body.sensorsOnly_ = sensorsOnly;
    ApplyType(body);  // also re-applies the game's mass, which Box2D resets when fixtures change
}

void PhysicsWorld::MarkSynced(RigidBody& body) {
    body.syncedChange_ = Transform::changeCount();
    body.syncedSettled_ = HasNoNaN(body.syncedPosition_, body.syncedRotation_, body.syncedScale_);
}

void PhysicsWorld::SyncBody(RigidBody& body) {
    Transform* t = body.syncedTransform_;
    // Most bodies were only moved by the last step's write-back: their objects are where the world has them.
    if (body.syncedSettled_ && UnchangedSince(*t, body.syncedChange_, body.syncedRoot_)) return;
    body.syncedRoot_ = t->parent() == nullptr;
    const Vector3 scale = t->lossyScale();
    if (!Same(scale, body.syncedScale_)) {
        body.syncedScale_ = scale;
        for (Collider* c : body.colliders_) MarkPending(*c);
    }
    const Vector3 position = t->position();
    const Quaternion rotation = t->rotation();
    if (!Same(position, body.syncedPosition_) || !Same(rotation, body.syncedRotation_)) {
        body.syncedPosition_ = position;
        body.syncedRotation_ = rotation;
        body.body_->SetTransform(b2Vec2(position.x, position.y), HeadingRadians(rotation));
    }
    MarkSynced(body);
}

void PhysicsWorld::WriteBack(RigidBody& body) {
    b2Body* b = body.body_;
    if (b->GetType() == b2_staticBody || !b->IsEnabled()) return;
    const b2Vec2 p = b->GetPosition();
    const float angle = b->GetAngle();
    if (p.x == body.stepStartX_ && p.y == body.stepStartY_ && angle == body.stepStartAngle_) return;
    Transform* t = body.syncedTransform_;
    const Vector3 world(p.x, p.y, body.syncedPosition_.z);
    // Most bodies keep their angle from one step to the next, and with it the turn.
    if (!body.turnKnown_ ||
        std::bit_cast<std::uint32_t>(angle) != std::bit_cast<std::uint32_t>(body.turnAngle_)) {
        body.turnAngle_ = angle;
        body.turn_ = Quaternion(0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f));
        body.turnKnown_ = true;
    }
    const Quaternion turn = body.turn_;
    // Nothing re-parents objects between the sync at the start of the step and here.
    Transform* parent = body.syncedRoot_ ? nullptr : t->parent();
    if (parent)
        t->SetLocalPositionAndRotation(parent->InverseTransformPoint(world),
                                       Quaternion::Inverse(parent->rotation()) * turn);
    else
        t->SetLocalPositionAndRotation(world, turn);
    ++writeBacks_;
    // A root's pose is known without building its world matrix, which then waits until something reads
    // it (and its children are not marked again while it waits).
    if (!parent && RootPositionIsLocal(world, angle, t->localScale())) {
        body.syncedPosition_ = Vector3(world.x, world.y, world.z + 0.0f);
        body.syncedRotation_ = turn;
        body.syncedChange_ = Transform::changeCount();
        body.syncedSettled_ = Same(body.syncedScale_, body.syncedScale_);  // the pose is finite
        return;
    }
    body.syncedPosition_ = t->position();
    body.syncedRotation_ = t->rotation();
    MarkSynced(body);
}

// ---- colliders

void PhysicsWorld::Add(Collider& collider) {
    collider.inWorld_ = true;
    collider.layer_ = collider.sceneObject()->layer();
    collider.worldIndex_ = colliders_.size();
    colliders_.push_back(&collider);
    MarkPending(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.pending_) {
        pending_.erase(std::find(pending_.begin(), pending_.end(), &collider));
        collider.pending_ = false;
    }
    ClearShapes(collider);
    if (collider.ownBody_) {
        world_.DestroyBody(collider.ownBody_);
        collider.ownBody_ = nullptr;
    }
    collider.chain_.clear();
    collider.inWorld_ = false;
    SwapRemove(colliders_, collider, &Collider::worldIndex_);
}

void PhysicsWorld::MarkPending(Collider& collider) {
    if (collider.pending_ || !collider.inWorld_) return;
    collider.pending_ = true;
    pending_.push_back(&collider);
}

void PhysicsWorld::MaterialChanged(Collider& collider) {
    for (b2Fixture* f : collider.fixtures_) {
        f->SetFriction(collider.friction_);
        f->SetRestitution(collider.bounciness_);
        // Contacts mix the pair's values when they start; running ones take the new values here.
        for (b2ContactEdge* edge = f->GetBody()->GetContactList(); edge; edge = edge->next) {
            b2Contact* c = edge->contact;
            if (c->GetFixtureA() != f && c->GetFixtureB() != f) continue;
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

void PhysicsWorld::ClearShapes(Collider& collider) {
    if (RigidBody* body = collider.body_) {
        for (b2Fixture* f : collider.fixtures_) body->body_->DestroyFixture(f);
        std::erase(body->colliders_, &collider);
        QueueRefresh(*body);
        collider.body_ = nullptr;
    } else if (collider.ownBody_) {
        for (b2Fixture* f : collider.fixtures_) collider.ownBody_->DestroyFixture(f);
    }
    collider.fixtures_.clear();
    collider.area_ = collider.firstMomentX_ = collider.firstMomentY_ = collider.secondMoment_ = 0.0f;
}

void PhysicsWorld::Rebuild(Collider& collider) {
    // The nearest body in the world on this object or above; the chain of objects up to it (or up to the
    // root) is what the shape depends on.
    RigidBody* carrier = nullptr;
    collider.chain_.clear();
    for (Transform* t = collider.transform(); t; t = t->parent()) {
        RigidBody* body = t->sceneObject()->GetComponent<RigidBody>();
        if (body && body->body_) {
            carrier = body;
            break;
        }
        collider.chain_.push_back(
            {t, t->sceneObject()->parent(), t->localPosition(), t->localRotation(), t->localScale()});
    }

    Affine2 toBody;
    if (carrier) {
        // The body frame has no scale: the body object's scale goes into the shapes.
        Affine2 objectToBody;
        for (const Collider::Link& link : collider.chain_)
            objectToBody = LocalMap(*link.transform) * objectToBody;
        toBody = Affine2::Scale(carrier->syncedScale_.x, carrier->syncedScale_.y) * objectToBody;
        shapes_.Clear();
        collider.BuildShapes(toBody, shapes_);
        if (carrier == collider.body_ && ReshapeInPlace(collider)) return;
    }

    ClearShapes(collider);
    collider.layer_ = collider.sceneObject()->layer();
    b2Body* target = nullptr;
    if (carrier) {
        if (collider.ownBody_) {
            world_.DestroyBody(collider.ownBody_);
            collider.ownBody_ = nullptr;
        }
        target = carrier->body_;
    } else {
        Transform* t = collider.transform();
        const Vector3 position = t->position();
        const float heading = HeadingRadians(t->rotation());
        if (!collider.ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            collider.ownBody_ = world_.CreateBody(&def);
        }
        collider.ownBody_->SetTransform(b2Vec2(position.x, position.y), heading);
        toBody = Affine2::InverseRigid(position.XY(), heading) * Affine2::FromMatrix(t->localToWorldMatrix());
        collider.ownShapeMap_ = {toBody.a, toBody.b, toBody.c, toBody.d};
        target = collider.ownBody_;
        shapes_.Clear();
        collider.BuildShapes(toBody, shapes_);
    }

    for (size_t i = 0; i < shapes_.size(); ++i) {
        b2FixtureDef def;
        def.shape = &shapes_[i];
        def.friction = collider.friction_;
        def.restitution = collider.bounciness_;
        def.isSensor = collider.isTrigger_;
        def.density = 0.0f;  // mass is the game's; Box2D must not derive it
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        collider.fixtures_.push_back(target->CreateFixture(&def));
        if (collider.isTrigger_) continue;
        b2MassData unit;
        shapes_[i].ComputeMass(&unit, 1.0f);  // density 1: mass = area, I = second moment about the origin
        collider.area_ += unit.mass;
        collider.firstMomentX_ += unit.mass * unit.center.x;
        collider.firstMomentY_ += unit.mass * unit.center.y;
        collider.secondMoment_ += unit.I;
    }
    if (carrier) {
        collider.body_ = carrier;
        carrier->colliders_.push_back(&collider);
        QueueRefresh(*carrier);
    }
}

bool PhysicsWorld::ReshapeInPlace(Collider& collider) {
    // Only a trigger that stays a trigger of the same pieces: it adds no mass, so its body needs no
    // refresh, and its overlaps go on instead of ending and beginning again at every reshape.
    if (!collider.isTrigger_ || shapes_.size() != collider.fixtures_.size()) return false;
    for (size_t i = 0; i < shapes_.size(); ++i) {
        const b2Fixture* f = collider.fixtures_[i];
        if (!f->IsSensor() || f->GetType() != shapes_[i].GetType()) return false;
    }
    if (const int layer = collider.sceneObject()->layer(); layer != collider.layer_) {
        collider.layer_ = layer;
        for (b2Fixture* f : collider.fixtures_) f->Refilter();
    }
    b2BroadPhase& broadPhase = const_cast<b2ContactManager&>(world_.GetContactManager()).m_broadPhase;
    for (size_t i = 0; i < shapes_.size(); ++i) {
        b2Fixture* f = collider.fixtures_[i];
        b2Shape* shape = f->GetShape();
        switch (shape->GetType()) {
            case b2Shape::e_polygon:
                *static_cast<b2PolygonShape*>(shape) = static_cast<const b2PolygonShape&>(shapes_[i]);
                break;
            case b2Shape::e_circle:
                *static_cast<b2CircleShape*>(shape) = static_cast<const b2CircleShape&>(shapes_[i]);
                break;
            case b2Shape::e_edge:
                *static_cast<b2EdgeShape*>(shape) = static_cast<const b2EdgeShape&>(shapes_[i]);
                break;
            default:
                assert(false && "PhysicsWorld::ReshapeInPlace: a shape kind ShapeList never makes");
                return false;
        }
        // A body out of the simulation has no broad-phase proxies.
        const b2Body* body = f->GetBody();
        if (!body->IsEnabled()) continue;
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            // Box2D exposes a proxy only through its box, the proxy's first member.
            auto* proxy = reinterpret_cast<b2FixtureProxy*>(const_cast<b2AABB*>(&f->GetAABB(child)));
            shape->ComputeAABB(&proxy->aabb, body->GetTransform(), child);
            broadPhase.MoveProxy(proxy->proxyId, proxy->aabb, b2Vec2_zero);
        }
    }
    // A grown shape may reach new fixtures: pair them before the next step's contacts are updated, as
    // Box2D does for a new fixture.
    findContacts_ = true;
    return true;
}

void PhysicsWorld::SyncCollider(Collider& collider) {
    if (const int layer = collider.sceneObject()->layer(); layer != collider.layer_) {
        collider.layer_ = layer;
        for (b2Fixture* f : collider.fixtures_) f->Refilter();
    }
    if (collider.pending_) return;
    // The links matched their transforms at the end of the last sync: only a transform changed since
    // can have moved the shape.
    const auto changedSinceSync = [this](const Collider::Link& link) {
        return link.transform->lastChange() > syncedChanges_;
    };
    if (std::none_of(collider.chain_.begin(), collider.chain_.end(), changedSinceSync)) return;
    bool moved = false;
    for (const Collider::Link& link : collider.chain_) {
        const Transform& t = *link.transform;
        if (t.sceneObject()->parent() != link.parent) {
            MarkPending(collider);  // re-parented: maybe onto another body
            return;
        }
        moved = moved || !Same(t.localPosition(), link.position) || !Same(t.localRotation(), link.rotation) ||
                !Same(t.localScale(), link.scale);
    }
    if (!moved) return;
    if (collider.body_) {
        MarkPending(collider);  // moved on its body: the shape changes in the body frame
        return;
    }
    // Static scenery that only moved (terrain strips follow the floating origin every step): move its
    // body, unless the shape itself changed (scale, or skew from a turn under a stretched parent).
    Transform* t = collider.transform();
    const Vector3 position = t->position();
    const float heading = HeadingRadians(t->rotation());
    const Affine2 toBody =
        Affine2::InverseRigid(position.XY(), heading) * Affine2::FromMatrix(t->localToWorldMatrix());
    const float shape[4] = {toBody.a, toBody.b, toBody.c, toBody.d};
    constexpr float kShapeTolerance = 1e-5f;
    for (int i = 0; i < 4; ++i)
        if (std::fabs(shape[i] - collider.ownShapeMap_[i]) > kShapeTolerance * (1.0f + std::fabs(shape[i]))) {
            MarkPending(collider);
            return;
        }
    collider.ownBody_->SetTransform(b2Vec2(position.x, position.y), heading);
    for (Collider::Link& link : collider.chain_) {
        link.position = link.transform->localPosition();
        link.rotation = link.transform->localRotation();
        link.scale = link.transform->localScale();
    }
}

void PhysicsWorld::FlushPending() {
    for (Collider* c : pending_) {
        c->pending_ = false;
        Rebuild(*c);
    }
    pending_.clear();
    for (RigidBody* body : refresh_) {
        body->refreshQueued_ = false;
        RefreshBody(*body);
    }
    refresh_.clear();
    if (findContacts_) {
        findContacts_ = false;
        const_cast<b2ContactManager&>(world_.GetContactManager()).FindNewContacts();
    }
}

void PhysicsWorld::Sync() {
    for (RigidBody* body : bodies_) SyncBody(*body);
    // Write-backs move only the objects of bodies, which no collider's chain holds (a chain ends below
    // its body). When nothing else moved and no layer changed, every collider is as it was.
    const bool othersMoved = Transform::changeCount() != syncedChanges_ + writeBacks_;
    if (othersMoved || SceneObject::layerChangeCount() != syncedLayers_)
        for (Collider* collider : colliders_) SyncCollider(*collider);
    FlushPending();
    syncedChanges_ = Transform::changeCount();
    syncedLayers_ = SceneObject::layerChangeCount();
    writeBacks_ = 0;
}

void PhysicsWorld::RefilterAll() {
    for (Collider* collider : colliders_)
        for (b2Fixture* f : collider->fixtures_) f->Refilter();
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider* a = ColliderOf(fixtureA);
    const Collider* b = ColliderOf(fixtureB);
    return a && b && Physics::LayersCollide(a->layer_, b->layer_);
}

// ---- the step

int PhysicsWorld::StartStep(float dt) {
    float most = 1.0f;
    // Below half a sub-step's travel a body cannot ask for more than one; its root need not be taken.
    const float slow = 0.5f * kSubstepTravel / dt;
    const float slowSquared = slow * slow;
    for (RigidBody* body : bodies_) {
        const b2Body* b = body->body_;
        const b2Vec2& p = b->GetPosition();
        body->stepStartX_ = p.x;
        body->stepStartY_ = p.y;
        body->stepStartAngle_ = b->GetAngle();
        if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        const b2Vec2& v = b->GetLinearVelocity();
        if (!(v.x * v.x + v.y * v.y < slowSquared)) most = std::max(most, v.Length() * dt / kSubstepTravel);
        most = std::max(most, std::fabs(b->GetAngularVelocity()) * dt / kSubstepTurn);
    }
    // Comparisons first: a NaN or infinite speed must not reach the integer conversion.
    if (!(most < static_cast<float>(kMaxSubsteps))) return kMaxSubsteps;
    return static_cast<int>(std::ceil(most));
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f)) return;
    Sync();
    const int substeps = StartStep(dt);
    box2dSteps_ += static_cast<std::uint64_t>(substeps);
    for (int i = 0; i < substeps; ++i)
        world_.Step(dt / static_cast<float>(substeps), kVelocityIterations, kPositionIterations);
    world_.ClearForces();
    for (RigidBody* body : bodies_) WriteBack(*body);
    contacts_.AddStays();
    contacts_.Deliver();  // last: callbacks may change anything
}

// ---- queries

std::optional<RayCastHit> PhysicsWorld::RayCast(Vector2 origin, Vector2 direction, float distance,
                                                LayerMask mask) {
    const float length = direction.Magnitude();
    if (!(length > 0.0f) || !std::isfinite(length) || !(distance > 0.0f) || !std::isfinite(distance))
        return {};
    Sync();
    struct Callback final : b2RayCastCallback {
        LayerMask mask;
        float distance = 0.0f;
        std::optional<RayCastHit> hit;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider* collider = ColliderOf(fixture);
            if (fixture->IsSensor() || !mask.Contains(collider->layer_)) return -1.0f;  // look past it
            hit = RayCastHit{{point.x, point.y}, {normal.x, normal.y}, fraction * distance, collider};
            return fraction;  // only nearer hits from now on
        }
    } callback;
    callback.mask = mask;
    callback.distance = distance;
    const Vector2 end = origin + direction * (distance / length);
    world_.RayCast(&callback, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    return callback.hit;
}

namespace {

// Adds `collider` unless present; false once `results` is full.
bool AddUnique(Collider* collider, std::span<Collider*> results, int& count) {
    const auto filled = results.first(static_cast<size_t>(count));
    if (std::find(filled.begin(), filled.end(), collider) == filled.end())
        results[static_cast<size_t>(count++)] = collider;
    return static_cast<size_t>(count) < results.size();
}

}  // namespace

int PhysicsWorld::OverlapPoint(Vector2 point, LayerMask mask, std::span<Collider*> results) {
    if (results.empty()) return 0;
    Sync();
    const b2Vec2 p(point.x, point.y);
    int count = 0;
    QueryCallback query([&](b2Fixture* fixture) {
        Collider* collider = ColliderOf(fixture);
        if (fixture->IsSensor() || !mask.Contains(collider->layer_) || !fixture->TestPoint(p)) return true;
        return AddUnique(collider, results, count);
    });
    b2AABB box;
    box.lowerBound = p;
    box.upperBound = p;
    world_.QueryAABB(&query, box);
    return count;
}

int PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angleDegrees, LayerMask mask,
                             std::span<Collider*> results) {
    if (results.empty()) return 0;
    Sync();
    b2PolygonShape box;
    box.SetAsBox(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f);
    const b2Transform place(b2Vec2(center.x, center.y), b2Rot(angleDegrees * kDegToRad));
    b2AABB bounds;
    box.ComputeAABB(&bounds, place, 0);
    int count = 0;
    QueryCallback query([&](b2Fixture* fixture) {
        Collider* collider = ColliderOf(fixture);
        if (fixture->IsSensor() || !mask.Contains(collider->layer_)) return true;
        if (!b2TestOverlap(&box, 0, fixture->GetShape(), 0, place, fixture->GetBody()->GetTransform()))
            return true;
        return AddUnique(collider, results, count);
    });
    world_.QueryAABB(&query, bounds);
    return count;
}

}  // namespace engine
