/*
 * Keeps the claim on a trigger point, in the owner's map for a shared point, so points with the
 * same share index are claimed together.
 */
#include "src/parts/modules/AdaptTriggerPoint.h"

#include "src/parts/modules/AdaptTriggerModule.h"

namespace Tavo {

AdaptPoint* AdaptTriggerPoint::Occupied() const {
    if (!shareIsOccupied || !owner) return occupant;
    const auto found = owner->occupied.find(shareIndex);
    // Looking up with find adds no entry for an unclaimed index.
    return found == owner->occupied.end() ? nullptr : found->second;
}

void AdaptTriggerPoint::SetOccupied(AdaptPoint* point) {
    if (shareIsOccupied && owner)
        owner->occupied[shareIndex] = point;
    else
        occupant = point;
}

}  // namespace Tavo
