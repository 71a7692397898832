/*
 * Turns overlaps between docking areas into entries in a port's list: each enter or exit looks up
 * the other area's port and hands it to the own port, which decides whether it counts.
 */
#include "src/parts/modules/DockingPortTrigger.h"

#include "src/parts/modules/DockingPortModule.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"

namespace Tavo {

void DockingPortTrigger::OnStart() {
    // Kinematic, so forces do not move the area by itself.
    if (rb2d) rb2d->SetBodyType(engine::RigidBodyType::Kinematic);
    if (circleCollider) {
        circleCollider->SetIsTrigger(true);
        if (dockingPort) circleCollider->SetRadius(dockingPort->pullDistance);
    }
    layer = engine::Layers::Number("Docking Trigger");
}

DockingPortModule* DockingPortTrigger::PortOf(engine::Collider& other) const {
    // The layer number is set in OnStart and is -1 before that. Testing it first also spares the
    // component lookup for other objects.
    if (other.sceneObject()->layer() != layer) return nullptr;
    auto* area = other.sceneObject()->GetComponent<DockingPortTrigger>();
    return area ? area->dockingPort.Get() : nullptr;
}

void DockingPortTrigger::OnTriggerEnter(engine::Collider& other) {
    if (DockingPortModule* port = PortOf(other); port && dockingPort) dockingPort->AddPort(port);
}

void DockingPortTrigger::OnTriggerExit(engine::Collider& other) {
    if (DockingPortModule* port = PortOf(other); port && dockingPort) dockingPort->RemovePort(port);
}

}  // namespace Tavo
