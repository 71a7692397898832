/*
 * Caches the mass and centre of mass of a holder's parts behind a stale flag. Part changes only
 * set the flag, and the next getter call does the sum, so many changes between two reads cost one
 * pass.
 */
#include "src/parts/Mass_Calculator.h"

#include "src/app/services/WorldTime.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"

#include "engine/core/HandlerKey.h"

namespace Tavo {

float Mass_Calculator::GetMass() {
    if (stale_) Recalculate();
    return mass_;
}

engine::Vector2 Mass_Calculator::GetCenterOfMass() {
    if (stale_) Recalculate();
    return centerOfMass_;
}

// Bound afresh on each call; the removals in `OnStart` rely on it matching the handler added
// earlier.
engine::Handler<> Mass_Calculator::StaleHandler() {
    return engine::Handler<>::Bind(this, &Mass_Calculator::MarkStale);
}

void Mass_Calculator::OnStart() {
    if (PartHolder* holder = partHolder.Get()) {
        holder->TrackParts(
            [this](Part* part) {
                part->mass.OnChange() += StaleHandler();
                part->centerOfMass.OnChange() += StaleHandler();
            },
            [this](Part* part) {
                part->mass.OnChange() -= StaleHandler();
                part->centerOfMass.OnChange() -= StaleHandler();
            },
            [this] { MarkStale(); });
    }
    // The switch back to real-time physics marks the sums stale, which picks up the changes
    // `MarkStale` ignored meanwhile.
    if (WorldTime* time = WorldTime::main.Get()) time->realtimePhysics.OnChange() += StaleHandler();
}

void Mass_Calculator::MarkStale() {
    WorldTime* time = WorldTime::main.Get();
    if (!time || time->realtimePhysics.Value()) stale_ = true;
}

void Mass_Calculator::Recalculate() {
    float total = 0.0f;
    engine::Vector2 weighted{0.0f, 0.0f};
    if (PartHolder* holder = partHolder.Get()) {
        for (Part* part : holder->parts) {
            const float mass = part->mass.Value();
            engine::Vector2 local = part->centerOfMass.Value();
            // The part's own centre is mirrored and turned before its position is added.
            if (OrientationModule* orientation = part->orientation.Get()) local = *orientation * local;
            total += mass;
            // Masses 2 at x = 0 and 1 at x = 3 give 3 / 3, a centre at x = 1.
            weighted = weighted + (part->Position() + local) * mass;
        }
    }
    stale_ = false;
    mass_ = total;
    // A massless holder has no centre; the origin keeps the rigid body finite.
    centerOfMass_ = total != 0.0f ? weighted / total : engine::Vector2{0.0f, 0.0f};
}

}  // namespace Tavo
