#pragma once
#include "src/parts/DestructionReason.h"
#include "src/world/PartJoint.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Tavo {

class Part;
class ResourceModule;
class Rocket;
class SplitModule;

// The part and joint graph of one rocket. Joints are shared: the groups a split makes hold the same joint
// objects as the group they came from.
class JointGroup {
public:
    using Joint = std::shared_ptr<PartJoint>;

    JointGroup() = default;
    // Takes both lists as they are.
    JointGroup(std::vector<Joint> joints, std::vector<Part*> parts);

    // Every part's joints in the order they were added; a part without joints may have no entry.
    std::unordered_map<const Part*, std::vector<Joint>> dictionary;
    std::vector<Joint> joints;
    // parts[0] is the root of the layout. Callers may append parts directly; the rocket picks them up when
    // its group is set again.
    std::vector<Part*> parts;

    void AddJoint(const Joint& joint);
    void RemoveJoint(const Joint& joint);
    // Removes the part's joints, the part and its entry.
    void RemovePart(const Part* part);
    // A copy, so callers may change the group while walking it.
    std::vector<Joint> GetJoints(const Part* part) const;
    // The part's joints without a copy, for walks that only read: valid until the group changes.
    const std::vector<Joint>& JointsOf(const Part* part) const;

    // The connected pieces, in the order of their first part here; each piece's parts[0] is its earliest
    // part here, so the piece that keeps the old rocket is the first.
    std::vector<JointGroup> SplitIntoGroups() const;
    // `splitModule` followed by the first split module of every fairing piece reached from `part` through
    // fairing pieces only, in the order a depth-first walk finds them.
    std::vector<SplitModule*> CollectSplitModules(Part* part, SplitModule* splitModule) const;
    // The tanks that behave as one: a part's first resource module with those of the parts joined to it
    // that hold the same resource, and so on through them. Resource never passes through any other part.
    // Groups come in the order of their first tank.
    std::vector<std::vector<ResourceModule*>> GetResourceGroups() const;

    // Lays the group's parts out from the joint anchors, breadth first from parts[0] at (0, 0); parts not
    // joined to it keep their places. Where anchors disagree around a loop the first path found wins.
    static void RecalculatePartPositions(const JointGroup& group);

    // Splits `rocket` into one rocket per connected piece; the first piece stays `rocket` (with its name,
    // staging and player role) and keeps its parts where they are in the world, the others become new
    // rockets appended to `children`. Returns the pieces; with no part left nothing changes.
    static std::vector<JointGroup> RecreateRockets(Rocket& rocket, std::vector<Rocket*>& children);
    // Removes the part and splits the rest; a rocket left without parts is destroyed for `reason`. When
    // the player's piece is left without control, the player moves to one of the new pieces.
    static void DestroyPart(Part& part, Rocket& rocket, DestructionReason reason);
    // Removes the joint and splits; `split` says whether a new rocket was made, `firstChild` is the first.
    // The player stays: callers choose between the two pieces.
    static void DestroyJoint(const Joint& joint, Rocket& rocket, bool& split, Rocket*& firstChild);
};

}  // namespace Tavo
