#pragma once
#include "src/foundation/util/DestroyableBehaviour.h"

#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Tavo {

class Part;
class PartHolder;
class Rocket;
class ResourceModule;

// A rocket's tank groups, and the two groups the player picked to move resource between. Groups are made
// anew whenever the rocket's parts change; the transfers are then pointed at the new groups.
class RocketResources : public DestroyableBehaviour {
public:
    // A picked tank part and its local group.
    struct Transfer {
        Part* part;
        ResourceModule* group;
    };

    // Carries the group components.
    engine::Ref<engine::SceneObject> groupsHolder;
    // One group per set of same-resource tanks joined tank to tank.
    std::vector<ResourceModule*> localGroups;
    // One group per resource type, over that type's local groups.
    std::vector<ResourceModule*> globalGroups;
    // At most two, in picking order: the first is emptied into the second.
    std::vector<Transfer> transfers;

    // Picking a picked group again drops it; a third pick drops the oldest.
    void ToggleTransfer(Part* part, ResourceModule* group);

    // Makes the tank groups of the rocket's parts anew. Until the groups are built this does nothing.
    std::function<void(Rocket& rocket)> SetupResourceGroups = [](Rocket&) {};
    // Drops picks whose part the holder no longer has. Until then nothing is dropped.
    std::function<void(PartHolder& partHolder)> RemoveInvalidTransfers = [](PartHolder&) {};
};

}  // namespace Tavo
