/*
 * Moves one star in a straight line at constant speed and destroys its object once it has arrived.
 * SetPath places the star and stores the target that Update then flies to; until it has run, the
 * target is the parent's origin.
 */
#include "src/app/ShootingStar.h"

#include "engine/core/Destroy.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

#include <cmath>
#include <numbers>

namespace Tavo {
namespace {

// Closer than this (squared) counts as arrived.
constexpr float kArrivedSqrDistance = 9.9999994e-11f;

}  // namespace

void ShootingStar::SetPath(engine::Vector3 start, engine::Vector3 end) {
    // The angle is counted from the x axis through all four quadrants: a path from (0, 0) to (1,
    // 1) gives 45 degrees, one to (-1, 0) gives 180.
    const float degrees = std::atan2(end.y - start.y, end.x - start.x) * (180.0f / std::numbers::pi_v<float>);
    transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, degrees));
    transform()->SetLocalPosition(start);
    target_ = end;
}

void ShootingStar::Update() {
    const engine::Vector3 position = transform()->localPosition();
    const engine::Vector3 toTarget = target_ - position;
    const float sqrDistance = toTarget.SqrMagnitude();
    if (sqrDistance < kArrivedSqrDistance) {
        engine::Destroy(sceneObject());
        return;
    }
    // Real time: the background keeps moving while the game is paused.
    const float step = speed * engine::Time::unscaledDeltaTime();
    if (step <= 0) return;
    const float distance = std::sqrt(sqrDistance);
    // A step that would reach or pass the target lands exactly on it, so the next Update measures
    // 0 and destroys the star. With 3 units left, a step of 5 ends on the target and a step of 1
    // covers a third of the way. The arrival test above also keeps this division away from a
    // distance of 0.
    transform()->SetLocalPosition(step >= distance ? target_ : position + toTarget / distance * step);
}

}  // namespace Tavo
