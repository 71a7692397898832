#pragma once
#include "src/parts/geometry/ImpactTolerance.h"
#include "src/world/Rocket.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace engine {
class Collider;
}

namespace Tavo {

class Part;
namespace World::Drag {
class HeatModuleBase;
}

// Base of the part modules that give a part physics colliders in flight. It judges the hits those colliders
// take (a hard one destroys the part, one on the ground also counts as a crash) and lets other engines'
// exhaust triggers heat the part.
class ColliderModule : public engine::Behaviour, public engine::PhysicsCallbacks, public Rocket::I_Rocket {
public:
    ImpactTolerance impactTolerance = ImpactTolerance::Medium;
    // This part's own flame trigger: it never heats the part.
    engine::Ref<engine::Collider> ownEngineNozzle;
    // Looked up at start ("Celestial Body", "Flame Trigger"); -1 matches no object before that.
    int terrainLayer = -1;
    int flameLayer = -1;
    engine::Ref<World::Drag::HeatModuleBase> heatModule;  // nearest on this object or above, at start
    engine::Ref<Rocket> rocket;

    // m/s.
    float GetImpactSpeedLimit() const;
    // The part on this object or the nearest above it; throws std::runtime_error when there is none.
    Part& GetPart() const;
    // How hard one contact point hits: a head-on hit counts in full, a sliding one by a third.
    static float GetContactImpact(engine::Vector2 normal, engine::Vector2 relativeVelocity);

    void SetRocket(Rocket* owner) override { rocket = owner; }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerStay(engine::Collider& other) override;

protected:
    void OnStart() override;
};

}  // namespace Tavo
