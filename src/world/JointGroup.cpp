/*
 * Keeps a rocket's parts and joints as a graph and reshapes the rocket when the graph breaks. The
 * joint list and the per-part dictionary hold the same joints, so adding and removing update both.
 * Destroying a part or joint edits the rocket's group first; RecreateRockets then splits what is
 * left, gives the first piece back to the old rocket and has new rockets made for the others. The
 * graph walks mark a part no later than they queue it, so loops of joints still end.
 */
#include "src/world/JointGroup.h"

#include "src/parts/OrientationModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/parts/modules/SplitModule.h"
#include "src/world/Rocket.h"
#include "src/world/RocketManager.h"

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <utility>

namespace Tavo {

JointGroup::JointGroup(std::vector<Joint> joints_, std::vector<Part*> parts_)
    : joints(std::move(joints_)), parts(std::move(parts_)) {
    // Each joint is filed under both of its ends, so a walk can cross it from either side. Ends
    // are not checked against the part list.
    for (const Joint& joint : joints) {
        dictionary[joint->a].push_back(joint);
        dictionary[joint->b].push_back(joint);
    }
}

void JointGroup::AddJoint(const Joint& joint) {
    joints.push_back(joint);
    dictionary[joint->a].push_back(joint);
    dictionary[joint->b].push_back(joint);
}

void JointGroup::RemoveJoint(const Joint& joint) {
    // Keep a reference: `joint` may be an element of one of the lists erased from.
    const Joint held = joint;
    std::erase(joints, held);
    // An end that loses its last joint keeps an empty entry, which the walks treat like no entry.
    for (const Part* end : {held->a, held->b}) {
        if (auto found = dictionary.find(end); found != dictionary.end()) std::erase(found->second, held);
    }
}

void JointGroup::RemovePart(const Part* part) {
    // Walks the copy from GetJoints, because RemoveJoint erases from the very list being walked.
    for (const Joint& joint : GetJoints(part)) RemoveJoint(joint);
    std::erase(parts, part);
    dictionary.erase(part);
}

std::vector<JointGroup::Joint> JointGroup::GetJoints(const Part* part) const {
    const auto found = dictionary.find(part);
    return found == dictionary.end() ? std::vector<Joint>() : found->second;
}

const std::vector<JointGroup::Joint>& JointGroup::JointsOf(const Part* part) const {
    // Static, so the reference returned for a part without an entry stays valid after the call.
    static const std::vector<Joint> none;
    const auto found = dictionary.find(part);
    return found == dictionary.end() ? none : found->second;
}

std::vector<JointGroup> JointGroup::SplitIntoGroups() const {
    std::vector<JointGroup> groups;
    std::unordered_set<const Part*> marked;
    std::vector<Part*> stack;
    for (Part* start : parts) {
        // A part already marked belongs to an earlier piece. With parts A, B, C, D and joints A-C
        // and B-D, A starts {A, C}, B starts {B, D}, and C and D are skipped.
        if (!marked.insert(start).second) continue;
        std::vector<Part*> groupParts;
        std::vector<Joint> groupJoints;
        std::unordered_set<const PartJoint*> seenJoints;
        stack.push_back(start);
        while (!stack.empty()) {
            Part* part = stack.back();
            stack.pop_back();
            groupParts.push_back(part);
            const auto found = dictionary.find(part);
            if (found == dictionary.end()) continue;
            for (const Joint& joint : found->second) {
                // The walk meets a joint from both ends; the set puts it in the piece once.
                if (seenJoints.insert(joint.get()).second) groupJoints.push_back(joint);
                Part* other = joint->GetOtherPart(part);
                if (marked.insert(other).second) stack.push_back(other);
            }
        }
        groups.emplace_back(std::move(groupJoints), std::move(groupParts));
    }
    return groups;
}

std::vector<SplitModule*> JointGroup::CollectSplitModules(Part* part, SplitModule* splitModule) const {
    std::vector<SplitModule*> modules{splitModule};
    // Marking the starting part keeps its module from being added a second time. The part itself
    // is not tested for being a fairing.
    std::unordered_set<const Part*> marked{part};
    std::vector<Part*> stack{part};
    while (!stack.empty()) {
        Part* current = stack.back();
        stack.pop_back();
        const auto found = dictionary.find(current);
        if (found == dictionary.end()) continue;
        for (const Joint& joint : found->second) {
            Part* other = joint->GetOtherPart(current);
            if (!marked.insert(other).second) continue;
            const std::vector<SplitModule*>& own = other->GetModules<SplitModule>();
            // Only fairing pieces carry the walk on.
            if (own.empty() || !own.front()->fairing) continue;
            modules.push_back(own.front());
            stack.push_back(other);
        }
    }
    return modules;
}

std::vector<std::vector<ResourceModule*>> JointGroup::GetResourceGroups() const {
    // One record per part reached, made once: the walks mark by a generation number instead of a set each.
    struct Node {
        ResourceModule* tank = nullptr;  // the part's first resource module
        std::uint32_t walk = 0;          // the last walk that marked it
        bool grouped = false;
    };
    std::unordered_map<const Part*, Node> nodes;
    nodes.reserve(parts.size());
    const auto nodeOf = [&nodes](Part* part) -> Node& {
        auto [found, added] = nodes.try_emplace(part);
        if (added) {
            const std::vector<ResourceModule*>& tanks = part->GetModules<ResourceModule>();
            if (!tanks.empty()) found->second.tank = tanks.front();
        }
        return found->second;
    };
    std::vector<std::vector<ResourceModule*>> groups;
    std::vector<Part*> stack;
    std::uint32_t walk = 0;
    for (Part* start : parts) {
        Node& first = nodeOf(start);
        if (first.tank == nullptr || first.grouped) continue;
        const ResourceType* type = first.tank->resourceType.get();
        // This reference stays good through the walk because `groups` grows only here, once per
        // starting tank.
        std::vector<ResourceModule*>& group = groups.emplace_back(1, first.tank);
        first.grouped = true;
        // Numbers start at 1, so a fresh record's 0 never counts as marked.
        first.walk = ++walk;
        stack.push_back(start);
        while (!stack.empty()) {
            Part* part = stack.back();
            stack.pop_back();
            for (const Joint& joint : JointsOf(part)) {
                Part* other = joint->GetOtherPart(part);
                Node& node = nodeOf(other);
                if (node.walk == walk) continue;
                node.walk = walk;
                // A refused part is marked for this walk only and can still start its own group.
                // For tanks A, B, C in a row holding X, Y, X, the walk from A stops at B, so three
                // groups result and A and C stay apart.
                if (node.tank == nullptr || node.tank->resourceType.get() != type) continue;
                group.push_back(node.tank);
                node.grouped = true;
                stack.push_back(other);
            }
        }
    }
    return groups;
}

void JointGroup::RecalculatePartPositions(const JointGroup& group) {
    if (group.parts.empty()) return;
    std::unordered_map<const Part*, engine::Vector2> placed{{group.parts.front(), engine::Vector2(0, 0)}};
    std::vector<Part*> queue{group.parts.front()};
    // Goes by index because the queue grows inside the loop, which would invalidate iterators.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        Part* part = queue[next];
        const engine::Vector2 position = placed.at(part);
        part->SetPosition(position);
        if (part->orientation) part->orientation->ApplyOrientation();
        for (const Joint& joint : group.JointsOf(part)) {
            Part* other = joint->GetOtherPart(part);
            // One call both tests whether the part was reached and records its place. From the
            // root at (0, 0), an anchor of (0, 2) puts the neighbour at (0, 2), and a further
            // anchor of (1, 0) puts the next at (1, 2).
            if (placed.try_emplace(other, position + joint->GetAnchor(part)).second) queue.push_back(other);
        }
    }
}

std::vector<JointGroup> JointGroup::RecreateRockets(Rocket& rocket, std::vector<Rocket*>& children) {
    std::vector<JointGroup> groups = rocket.jointsGroup.SplitIntoGroups();
    if (groups.empty()) return groups;
    // The new root goes to (0, 0) of the holder: the rocket moves by as much, so no part moves in the world.
    const engine::Vector2 offset = groups.front().parts.front()->Position();
    const engine::Transform& holder = *rocket.partHolder->transform();
    rocket.SetLocalPosition(rocket.LocalPosition() + holder.TransformVector(engine::Vector3(offset)).XY());
    rocket.SetJointGroup(groups.front());
    for (std::size_t i = 1; i < groups.size(); ++i) {
        Rocket* child = RocketManager::CreateRocket_Child(groups[i], rocket, offset);
        // The piece stays in the returned list even so, so pieces and children need not match in
        // number.
        if (!child) continue;  // no rocket template: logged there
        children.push_back(child);
        // The pieces start overlapping at their seams.
        child->EnableCollisionImmunity(0.1f);
    }
    return groups;
}

void JointGroup::DestroyPart(Part& part, Rocket& rocket, DestructionReason reason) {
    rocket.jointsGroup.RemovePart(&part);
    std::vector<Rocket*> children;
    const std::vector<JointGroup> groups = RecreateRockets(rocket, children);
    const bool isPlayer = rocket.isPlayer.Value();
    // No pieces means the removed part was the last one, and RecreateRockets has left the rocket
    // untouched.
    if (groups.empty()) {
        RocketManager::DestroyRocket(rocket, reason);
        return;
    }
    // Asked after the split, when the rocket has only its first piece.
    if (isPlayer && !rocket.hasControl.Value()) RocketManager::PickPlayerAmongChildren(children);
}

void JointGroup::DestroyJoint(const Joint& joint, Rocket& rocket, bool& split, Rocket*& firstChild) {
    rocket.jointsGroup.RemoveJoint(joint);
    std::vector<Rocket*> children;
    RecreateRockets(rocket, children);
    // If another path still links the joint's two ends, the group stays in one piece: no child is
    // made, `split` is false and `firstChild` null.
    split = !children.empty();
    firstChild = split ? children.front() : nullptr;
}

}  // namespace Tavo
