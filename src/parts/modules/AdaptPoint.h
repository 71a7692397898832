#pragma once
#include "src/foundation/variables/Composed_Float.h"
#include "src/foundation/variables/Composed_Rect.h"
#include "src/foundation/variables/Composed_Vector2.h"
#include "src/foundation/variables/Float_Reference.h"
#include "src/foundation/variables/MinMaxRange.h"
#include "src/parts/modules/AdaptExtraType.h"
#include "src/parts/modules/AdaptPriority.h"
#include "src/parts/modules/AdaptReceiverType.h"
#include "src/parts/modules/AdaptType.h"

#include "engine/math/Vector2.h"

#include <vector>

namespace Tavo {

// One point of an adapt module: where it looks for a trigger, which triggers it takes, and the part
// variables it writes the trigger's value into.
// Starts a cache line, so the plain settings an adaptation run reads take one line.
struct alignas(64) AdaptPoint {
    // The plain settings first, so an adaptation run finds them together; the composed values and the
    // references after them are large.
    AdaptReceiverType reciverType = AdaptReceiverType::Point;
    AdaptType type = AdaptType::Fuselage;
    float outputOffset = 0.0f;           // added when the trigger is of the main type
    engine::Vector2 normal{0.0f, 0.0f};  // outward, module-local
    // Filled at the start of each adaptation run.
    engine::Vector2 worldPosition{0.0f, 0.0f};
    engine::Vector2 worldNormal{0.0f, 0.0f};
    std::vector<AdaptPriority> priority;
    std::vector<AdaptExtraType> extraTypes;

    Variables::Composed_Vector2 position;     // module-local
    Variables::MinMaxRange adaptRange;        // accepted trigger values
    Variables::Composed_Rect inputArea;       // module-local, for Area receivers
    Variables::Composed_Float defaultOutput;  // written when nothing matches
    Variables::Float_Reference output;
    Variables::Bool_Reference isOccupied;
    Variables::Float_Reference differenceX;  // Area receivers: the trigger relative to the point
    Variables::Float_Reference differenceY;
};

}  // namespace Tavo
