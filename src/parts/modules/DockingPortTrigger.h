#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace engine {
class CircleCollider;
class Collider;
class RigidBody;
}  // namespace engine

namespace Tavo {

class DockingPortModule;

// The pull area of a docking port: a circle on the "Docking Trigger" layer, which meets only itself, so
// the only overlaps it hears of are other ports' areas.
class DockingPortTrigger : public engine::Behaviour, public engine::PhysicsCallbacks {
public:
    engine::Ref<DockingPortModule> dockingPort;
    engine::Ref<engine::RigidBody> rb2d;
    engine::Ref<engine::CircleCollider> circleCollider;
    int layer = -1;  // of "Docking Trigger", found when it starts

    DockingPortTrigger() { SkipFrameCallbacks(); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnStart() override;

private:
    // The port of the other area, or null for anything that is not one.
    DockingPortModule* PortOf(engine::Collider& other) const;
};

}  // namespace Tavo
