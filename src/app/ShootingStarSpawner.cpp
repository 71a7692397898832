/*
 * Counts down in real time and, when the time is up, clones the star template under this object
 * and hands the clone a path from one side of the area to the other. The wait is drawn afresh
 * after each attempt, even when Spawn returned null.
 */
#include "src/app/ShootingStarSpawner.h"

#include "src/app/ShootingStar.h"

#include "engine/core/templates/CloneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"

namespace Tavo {

void ShootingStarSpawner::Update() {
    if (countdown_ <= 0) {
        Spawn();
        countdown_ = engine::Random::shared().Range(minTime, maxTime);
    } else {
        // The frame that brings the countdown to 0 or below does not spawn; the next Update does.
        countdown_ -= engine::Time::unscaledDeltaTime();
    }
}

ShootingStar* ShootingStarSpawner::Spawn() {
    const ShootingStar* original = starTemplate.Get();
    if (!original) return nullptr;
    ShootingStar* star = engine::CloneObject(*original, transform());
    if (!star) return nullptr;
    engine::Random& random = engine::Random::shared();
    const bool leftToRight = random.Range(0, 2) == 1;
    const float r1 = random.Value();
    const float r2 = random.Value();
    // The ends lie on opposite sides, and their heights are drawn separately, so paths may slope.
    // With top 10, bottom -10 and r1 0.25 the star starts at height 5.
    const engine::Vector3 start(leftToRight ? left : right, top + (bottom - top) * r1, 0);
    const engine::Vector3 end(leftToRight ? right : left, top + (bottom - top) * r2, 0);
    star->SetPath(start, end);
    return star;
}

}  // namespace Tavo
