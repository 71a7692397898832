#pragma once
#include "src/foundation/variables/Bool_Reference.h"
#include "src/foundation/variables/Composed_Float.h"
#include "src/foundation/variables/Composed_Vector2.h"
#include "src/parts/modules/AdaptType.h"

#include "engine/math/Vector2.h"

#include <cstdint>

namespace Tavo {

class AdaptTriggerModule;
struct AdaptPoint;

// A place where a part offers a value (a width, say) to an adapt point of a neighbour facing it. One
// adapt point at a time may claim it.
// Starts a cache line, so the plain settings an adaptation run reads take one line.
struct alignas(64) AdaptTriggerPoint {
    // The plain settings first, so an adaptation run finds them together; the composed values after them
    // are large.
    bool toggle = false;  // counts only while `enabled` is on
    bool shareIsOccupied = false;
    AdaptType type = AdaptType::Fuselage;
    float outputOffset = 0.0f;  // 0.4 marks a separator's trigger
    std::int32_t shareIndex = 0;
    engine::Vector2 normal{0.0f, 0.0f};   // outward, module-local
    AdaptTriggerModule* owner = nullptr;  // set when the module initialises
    AdaptPoint* occupant = nullptr;
    // Filled at the start of each adaptation run.
    engine::Vector2 worldPosition{0.0f, 0.0f};
    engine::Vector2 worldNormal{0.0f, 0.0f};

    Variables::Bool_Reference enabled;
    Variables::Composed_Vector2 position;  // module-local
    Variables::Composed_Float output;

    // The claiming adapt point; shared points keep it in their module under `shareIndex`.
    AdaptPoint* Occupied() const;
    void SetOccupied(AdaptPoint* point);
};

}  // namespace Tavo
