/*
 * Keeps a blocker in the hit test's registry while it is enabled, with its plain rectangle as hit
 * area and its transform's draw-order key.
 */
#include "src/input/PointerBlocker.h"

#include "src/input/Pointcast.h"

namespace Tavo {

bool PointerBlocker::PointcastElement(const TouchPosition& position) {
    return Pointcast::PointInRect(position, transform());
}

std::vector<int> PointerBlocker::GetPriority() {
    return Pointcast::GetPriority(transform());
}

void PointerBlocker::OnEnable() {
    Pointcast::Register(this);
}

void PointerBlocker::OnDisable() {
    Pointcast::Unregister(this);
}

}  // namespace Tavo
