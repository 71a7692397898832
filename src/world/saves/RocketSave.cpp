/*
 * Copies a live rocket's state into a plain record for saving. The part holder's list fixes the
 * numbering: joints and stages refer to parts by their position in it, so parts, joints and stages
 * must be taken from the same unchanged list. A component the rocket lacks leaves the record's
 * defaults in place, such as branch -1 without a stats recorder.
 */
#include "src/world/saves/RocketSave.h"

#include "src/stats/StatsRecorder.h"
#include "src/world/Arrowkeys.h"
#include "src/parts/PartHolder.h"
#include "src/world/PartJoint.h"
#include "src/world/Rocket.h"
#include "src/world/Throttle.h"
#include "src/world/WorldLocation.h"
#include "src/world/staging/Staging.h"
#include "src/world_base/Planet.h"

#include "engine/physics/RigidBody.h"

#include <algorithm>

namespace Tavo {

RocketSave RocketSave::FromRocket(const Rocket& rocket) {
    RocketSave save;
    save.rocketName = rocket.rocketName;
    if (const WorldLocation* location = rocket.location.Get())
        save.location = LocationData::Of(location->Value());
    if (const engine::RigidBody* body = rocket.rb2d.Get()) {
        save.rotation = body->rotation();
        save.angularVelocity = body->angularVelocity();
    }
    if (const Throttle* throttle = rocket.throttle.Get()) {
        save.throttleOn = throttle->throttleOn.Value();
        save.throttlePercent = throttle->throttlePercent.Value();
    }
    if (const Arrowkeys* arrowkeys = rocket.arrowkeys.Get()) save.RCS = arrowkeys->rcs.Value();

    // Gives the reference below something lasting to bind to when there is no part holder; the
    // rocket then saves with no parts or joints.
    static const std::vector<Part*> kNoParts;
    const std::vector<Part*>& parts = rocket.partHolder ? rocket.partHolder->parts : kNoParts;
    save.parts = PartSave::CreateSaves(parts);
    // A part not in the list gets the list's size as its index. With 3 parts, valid results are 0
    // to 2 and a missing part gives 3, which the joint loop filters out.
    const auto index = [&parts](const Part* part) {
        return static_cast<int>(std::find(parts.begin(), parts.end(), part) - parts.begin());
    };
    const int count = static_cast<int>(parts.size());
    for (const JointGroup::Joint& joint : rocket.jointsGroup.joints) {
        const int a = index(joint->a);
        const int b = index(joint->b);
        // A joint to a part that has left the rocket would load as a broken link; it is not the rocket's.
        if (a < count && b < count) save.joints.push_back({a, b});
    }
    if (const Staging* staging = rocket.staging.Get()) {
        save.stages = StageSave::CreateSaves(*staging, parts);
        save.staging_EditMode = staging->editMode.Value();
    }
    if (const StatsRecorder* stats = rocket.stats.Get()) save.branch = stats->branch;
    return save;
}

}  // namespace Tavo
