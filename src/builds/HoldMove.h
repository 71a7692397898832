#pragma once
#include "engine/math/Vector2.h"

namespace Tavo {

// One candidate placement of the held parts: turn them to `angle`, then carry the held point `source`
// onto the rocket's point `target`. Candidates are tried by `distance`, the smallest first.
struct HoldMove {
    float distance = 0.0f;  // a squared length
    engine::Vector2 target;
    engine::Vector2 source;
    float angle = 0.0f;  // degrees, absolute

    HoldMove(float moveDistance, engine::Vector2 moveTarget, engine::Vector2 moveSource, float moveAngle)
        : distance(moveDistance), target(moveTarget), source(moveSource), angle(moveAngle) {}
    HoldMove(engine::Vector2 moveTarget, engine::Vector2 moveSource, float moveAngle)
        : HoldMove((moveTarget - moveSource).SqrMagnitude(), moveTarget, moveSource, moveAngle) {}
};

}  // namespace Tavo
