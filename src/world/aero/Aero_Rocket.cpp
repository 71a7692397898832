/*
 * Turns a rocket's part outlines into drag surfaces, and passes drag forces on to its rigid body.
 * The outlines are kept in part coordinates in a flat cache, which each surface query first checks
 * and then places in the scene with the current transforms. Parachutes add no surfaces: they enter
 * afterwards, through the adjustment of the drag factor and its centre. Each physics update also
 * tells the flame modules how thin the air is.
 */
#include "src/world/aero/Aero_Rocket.h"

#include "src/parts/PartHolder.h"
#include "src/parts/geometry/SurfaceData.h"
#include "src/parts/geometry/Surfaces.h"
#include "src/parts/modules/FlameModule.h"
#include "src/parts/modules/ParachuteModule.h"
#include "src/world/Physics.h"
#include "src/world/Rocket.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world_base/Planet.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>

namespace Tavo::World::Drag {

using engine::Vector2;

// Rebuilds the whole cache when the module list, its order or one stamp differs. Each module entry
// names a run of chains, and each chain a run of points: chains of 4 and 3 points start at 0 and 4
// in the shared array. Movement needs no rebuild, since the points are stored untransformed.
void Aero_Rocket::RefreshChains(const std::vector<SurfaceData*>& modules) {
    bool same = chainModules_.size() == modules.size();
    for (std::size_t i = 0; same && i < modules.size(); ++i)
        same = chainModules_[i].module == modules[i] && chainModules_[i].stamp == modules[i]->SurfacesStamp();
    if (same) return;
    chainModules_.clear();
    chains_.clear();
    chainPoints_.clear();
    for (SurfaceData* module : modules) {
        const auto firstChain = static_cast<std::uint32_t>(chains_.size());
        for (const std::shared_ptr<const Surfaces>& chain : module->surfacesFast()) {
            if (!chain || chain->points.size() < 2) continue;
            chains_.push_back({static_cast<std::uint32_t>(chainPoints_.size()),
                               static_cast<std::uint32_t>(chain->points.size()), chain->loop});
            chainPoints_.insert(chainPoints_.end(), chain->points.begin(), chain->points.end());
        }
        // A module without usable chains is recorded too; otherwise the sizes would differ at the
        // next call and force a rebuild every time.
        chainModules_.push_back({module, module->SurfacesStamp(), firstChain,
                                 static_cast<std::uint32_t>(chains_.size()) - firstChain});
    }
}

void Aero_Rocket::GetDragSurfaces(const Matrix2x2& rotation, std::vector<DragSurface>& out) {
    out.clear();
    Rocket* owner = rocket.Get();
    PartHolder* holder = owner ? owner->partHolder.Get() : nullptr;
    if (!holder) return;
    const std::vector<SurfaceData*>& modules = holder->GetModules<SurfaceData>();
    RefreshChains(modules);
    // The cached pointers may be followed here only because the refresh has just matched them
    // against the holder's current list.
    for (const ModuleChains& entry : chainModules_) {
        SurfaceData* module = entry.module;
        // Asked at every call and not cached, so switching a module's drag needs no new stamp.
        if (!module->Drag()) continue;
        const engine::Transform* t = module->transform();
        // Only one negative axis counts as mirrored; two together amount to a half turn, which
        // keeps the outline's direction.
        const engine::Vector3 scale = t->lossyScale();
        // A mirrored part's outline runs the other way round.
        const bool flip = (scale.y > 0) != (scale.x > 0);
        const engine::Matrix4x4& toScene = t->localToWorldMatrix();
        HeatModuleBase* heat = module->heatModule.Get();
        const std::shared_ptr<DragValidity> valid = heat ? heat->valid : nullptr;
        const auto place = [&](Vector2 p) {
            const engine::Vector3 scene = toScene.MultiplyPoint3x4({p.x, p.y, 0.0f});
            return Matrix2x2::Multiply(rotation, Vector2(scene.x, scene.y));
        };
        for (std::uint32_t c = entry.firstChain; c < entry.firstChain + entry.chainCount; ++c) {
            const Chain& chain = chains_[c];
            const Vector2* points = chainPoints_.data() + chain.firstPoint;
            const std::size_t n = chain.pointCount;
            Vector2 first = place(points[0]);
            Vector2 previous = first;
            // A loop of 4 points has 4 edges, the last returning to the first point; an open chain
            // of 4 has 3.
            const std::size_t pairs = chain.loop ? n : n - 1;
            for (std::size_t k = 1; k <= pairs; ++k) {
                const Vector2 next = k < n ? place(points[k]) : first;
                Vector2 a = previous;
                Vector2 b = next;
                previous = next;
                // Swapping the copies leaves the walk along the chain untouched. An edge from x 0
                // to 1, mirrored to run from 0 to -1, becomes -1 to 0 and passes the test below.
                if (flip) std::swap(a, b);
                // Outlines run clockwise: in the flow frame the edges that run left to right face the flow.
                if (b.x > a.x) out.emplace_back(heat, valid, Line2(a, b));
            }
        }
    }
}

Location Aero_Rocket::GetLocation() const {
    Rocket* owner = rocket.Get();
    WorldLocation* location = owner ? owner->location.Get() : nullptr;
    return location ? location->Value() : Location();
}

bool Aero_Rocket::PhysicsMode() const {
    Rocket* owner = rocket.Get();
    return owner && owner->physics && owner->physics->PhysicsMode();
}

float Aero_Rocket::GetMass() const {
    Rocket* owner = rocket.Get();
    return owner && owner->rb2d ? owner->rb2d->mass() : 0.0f;
}

void Aero_Rocket::ApplyForceAtPoint(Vector2 force, Vector2 point) {
    if (Rocket* owner = rocket.Get(); owner && owner->rb2d) owner->rb2d->AddForceAtPosition(force, point);
}

float Aero_Rocket::VelocityChangePerForce() const {
    return engine::Time::fixedDeltaTime() / GetMass();
}

void Aero_Rocket::AdjustDrag(float& dragFactor, Vector2& centre) {
    Rocket* owner = rocket.Get();
    engine::RigidBody* body = owner ? owner->rb2d.Get() : nullptr;
    if (!body) return;
    // The centre of pressure is drawn four fifths of the way to the centre of mass.
    const Vector2 centreOfMass = body->worldCenterOfMass();
    // A centre 10 units from the centre of mass ends up 2 away. Parachutes come after this step,
    // so their pull counts at the canopy's full distance.
    centre = centreOfMass + (centre - centreOfMass) * 0.2f;
    ApplyParachuteDrag(dragFactor, centre);
}

// Merges each parachute into the drag as a weighted mean of positions, the weights being the drag
// factors. The sum of the weights becomes the new factor.
void Aero_Rocket::ApplyParachuteDrag(float& dragFactor, Vector2& centre) {
    Rocket* owner = rocket.Get();
    PartHolder* holder = owner ? owner->partHolder.Get() : nullptr;
    engine::RigidBody* body = owner ? owner->rb2d.Get() : nullptr;
    if (!holder || !body) return;
    for (ParachuteModule* parachute : holder->GetModules<ParachuteModule>()) {
        const float target = parachute->targetState.Value();
        // The target only decides whether the parachute counts; how strongly it pulls comes from
        // its current state, through the drag curve below.
        if (target != 1.0f && target != 2.0f) continue;
        const engine::Transform* canopy =
            parachute->parachute ? parachute->parachute.Get() : parachute->transform();
        const engine::Vector3 at = canopy->position();
        const Vector2 position(at.x, at.y);
        // Velocity is taken at the canopy, so the rocket's spin adds to it. Without a world view
        // the local velocity stands in for the global one.
        const Vector2 local = body->GetPointVelocity(position);
        const Double2 global = WorldView::main ? WorldView::ToGlobalVelocity(local) : Double2(local);
        const float speedSquared = static_cast<float>(global.sqrMagnitude());
        const float f = parachute->drag.Evaluate(parachute->state.Value()) * speedSquared;
        // Must come before the factor grows, as it needs the old weight. A factor of 2 at x 0 and
        // a canopy of 6 at x 4 give x 3 and a factor of 8.
        centre = (centre * dragFactor + position * f) / (dragFactor + f);
        dragFactor += f;
    }
}

void Aero_Rocket::PhysicsUpdate() {
    Aero::PhysicsUpdate();
    SetFlameVacuum(GetLocation());
}

// Gives all flame modules one value, from 0 in air at least as dense as at height 0 to 1 in a
// vacuum. With a ground density of 0.005 and 0.001 at the rocket, it is 0.8. No planet also counts
// as a vacuum.
void Aero_Rocket::SetFlameVacuum(const Location& location) {
    Rocket* owner = rocket.Get();
    PartHolder* holder = owner ? owner->partHolder.Get() : nullptr;
    if (!holder) return;
    const Planet* planet = location.planet.Get();
    float vacuum = 1.0f;
    if (planet) {
        const double ground = planet->GetAtmosphericDensity(0.0);
        // Without air there is nothing to divide by: a vacuum.
        if (ground > 0.0)
            vacuum = std::clamp(
                static_cast<float>(1.0 - planet->GetAtmosphericDensity(location.Height()) / ground), 0.0f,
                1.0f);
    }
    for (FlameModule* flame : holder->GetModules<FlameModule>()) flame->vacuum = vacuum;
}

}  // namespace Tavo::World::Drag
