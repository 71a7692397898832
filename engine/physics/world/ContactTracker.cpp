/*
 * Turns Box2D's contacts between single fixtures into enter, stay and exit events between pairs of
 * colliders, and hands them to the components on both sides. BeginContact and EndContact count the
 * touching contacts of each pair and queue an event only for the first and the last; AddStays
 * queues one for each pair still held. Events refer to their contact points by a range in one
 * shared list, so both lists must be swapped and cleared together. Callbacks run only in Deliver,
 * apart from the recording.
 */
#include "engine/physics/world/ContactTracker.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/world/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <exception>

namespace engine {
namespace {

Vector2 ToVector(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

// Matches either order, because Box2D may report the same two colliders with A and B exchanged in
// another contact.
size_t ContactTracker::FindPair(const Collider* a, const Collider* b) const {
    for (size_t i = 0; i < pairs_.size(); ++i)
        if ((pairs_[i].a == a && pairs_[i].b == b) || (pairs_[i].a == b && pairs_[i].b == a)) return i;
    return pairs_.size();
}

// Touches refer to pairs by id because erasing a pair shifts the indexes of those behind it.
size_t ContactTracker::FindPairById(std::uint64_t id) const {
    for (size_t i = 0; i < pairs_.size(); ++i)
        if (pairs_[i].id == id) return i;
    return pairs_.size();
}

// Returns the bodies in the pair's order, which can differ from the fixture order of this contact.
std::pair<b2Body*, b2Body*> ContactTracker::BodiesOf(b2Contact* contact, const Pair& pair) {
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    if (PhysicsWorld::ColliderOf(contact->GetFixtureA()) == pair.a) return {bodyA, bodyB};
    return {bodyB, bodyA};
}

void ContactTracker::AppendPoints(b2Contact* contact, const Pair& pair) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    Vector2 normal = ToVector(manifold.normal);  // Box2D's runs from fixture A to fixture B
    // Stored normals run from pair.a to pair.b, whichever way round this contact holds them.
    if (PhysicsWorld::ColliderOf(contact->GetFixtureA()) != pair.a) normal = -normal;
    const int count = contact->GetManifold()->pointCount;
    for (int i = 0; i < count; ++i)
        points_.push_back({ToVector(manifold.points[i]), normal, manifold.separations[i]});
}

void ContactTracker::FillCollision(Event& event, const Pair& pair, b2Contact* const* contacts, size_t count) {
    // An index rather than a pointer, since the list may reallocate as it grows.
    event.firstPoint = static_cast<std::uint32_t>(points_.size());
    for (size_t i = 0; i < count; ++i) AppendPoints(contacts[i], pair);
    event.pointCount = static_cast<std::uint32_t>(points_.size()) - event.firstPoint;
    if (count == 0) return;
    // The velocities where the shapes meet, so a spinning body's rim speed counts.
    Vector2 middle;
    for (std::uint32_t i = 0; i < event.pointCount; ++i) middle += points_[event.firstPoint + i].point;
    if (event.pointCount > 0) middle /= static_cast<float>(event.pointCount);
    const auto [bodyA, bodyB] = BodiesOf(contacts[0], pair);
    const b2Vec2 at(middle.x, middle.y);
    // Velocity of b as seen from a: with a moving at (3,0) and b at rest this is (-3,0).
    event.relativeVelocity =
        ToVector(bodyB->GetLinearVelocityFromWorldPoint(at) - bodyA->GetLinearVelocityFromWorldPoint(at));
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider* a = PhysicsWorld::ColliderOf(contact->GetFixtureA());
    Collider* b = PhysicsWorld::ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    size_t index = FindPair(a, b);
    if (index == pairs_.size()) {
        const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        // The count starts at 0 and is raised below, where `index`, the old size, now names this
        // new entry.
        pairs_.push_back({a, b, nextPairId_++, 0, trigger});
        // Taken now, inside the step before the solver answers the impact.
        Event event{Kind::Enter, trigger, a, b, {}, 0, 0};
        if (!trigger) FillCollision(event, pairs_.back(), &contact, 1);
        events_.push_back(std::move(event));
    }
    ++pairs_[index].touching;
    touches_.push_back({contact, pairs_[index].id});
}

void ContactTracker::EndContact(b2Contact* contact) {
    size_t t = 0;
    while (t < touches_.size() && touches_[t].contact != contact) ++t;
    // A contact that BeginContact passed over, for want of a collider, has no touch and ends here.
    if (t == touches_.size()) return;
    const std::uint64_t id = touches_[t].pair;
    // Order among touches does not matter, so the last one fills the gap.
    touches_[t] = touches_.back();
    touches_.pop_back();
    const size_t index = FindPairById(id);
    // With two contacts on a pair, the first to end brings the count from 2 to 1 and returns; the
    // second reaches 0 and queues the exit.
    if (index == pairs_.size() || --pairs_[index].touching > 0) return;
    const Pair& pair = pairs_[index];
    const auto [bodyA, bodyB] = BodiesOf(contact, pair);
    // An exit carries no points, and its velocity is the difference of the bodies' linear
    // velocities, not one measured at a contact point.
    events_.push_back({Kind::Exit, pair.trigger, pair.a, pair.b,
                       ToVector(bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity()),
                       static_cast<std::uint32_t>(points_.size()), 0});
    // Must come last: `pair` refers into this vector.
    pairs_.erase(pairs_.begin() + static_cast<long>(index));
}

// A pair whose enter event is still queued gets a stay event as well, placed after it.
void ContactTracker::AddStays() {
    for (const Pair& pair : pairs_) {
        Event event{Kind::Stay, pair.trigger, pair.a, pair.b, {}, static_cast<std::uint32_t>(points_.size()),
                    0};
        if (!pair.trigger) {
            pairContacts_.clear();
            for (const Touch& touch : touches_)
                if (touch.pair == pair.id) pairContacts_.push_back(touch.contact);
            FillCollision(event, pair, pairContacts_.data(), pairContacts_.size());
        }
        events_.push_back(std::move(event));
    }
}

void ContactTracker::Deliver() {
    // Callbacks may cause new contact events. Those go into the emptied lists and wait for the
    // next call, so the loop below never walks a vector that is growing.
    delivering_.swap(events_);
    deliveringPoints_.swap(points_);
    events_.clear();
    points_.clear();
    for (const Event& event : delivering_) {
        // Either side may be destroyed by a callback of the other.
        if (Collider* a = event.a.Get(); a && event.b) DeliverSide(event, *a, *event.b.Get(), true);
        if (Collider* b = event.b.Get(); b && event.a) DeliverSide(event, *b, *event.a.Get(), false);
    }
    delivering_.clear();
}

void ContactTracker::DeliverSide(const Event& event, Collider& self, Collider& other, bool selfIsA) {
    // Receivers are collected before any callback runs, because a callback may change the object's
    // component list.
    receivers_.clear();
    for (const auto& component : self.sceneObject()->components())
        if (auto* receiver = dynamic_cast<PhysicsCallbacks*>(component.get()))
            receivers_.emplace_back(component.get(), receiver);
    if (receivers_.empty()) return;

    // Seen from `self`: normals towards it, velocity of the other side relative to it.
    const float sign = selfIsA ? -1.0f : 1.0f;
    sidePoints_.clear();
    for (std::uint32_t i = 0; i < event.pointCount; ++i) {
        ContactPoint p = deliveringPoints_[event.firstPoint + i];
        p.normal = p.normal * sign;
        sidePoints_.push_back(p);
    }
    const Ref<Collider> selfRef(&self);
    const Ref<Collider> otherRef(&other);
    for (const auto& [component, receiver] : receivers_) {
        // Checked before each receiver, as the previous one may have destroyed this component or
        // either collider.
        if (!component || !selfRef || !otherRef) continue;
        try {
            if (event.trigger) {
                if (event.kind == Kind::Enter) receiver->OnTriggerEnter(other);
                if (event.kind == Kind::Stay) receiver->OnTriggerStay(other);
                if (event.kind == Kind::Exit) receiver->OnTriggerExit(other);
                continue;
            }
            // The stored velocity is b relative to a, so it is kept for side a and negated for
            // side b: (-3,0) reaches b as (3,0). The bodies are read at delivery, not when the
            // event was queued.
            const Collision collision{&self,
                                      &other,
                                      self.body_,
                                      other.body_,
                                      event.relativeVelocity * -sign,
                                      {sidePoints_.data(), sidePoints_.size()}};
            if (event.kind == Kind::Enter) receiver->OnCollisionEnter(collision);
            if (event.kind == Kind::Stay) receiver->OnCollisionStay(collision);
            if (event.kind == Kind::Exit) receiver->OnCollisionExit(collision);
        } catch (const std::exception& e) {
            // Logged here so that one failing receiver does not keep the others from their
            // callbacks.
            Log::Exception(e);
        }
    }
}

}  // namespace engine
