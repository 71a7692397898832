#pragma once
#include "src/foundation/variables/Obs.h"
#include "engine/math/Vector2.h"

namespace Tavo::Variables {

// An observable scene vector. Moves shorter than about 1e-5 are no change: nothing is stored, so a run of
// tiny steps never moves the value.
class Vector2_Local : public Obs<engine::Vector2> {
public:
    // Squared distance, in single precision, below which two vectors count as equal (1e-5 squared).
    static constexpr float kEqualSqrDistance = 9.9999994e-11f;

    Vector2_Local() = default;
    explicit Vector2_Local(engine::Vector2 initial) : Obs(initial) {}

protected:
    bool IsEqual(Arg a, Arg b) const override {
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        return dx * dx + dy * dy < kEqualSqrDistance;
    }
};

}  // namespace Tavo::Variables
