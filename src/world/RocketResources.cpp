/*
 * Builds two levels of tank groups for a rocket and moves resource between two picked groups on
 * each physics step. Setup turns each tank set reported by the rocket's joints into a local group,
 * then puts the local groups of one resource type under a global group. Transfers keep raw
 * pointers to groups, so RemoveInvalidTransfers has to follow a regrouping before the next physics
 * step uses them.
 */
#include "src/world/RocketResources.h"

#include "src/app/services/WorldTime.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/ResourceType.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/world/JointGroup.h"
#include "src/world/Rocket.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace Tavo {

void RocketResources::SetupResourceGroups(Rocket& rocket) {
    DestroyGroups();
    if (!groupsHolder) groupsHolder = engine::SceneObject::Create("Resource Groups", transform());

    // Parallel to localsByType: the same index in both stands for one resource type.
    std::vector<const ResourceType*> types;  // in the order first met
    std::vector<std::vector<ResourceModule*>> localsByType;
    for (const std::vector<ResourceModule*>& tanks : rocket.jointsGroup.GetResourceGroups()) {
        ResourceModule* local = ResourceModule::CreateGroup(tanks, *groupsHolder);
        localGroups.push_back(local);
        const ResourceType* type = local->resourceType.get();
        const auto known = std::ranges::find(types, type);
        if (known == types.end()) {
            types.push_back(type);
            localsByType.push_back({local});
        } else {
            localsByType[static_cast<std::size_t>(known - types.begin())].push_back(local);
        }
    }
    if (rocket.partHolder) boosters = rocket.partHolder->GetModules<BoosterModule>();
    for (const std::vector<ResourceModule*>& locals : localsByType)
        globalGroups.push_back(ResourceModule::CreateGroup(locals, *groupsHolder));
    // Invoked last, so handlers find both group lists and the boosters already filled.
    onGroupsSetup.Invoke();
}

void RocketResources::DestroyGroups() {
    for (ResourceModule* group : globalGroups) engine::Destroy(group);
    for (ResourceModule* group : localGroups) engine::Destroy(group);
    globalGroups.clear();
    localGroups.clear();
    boosters.clear();
}

void RocketResources::RemoveInvalidTransfers(PartHolder& holder) {
    // Walks backwards so that erasing an entry doesn't shift those still to be visited.
    for (std::size_t i = transfers.size(); i-- > 0;) {
        Transfer& transfer = transfers[i];
        if (!holder.ContainsPart(transfer.part)) {
            transfers.erase(transfers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const std::vector<ResourceModule*>& tanks = transfer.part->GetModules<ResourceModule>();
        // The part's first tank decides the group. A part without tanks keeps its place with a
        // null group, which halts the transfer.
        transfer.group = tanks.empty() ? nullptr : tanks.front()->parent.Get();
    }
}

void RocketResources::ToggleTransfer(Part* part, ResourceModule* group) {
    const auto picked = std::ranges::find(transfers, group, &Transfer::group);
    if (picked != transfers.end()) {
        transfers.erase(picked);
        return;
    }
    transfers.push_back({part, group});
    // With A and B picked, picking C leaves B as the source and C as the target.
    if (transfers.size() > 2) transfers.erase(transfers.begin());
}

double RocketResources::TransferAmount(const ResourceModule& source, const ResourceModule& target,
                                       double seconds) {
    // Two picked tanks joined by docking end up in one group: moving within it would only add rounding.
    if (&source == &target || source.resourceType != target.resourceType || !target.resourceType) return 0.0;
    // With a rate of 10 and 0.02 seconds the step allows 0.2; if the source holds 0.05 and the
    // target has room for 3, about 0.05 moves.
    const double limit =
        std::min(source.ResourceAmount(), target.TotalResourceCapacity() - target.ResourceAmount());
    // A little over the smaller limit, so that the source empties or the target fills completely: taking
    // and adding stop at what there is.
    return std::min(target.resourceType->transferRate * seconds, limit) * 1.000001;
}

void RocketResources::PhysicsUpdate() {
    if (transfers.size() != 2) return;
    ResourceModule* source = transfers[0].group;
    ResourceModule* target = transfers[1].group;
    if (source == nullptr || target == nullptr) return;
    const double seconds =
        WorldTime::main ? WorldTime::main->FixedDeltaTime() : engine::Time::fixedDeltaTime();
    const double amount = TransferAmount(*source, *target, seconds);
    // Written as a negation so that NaN is turned away along with zero and negative amounts.
    if (!(amount > 0.0)) return;
    source->TakeResource(amount);
    target->AddResource(amount);
}

}  // namespace Tavo
