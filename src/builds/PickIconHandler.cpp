/*
 * Turns the pointer events of one icon into a drag that starts undecided and becomes either a
 * scroll or a taken part. OnIconDown resets the state, OnIconHold decides it and then feeds the
 * list or the hold grid, and OnIconUp ends what was taken.
 */
#include "src/builds/PickIconHandler.h"

#include "src/app/services/BuildUIPositioner.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PickGrid.h"
#include "src/input/InputEndData.h"
#include "src/input/InputStartData.h"
#include "src/input/InputStayData.h"
#include "src/ui/widgets/ScrollElement.h"

#include <cmath>

namespace Tavo {

namespace {

HoldGrid* Hold() {
    BuildSceneManager* manager = BuildSceneManager::main.Get();
    return manager ? manager->holdGrid.Get() : nullptr;
}

}  // namespace

void PickIconHandler::OnIconDown(const InputStartData& data) {
    mode = Undecided;
    startPosition = data.position.pixel;
}

void PickIconHandler::OnIconHold(const InputStayData& data) {
    PickGrid* grid = pickGrid.Get();
    if (mode == Undecided) {
        const engine::Vector2 offset = data.position.pixel - startPosition;
        if (offset.Magnitude() <= kDecideDistance) return;
        ScrollElement* scroll = grid ? grid->scrollElement.Get() : nullptr;
        const bool canScroll = scroll && scroll->FreeMoveSpace().y > 0.0f;
        // The limit is about 18 degrees off vertical: a drag of (5, 30) pixels gives y = 0.986 and
        // scrolls, while (12, 30) gives 0.929 and takes a part.
        if (std::fabs(offset.Normalized().y) > kStraightDrag && canScroll) {
            mode = Scrolling;
        } else {
            mode = Taking;
            if (HoldGrid* hold = Hold()) hold->TakePart_PickGrid(partVariant, data.position.World(0.0f));
        }
        return;
    }
    if (mode == Taking) {
        if (HoldGrid* hold = Hold())
            hold->position.SetValue(hold->position.Value() + data.delta.DeltaWorld(0.0f));
    } else if (grid) {
        grid->ScrollByScreenDelta(data.delta.deltaPixel);
    }
}

void PickIconHandler::OnIconUp(const InputEndData& data) {
    // A scroll or an undecided tap has put nothing into the hold grid, so there is nothing to let
    // go.
    if (mode != Taking) return;
    if (HoldGrid* hold = Hold()) hold->OnInputEnd(data);
}

}  // namespace Tavo
