#include "src/world/Physics.h"

#include "src/world/I_PhysicsObject.h"

namespace Tavo {

bool Physics::PhysicsMode() const {
    I_PhysicsObject* object = PhysicsObject();
    return object && object->PhysicsMode();
}

void Physics::SetPhysicsMode(bool) {}

I_PhysicsObject* Physics::PhysicsObject() const {
    if (!physicsObjectOwner_) {
        physicsObject_ = GetComponent<I_PhysicsObject>();
        physicsObjectOwner_ = dynamic_cast<engine::Component*>(physicsObject_);
    }
    return physicsObjectOwner_ ? physicsObject_ : nullptr;
}

void Physics::SetLocationAndState(const Location&, bool) {}
Trajectory Physics::GetTrajectory() const {
    return trajectory ? *trajectory : Trajectory();
}
void Physics::OnCreate() {}
void Physics::OnStart() {}
void Physics::OnDestroy() {}
void Physics::PhysicsUpdate() {}
void Physics::Update() {}

}  // namespace Tavo
