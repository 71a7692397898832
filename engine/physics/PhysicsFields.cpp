#include "engine/physics/PhysicsFields.h"

#include "engine/core/templates/FieldRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PolygonOutlineCollider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void PhysicsFields::Register() {
    static bool done = false;
    if (done) return;
    done = true;

    // Fields are set before a copy enters the physics world, so the plain members are enough; the
    // setters' upkeep runs when the copy is enabled.
    FieldRegistry::Enum<RigidBodyType>({{"Dynamic", RigidBodyType::Dynamic},
                                        {"Kinematic", RigidBodyType::Kinematic},
                                        {"Static", RigidBodyType::Static}});
    FieldRegistry::Register<RigidBody>()
        .Field("bodyType", &RigidBody::type_)
        .Field("mass", &RigidBody::mass_)
        .Field("centerOfMass", &RigidBody::centerOfMass_)
        .Field("simulated", &RigidBody::simulated_)
        .Field("sleepingAllowed", &RigidBody::sleepingAllowed_);
    FieldRegistry::Register<Collider>()
        .Field("isTrigger", &Collider::isTrigger_)
        .Field("friction", &Collider::friction_)
        .Field("bounciness", &Collider::bounciness_);
    FieldRegistry::Register<BoxCollider>()
        .Base<Collider>()
        .Field("size", &BoxCollider::size_)
        .Field("offset", &BoxCollider::offset_);
    FieldRegistry::Register<CircleCollider>()
        .Base<Collider>()
        .Field("radius", &CircleCollider::radius_)
        .Field("offset", &CircleCollider::offset_);
    FieldRegistry::Register<EdgeCollider>().Base<Collider>().Field("points", &EdgeCollider::points_);
    // The convex pieces follow from the outline when the copy is enabled.
    FieldRegistry::Register<PolygonOutlineCollider>().Base<Collider>().Field(
        "points", &PolygonOutlineCollider::points_);
}

}  // namespace engine
