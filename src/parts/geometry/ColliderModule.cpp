/*
 * Decides what physical contact does to a part. A collision is reduced to its hardest contact,
 * compared with the part's tolerance, and then either excused or turned into the part's
 * destruction with a reason. Staying inside a flame trigger instead passes the part's heat module
 * to the rocket's heat manager. Both paths depend on the layer numbers looked up at start, and
 * heating also on the heat module found then.
 */
#include "src/parts/geometry/ColliderModule.h"

#include "src/stats/StatsRecorder.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/parts/Part.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/ui/util/ComponentUtils.h"
#include "src/world/aero/Aero_Rocket.h"
#include "src/world/aero/HeatManager.h"
#include "src/world/aero/HeatModuleBase.h"
#include "src/world/scene/CheatsMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <stdexcept>

namespace Tavo {

namespace {

// The mass ratio above which a part shrugs off a hit by another part.
constexpr float kHeavierPartRatio = 5.0f;

// Whether the engine or booster that owns a flame trigger (the nearest one above it) has its exhaust
// heating switched on; a trigger without one counts as switched off.
bool ExhaustHeatOn(const engine::Collider& trigger) {
    // Starts at the trigger's own object and climbs; the first engine or booster met decides, even
    // if another further up is switched on.
    for (const engine::Transform* t = trigger.transform(); t; t = t->parent()) {
        if (const auto* engine = t->sceneObject()->GetComponent<EngineModule>())
            return engine->heatOn.Value();
        if (const auto* booster = t->sceneObject()->GetComponent<BoosterModule>())
            return booster->heatOn.Value();
    }
    return false;
}

}  // namespace

float ColliderModule::GetImpactSpeedLimit() const {
    switch (impactTolerance) {
        case ImpactTolerance::Low:
            return 2.5f;
        case ImpactTolerance::Medium:
            return 5.5f;
        case ImpactTolerance::High:
            return 12.5f;
        case ImpactTolerance::Wheel:
            return 50.5f;
    }
    assert(false && "ColliderModule::GetImpactSpeedLimit: tolerance outside the enumeration");
    return 0.0f;
}

Part& ColliderModule::GetPart() const {
    if (Part* part = ComponentUtils::GetComponentInParents<Part>(transform())) return *part;
    throw std::runtime_error("Could not find part in parent tree");
}

// Expects a normal of length one. At 6 m/s, a head-on hit gives (6 + 3) / 1.5 = 6 and a pure slide
// (0 + 3) / 1.5 = 2. A part of medium tolerance, with its limit of 5.5, therefore breaks in the
// first case and survives the second.
float ColliderModule::GetContactImpact(engine::Vector2 normal, engine::Vector2 relativeVelocity) {
    return (engine::Vector2::Dot(normal, relativeVelocity) + relativeVelocity.Magnitude() * 0.5f) / 1.5f;
}

void ColliderModule::OnStart() {
    terrainLayer = engine::Layers::Number("Celestial Body");
    flameLayer = engine::Layers::Number("Flame Trigger");
    // Kept because the trigger callback repeats for as long as the overlap lasts, which would
    // otherwise mean climbing the parents each time.
    heatModule = ComponentUtils::GetComponentInParents<World::Drag::HeatModuleBase>(transform());
}

void ColliderModule::OnCollisionEnter(const engine::Collision& collision) {
    if (World::CheatsMenu::Current().unbreakableParts) return;
    // Lower than any limit, so a collision reported without contact points destroys nothing.
    float impact = -std::numeric_limits<float>::infinity();
    for (const engine::ContactPoint& contact : collision.contacts)
        impact = std::max(impact, GetContactImpact(contact.normal, collision.relativeVelocity));
    if (impact < GetImpactSpeedLimit()) return;

    Part& part = GetPart();
    const engine::Collider* other = collision.otherCollider;
    if (const auto* otherModule = other->sceneObject()->GetComponent<ColliderModule>()) {
        // Immunity is an end time on the scene clock and covers only hits against other colliders
        // of this kind; hitting the ground during it still counts.
        if (rocket && rocket->collisionImmunity > engine::Time::timeSinceSceneLoad()) return;
        // Only a part more than five times as heavy is spared: 6 t against 1 t survives, exactly 5
        // t against 1 t does not.
        if (part.mass.Value() > kHeavierPartRatio * otherModule->GetPart().mass.Value()) return;
    }
    DestructionReason reason = DestructionReason::RocketCollision;
    if (other->sceneObject()->layer() == terrainLayer) {
        // Records the full relative speed, not the impact value weighted by angle that was tested
        // above.
        if (rocket && rocket->stats) rocket->stats->OnCrash(collision.relativeVelocity.Magnitude());
        reason = DestructionReason::TerrainCollision;
    }
    part.DestroyPart(static_cast<bool>(rocket), true, reason);
}

void ColliderModule::OnTriggerStay(engine::Collider& other) {
    if (other.sceneObject()->layer() != flameLayer || &other == ownEngineNozzle.Get()) return;
    // A switched-off exhaust is harmless only where cheats are allowed; elsewhere the switch is
    // ignored and the flame still heats.
    if (!ExhaustHeatOn(other) && WorldBaseManager::CheatsAllowed()) return;
    // Heating needs the whole chain of rocket, aero and heat module; a part lacking one of them is
    // simply not heated.
    if (!rocket || !rocket->aero || !heatModule) return;
    if (World::Drag::HeatManager* heating = rocket->aero->heatManager.Get()) heating->HeatPart(*heatModule);
}

}  // namespace Tavo
