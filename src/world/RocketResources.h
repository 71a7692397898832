#pragma once
#include "src/foundation/util/DestroyableBehaviour.h"

#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace Tavo {

class BoosterModule;
class Part;
class PartHolder;
class ResourceModule;
class Rocket;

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
    // Solid boosters are no tanks; listed for the displays.
    std::vector<BoosterModule*> boosters;
    // At most two, in picking order: the first is emptied into the second.
    std::vector<Transfer> transfers;
    // After every regrouping.
    engine::HandlerList<> onGroupsSetup;

    // Groups the rocket's tanks anew. The old group objects go at the end of the frame, so a caller still
    // walking them is safe; every tank's `parent` and both lists name only the new ones at once.
    void SetupResourceGroups(Rocket& rocket);
    // Drops the transfers whose part `holder` no longer holds and points the others at their part's group.
    void RemoveInvalidTransfers(PartHolder& holder);
    // Picking a picked group again drops it; a third pick drops the oldest.
    void ToggleTransfer(Part* part, ResourceModule* group);

    // The amount one step of the transfer moves from `source` into `target` over `seconds`; 0 when they
    // are one group or hold different resources.
    static double TransferAmount(const ResourceModule& source, const ResourceModule& target, double seconds);

protected:
    void PhysicsUpdate() override;

private:
    void DestroyGroups();
};

}  // namespace Tavo
