/*
 * Gives its object a new random scale each frame, drawing x and y independently between min and
 * max and setting z to 0.
 */
#include "src/parts/modules/FlameRandomizer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace Tavo {

void FlameRandomizer::Update() {
    if (engine::Time::timeScale() == 0.0f) return;
    engine::Random& random = engine::Random::shared();
    const float x = random.Range(min.x, max.x);
    const float y = random.Range(min.y, max.y);
    transform()->SetLocalScale({x, y, 0});
}

}  // namespace Tavo
