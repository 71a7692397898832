#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/ContactPoint.h"

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <utility>
#include <vector>

class b2Body;
class b2Contact;

namespace engine {

class Collider;
class Component;
class PhysicsCallbacks;

// Turns Box2D's contacts, one per pair of fixtures, into enter, stay and exit events per pair of colliders
// (a concave collider is several fixtures), and hands them to the components on each collider's object
// after the step. Events raised between steps (a collider removed in Update) wait for the next delivery.
class ContactTracker final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // After a step: one stay event for every pair that touches now.
    void AddStays();
    // Calls the receivers of everything collected so far. Events raised meanwhile wait for the next call.
    void Deliver();

private:
    enum class Kind : std::uint8_t { Enter, Stay, Exit };

    struct Pair {
        Collider* a;
        Collider* b;
        std::uint64_t id;
        int touching;  // fixture contacts of this pair that touch
        bool trigger;
    };
    struct Touch {
        b2Contact* contact;
        std::uint64_t pair;
    };
    struct Event {
        Kind kind;
        bool trigger;
        Ref<Collider> a;
        Ref<Collider> b;
        Vector2 relativeVelocity;  // b's minus a's
        std::uint32_t firstPoint;  // into the points buffer; normals point from a to b
        std::uint32_t pointCount;
    };

    size_t FindPair(const Collider* a, const Collider* b) const;
    size_t FindPairById(std::uint64_t id) const;
    // The contact's bodies in the pair's order.
    static std::pair<b2Body*, b2Body*> BodiesOf(b2Contact* contact, const Pair& pair);
    void AppendPoints(b2Contact* contact, const Pair& pair);
    // Points and relative velocity of an enter or stay event over the given contacts of `pair`.
    void FillCollision(Event& event, const Pair& pair, b2Contact* const* contacts, size_t count);
    void DeliverSide(const Event& event, Collider& self, Collider& other, bool selfIsA);

    std::vector<Pair> pairs_;
    std::vector<Touch> touches_;
    std::uint64_t nextPairId_ = 1;
    std::vector<Event> events_;
    std::vector<ContactPoint> points_;
    // Swapped with the two above while delivering, so callbacks can raise new events safely.
    std::vector<Event> delivering_;
    std::vector<ContactPoint> deliveringPoints_;
    std::vector<ContactPoint> sidePoints_;
    std::vector<b2Contact*> pairContacts_;
    std::vector<std::pair<Ref<Component>, PhysicsCallbacks*>> receivers_;
};

}  // namespace engine
