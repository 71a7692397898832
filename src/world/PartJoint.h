#pragma once
#include "engine/math/Vector2.h"

namespace Tavo {

class Part;

// One joint between two parts of a rocket. Joints are records, not physics joints: every part of a rocket
// sits on the rocket's one rigid body, and joints only say which parts hold together and where.
class PartJoint {
public:
    PartJoint(Part* a, Part* b, engine::Vector2 anchor) : a(a), b(b), anchor(anchor) {}

    Part* a;
    Part* b;
    // Local position of `b` minus that of `a` when the joint was made.
    engine::Vector2 anchor;

    // The other end; throws std::invalid_argument for a part that is no end of this joint.
    Part* GetOtherPart(const Part* part) const;
    // The offset from `part` to the other end.
    engine::Vector2 GetAnchor(const Part* part) const;
};

}  // namespace Tavo
