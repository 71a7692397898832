/*
 * Breaks the joints that cross a separation surface and queues the pushes that drive the pieces
 * apart. Detach takes the joints and their overlaps from GetDetachJoints, destroys them one by
 * one, and adds a handler to the shared use data for each joint whose loss split the rocket. The
 * stats rows and the push share ForceMultiplier, so the number shown follows the force applied.
 */
#include "src/parts/modules/DetachModule.h"

#include "src/parts/Part.h"
#include "src/parts/geometry/SurfaceData.h"
#include "src/parts/geometry/SurfaceUtility.h"
#include "src/parts/geometry/TransformUtility.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/world/UsePartData.h"
#include "src/world/scene/PartDrawSettings.h"

#include "engine/physics/RigidBody.h"

namespace Tavo {

namespace {

constexpr std::int32_t kStatsRowPriority = 70;
// The pieces of a split ignore each other's collisions this long.
constexpr float kImmunitySeconds = 0.1f;  // s
// An impulse of magnitude 100 shakes by 2.
constexpr float kShakePerForce = 1.0f / 50.0f;

}  // namespace

float DetachModule::ForceMultiplier() const {
    return UsesForceMultiplier() ? 2.0f * forceMultiplier.Value() : 1.0f;
}

std::vector<DetachJoint> DetachModule::GetDetachJoints() const {
    std::vector<DetachJoint> out;
    Part* part = PartOf(*this);
    const Rocket* owner = rocket.Get();
    const SurfaceData* surface = separationSurface.Get();
    if (!part || !owner || !surface) return out;
    const std::vector<Line2> separation = SurfaceUtility::GetSegmentsWorld(*surface);
    for (const JointGroup::Joint& joint : owner->jointsGroup.JointsOf(part)) {
        const std::vector<Line2> attachment = joint->GetOtherPart(part)->GetAttachmentSurfacesWorld();
        bool met = false;
        float total = 0.0f;
        engine::Vector2 weighted;
        for (const Line2& a : separation) {
            for (const Line2& b : attachment) {
                float overlap = 0.0f;
                engine::Vector2 centre;
                // One joint can meet along several segment pairs, so lengths add up and each
                // centre counts by its length: 1 m at x = 0 and 3 m at x = 4 give a total of 4 and
                // a centre at x = 12 / 4 = 3.
                if (!SurfaceUtility::SurfacesConnect(a, b, overlap, centre)) continue;
                met = true;
                total += overlap;
                weighted += centre * overlap;
            }
        }
        // A joint that meets with no overlap length is still listed and broken. The division is
        // skipped for it, and its push is zero, so its position has no effect.
        if (met) out.push_back({joint, total, total > 0.0f ? weighted / total : weighted});
    }
    return out;
}

// Chains with fewer than two points add nothing, and a missing surface gives 0, which Detach tests
// before dividing.
float DetachModule::SurfaceLength() const {
    float length = 0.0f;
    if (const SurfaceData* surface = separationSurface.Get())
        for (const auto& chain : surface->surfaces())
            if (chain->points.size() >= 2)
                length += engine::Vector2::Distance(chain->points[0], chain->points[1]);
    return length;
}

void DetachModule::Detach(UsePartData& data) {
    if (cannotDetachIfSurfaceCovered && surfaceForCover && surfaceForCover->IsSurfaceCovered()) return;
    // The list is complete before the first joint breaks, so the loop does not walk the joint
    // group while it changes.
    const std::vector<DetachJoint> joints = GetDetachJoints();
    if (joints.empty()) return;
    const float length = SurfaceLength();
    for (const DetachJoint& detach : joints) {
        // Read anew each round, so the next joint is destroyed on whichever rocket owns the part
        // by then.
        Rocket* current = rocket.Get();
        if (!current) break;
        // Taken while the joint still holds; the view is handed over from this point after the
        // split.
        const Double2 anchor = ViewAnchor(*current);
        bool split = false;
        Rocket* child = nullptr;
        JointGroup::DestroyJoint(detach.joint, *current, split, child);
        // Parts may still be linked another way. Then the joint is gone, but there is no push,
        // immunity or change of view.
        if (!split) continue;

        // Each joint takes its share of the surface; a surface without length pushes nothing.
        const float share = length > 0.0f ? detach.overlap / length : 0.0f;
        // With a surface length of 2, an overlap of 0.5 passes on a quarter of the force. The
        // vector is fixed in world axes now, whatever way the part faces when the handler runs.
        const engine::Vector2 force = TransformUtility::LocalToWorldDirection(
                                          *transform(), separationForce.Value() * ForceMultiplier()) *
                                      share;
        // The handler runs later, so it keeps references and looks up both rockets only then;
        // further splits may have changed them.
        const engine::Ref<Part> other = detach.joint->GetOtherPart(PartOf(*this));
        const engine::Ref<DetachModule> self = this;
        const engine::Vector2 position = detach.position;
        data.shared->onAllUsed +=
            engine::Handler<>::Keyed(engine::HandlerKey(detach.joint.get()), [self, other, force, position] {
                if (Part* otherPart = other.Get())
                    if (Rocket* otherRocket = otherPart->rocket.Get(); otherRocket && otherRocket->rb2d)
                        otherRocket->rb2d->AddImpulseAtPosition(force, position);
                DetachModule* module = self.Get();
                Rocket* own = module ? module->rocket.Get() : nullptr;
                if (!own) return;
                // Equal and opposite impulses at one point leave the total momentum of the two
                // pieces unchanged.
                if (own->rb2d) own->rb2d->AddImpulseAtPosition(-force, position);
                Shake(*own, force.Magnitude() * kShakePerForce);
            });

        current->EnableCollisionImmunity(kImmunitySeconds);
        if (child) child->EnableCollisionImmunity(kImmunitySeconds);
        if (current->isPlayer.Value()) {
            std::vector<Rocket*> pieces{current};
            if (child) pieces.push_back(child);
            FollowBestControllable(pieces, anchor);
        }
    }
    // Reached even if no broken joint split the rocket; the queued pushes still wait for
    // onAllUsed.
    onDetach.Invoke();
}

void DetachModule::Draw(const std::vector<SeparatorBase*>& modules, StatsMenu& menu,
                        const PartDrawSettings& settings) {
    // The slider takes the bare force and a callback for the multiplier, while the plain row shows
    // the product at drawing time: 40 with a hidden slider at 0.75 reads 60.
    const float force = separationForce.Value().Magnitude();
    const std::function<float()> multiplier = [this] { return ForceMultiplier(); };
    if (settings.buildStats && showForceMultiplier)
        DrawForceSlider(menu, kStatsRowPriority, modules, force, multiplier, forceMultiplier);
    else
        DrawForceStat(menu, kStatsRowPriority, force * ForceMultiplier());
}

}  // namespace Tavo
