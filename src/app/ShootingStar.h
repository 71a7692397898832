#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace Tavo {

// One star of the menu background: flies in a straight line to its target on real time, then goes.
class ShootingStar : public engine::Behaviour {
public:
    float speed = 1;  // units per second, in the parent's space

    // Faces the star along the path, puts it at `start` and aims it at `end` (both in the parent's space).
    void SetPath(engine::Vector3 start, engine::Vector3 end);
    engine::Vector3 target() const { return target_; }

protected:
    void Update() override;

private:
    engine::Vector3 target_{0, 0, 0};
};

}  // namespace Tavo
