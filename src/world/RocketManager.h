#pragma once
#include "src/parts/DestructionReason.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <vector>

namespace Tavo {

class JointGroup;
class Part;
class Rocket;

// Makes, joins and removes the rockets of the flight scene. For now the entry points that splits and
// docking call; they do nothing until rocket spawning is built.
class RocketManager : public engine::Behaviour {
public:
    // A new rocket of `group`, split off `parent`; `offset` is where the parent's new root part was.
    static inline std::function<Rocket*(const JointGroup& group, Rocket& parent, engine::Vector2 offset)>
        CreateRocket_Child = [](const JointGroup&, Rocket&, engine::Vector2) -> Rocket* { return nullptr; };
    // Docks `b` onto `a` with a joint between the two parts: `a` takes `b`'s parts, stages, momentum, its
    // name when it has none and the player role, and `b` goes. Nothing when they are the same rocket.
    static void MergeRockets(Rocket& a, Part& partA, Rocket& b, Part& partB, engine::Vector2 anchor);
    // The player becomes the first child with control, else the first child; no children, no change.
    static void PickPlayerAmongChildren(const std::vector<Rocket*>& children);

    // The player's rocket offers the revert menu first. The rocket leaves the scene's rockets, physics and
    // steps at once; its object, with the parts, goes at the end of the frame, never under the caller.
    static void DestroyRocket(Rocket& rocket, DestructionReason reason);
};

}  // namespace Tavo
