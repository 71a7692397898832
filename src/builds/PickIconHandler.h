#pragma once
#include "src/parts/VariantRef.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Tavo {

class Part;
class PickGrid;
class PickIcon;
struct InputEndData;
struct InputStartData;
struct InputStayData;

// The pointer on one picker icon: the first 25 pixels of a drag decide between scrolling the list (almost
// straight up or down, with room to scroll) and taking a new part into the hold grid.
class PickIconHandler {
public:
    static constexpr float kDecideDistance = 25.0f;  // pixels
    static constexpr float kStraightDrag = 0.95f;    // |y| of the drag's unit direction

    enum Mode { Undecided = -1, Taking = 0, Scrolling = 1 };

    VariantRef partVariant;
    int mode = Undecided;
    engine::Vector2 startPosition{0, 0};
    engine::Ref<PickIcon> pickIcon;
    engine::Ref<Part> createdPart;
    engine::Ref<PickGrid> pickGrid;

    void OnIconDown(const InputStartData& data);
    void OnIconHold(const InputStayData& data);
    void OnIconUp(const InputEndData& data);
};

}  // namespace Tavo
