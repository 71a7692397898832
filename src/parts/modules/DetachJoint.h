#pragma once
#include "src/world/JointGroup.h"

#include "engine/math/Vector2.h"

namespace Tavo {

// One joint a separator would break, with where and how much its separation surface meets the other part.
struct DetachJoint {
    JointGroup::Joint joint;
    float overlap = 0.0f;      // m, total length along which the surfaces meet
    engine::Vector2 position;  // world, the overlap-weighted centre of the meeting
};

}  // namespace Tavo
