/*
 * Creates astronauts and planted flags from templates, takes them out of the world again, and
 * writes those present into a save. Astronauts enter and leave the eva list themselves as they are
 * enabled and disabled, so spawning and destroying here do not touch it. The manager also watches
 * the player controller and clears the death fade once a new player has taken over. Other code
 * reaches it through main, set in OnCreate and released in OnDestroy.
 */
#include "src/world/scene/eva/EvaManager.h"

#include "src/career/AstronautManager.h"
#include "src/app/services/LocationData.h"
#include "src/stats/StatsRecorder.h"
#include "src/app/services/WorldTime.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/Location.h"
#include "src/world/Physics.h"
#include "src/world/WorldLocation.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/Astronaut_Resources.h"
#include "src/world/scene/eva/PlantedFlag.h"
#include "src/world_base/Planet.h"

#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>

namespace Tavo::World {

namespace {

// Out of the world now, gone at the frame end: the lists drop it at once, and no caller still walking them
// meets it again.
void TakeOut(engine::Component& object) {
    engine::SceneObject* root = object.sceneObject();
    // A second removal in the same frame, such as overheating and a terrain hit together, stops
    // here.
    if (root->IsDestroying()) return;
    root->SetActive(false);
    engine::Destroy(root);
}

// Dereferences the roster record without a check, so a caller must make sure there is one, as
// AddToSave does. A component the astronaut lacks leaves its fields at their defaults.
Astronauts::EVA SaveOf(const Astronaut_EVA& astronaut) {
    Astronauts::EVA walk;
    walk.astronautName = astronaut.astronaut->astronautName;
    if (const WorldLocation* location = astronaut.location.Get())
        walk.location = LocationData::Of(location->Value());
    if (const engine::RigidBody* body = astronaut.rb2d.Get()) {
        walk.rotation = body->rotation();
        walk.angularVelocity = body->angularVelocity();
    }
    if (const Astronaut_Resources* resources = astronaut.resources.Get()) {
        walk.fuelPercent = resources->fuelPercent.Value();
        walk.temperature = resources->Temperature();
    }
    walk.ragdoll = astronaut.ragdoll;
    if (const StatsRecorder* stats = astronaut.stats.Get()) walk.branch = stats->branch;
    return walk;
}

}  // namespace

void EvaManager::OnCreate() {
    main = this;
}

void EvaManager::OnStart() {
    // Remembers the controller subscribed to, so OnDestroy unsubscribes from that same one even if
    // PlayerController::main has changed since.
    watchedController_ = PlayerController::main;
    if (PlayerController* controller = watchedController_.Get())
        controller->player.OnChange() += engine::Handler<>::Bind(this, &EvaManager::ClearFadeForNewPlayer);
}

bool EvaManager::HasLiveWalker(std::string_view name) const {
    return std::ranges::any_of(eva, [name](const engine::Ref<Astronaut_EVA>& walker) {
        return walker && walker->astronaut && walker->astronaut->astronautName == name;
    });
}

void EvaManager::AddToSave(Astronauts& save) const {
    // A walker whose roster entry died (or that has none) is not saved: it would come back to life.
    for (const engine::Ref<Astronaut_EVA>& walker : eva)
        if (walker && walker->astronaut && walker->astronaut->alive) save.eva.push_back(SaveOf(*walker));
    for (const engine::Ref<PlantedFlag>& flag : flags)
        if (flag && flag->location)
            save.flags.push_back({LocationData::Of(flag->location->Value()), flag->direction});
}

void EvaManager::ClearFadeForNewPlayer() {
    MoveModule* fade = fadeToBlack.Get();
    const PlayerController* controller = watchedController_.Get();
    // A change to no player leaves the fade as it is, so the screen does not clear before somebody
    // can be shown.
    if (!fade || !controller || !controller->player.Value()) return;
    fade->SetTime(0.0f);
    fade->SetTargetTime(0.0f);
}

void EvaManager::OnDestroy() {
    if (PlayerController* controller = watchedController_.Get())
        controller->player.OnChange() -= engine::Handler<>::Bind(this, &EvaManager::ClearFadeForNewPlayer);
    // Released only while it still points here, so another manager that has taken over main is
    // left alone.
    if (main.Get() == this) main = nullptr;
}

// Clones the template, then restores the state: location, rotation and spin, limpness, fuel and
// temperature. The result is null without a template, so callers must check it. SetRagdoll is
// called for false too, which puts the colliders on the standing layer.
Astronaut_EVA* EvaManager::SpawnEVA(const std::string& astronautName, const Location& location,
                                    float rotation, float angularVelocity, bool ragdoll, double fuelPercent,
                                    float temperature) {
    const Astronaut_EVA* original = astronautTemplate.Get();
    if (!original) {
        engine::Log::Warning("EvaManager::SpawnEVA: no astronaut template");
        return nullptr;
    }
    Astronaut_EVA* astronaut = engine::CloneObject(*original);
    const AstronautManager* roster = AstronautManager::main.Get();
    // A name the roster does not know leaves the record null: Alive then says yes, but AddToSave
    // skips the astronaut.
    astronaut->astronaut = roster ? roster->GetAstronautByName(astronautName) : nullptr;
    astronaut->physics = astronaut->sceneObject()->GetComponentInChildren<Physics>(true);
    if (Physics* physics = astronaut->physics.Get()) physics->SetLocationAndState(location, false);
    if (engine::RigidBody* body = astronaut->rb2d.Get()) {
        body->SetRotation(rotation);
        body->SetAngularVelocity(angularVelocity);
    }
    astronaut->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, rotation));
    astronaut->SetRagdoll(ragdoll);
    if (Astronaut_Resources* resources = astronaut->resources.Get()) {
        resources->fuelPercent.SetValue(fuelPercent);
        resources->SetTemperature(temperature);
    }
    return astronaut;
}

// With kill set, the record is looked up by name, so the entry the roster holds now is the one
// marked dead. Without it the astronaut leaves the world and its roster entry is untouched.
void EvaManager::DestroyEVA(Astronaut_EVA& astronaut, bool kill) {
    if (kill && astronaut.astronaut)
        if (const AstronautManager* roster = AstronautManager::main.Get())
            if (const auto entry = roster->GetAstronautByName(astronaut.astronaut->astronautName))
                entry->alive = false;
    TakeOut(astronaut);
}

Astronaut_EVA* EvaManager::PlayerAstronaut() {
    const PlayerController* controller = PlayerController::main.Get();
    return controller ? dynamic_cast<Astronaut_EVA*>(controller->player.Value().Get()) : nullptr;
}

// Checks in order for a position around a planet, a spot within reach and no other flag close by.
// Failing the last two tells the player why, while the first is silent.
void EvaManager::PlantFlag() {
    Astronaut_EVA* astronaut = PlayerAstronaut();
    if (!astronaut || !astronaut->location) return;
    const Location here = astronaut->location->Value();
    const Planet* planet = here.planet.Get();
    const double distance = here.position.magnitude();
    if (!planet || !(distance > 0)) return;

    const int facing = astronaut->facingDirection;
    const float behind = static_cast<float>(facing) * -kFlagBehind;
    // Arc length over radius gives radians: an offset of 1 m at 100,000 m from the centre turns
    // the angle by 0.00001. The sign of facing picks the side.
    const double angle = here.position.AngleRadians() + behind / distance;
    const double now = WorldTime::Now();
    Location spot(now, here.planet, Double2::CosSin(angle, planet->Radius()), Double2::zero());
    const Astronaut_EVA::Ground ground = Astronaut_EVA::GetGroundRadius(spot, astronaut->CollisionMask());
    // Replaces the provisional position at the planet's base radius with the ground found there,
    // so the flag stands on the terrain or on a collider above it.
    spot.position = Double2::CosSin(angle, ground.radius);

    MsgLogger& logger = MsgDrawer::MainOrNone();
    auto& texts = TranslationState::current();
    if ((here.position - spot.position).magnitude() > kPlantReach) {
        logger.Log(texts.Cannot_Plant_Flag_Here().ToText());
        return;
    }
    // Spacing is measured from the astronaut, not from the spot. Flags on other planets are left
    // out because positions count from each planet's own centre and would not compare.
    const bool crowded = std::ranges::any_of(flags, [&](const engine::Ref<PlantedFlag>& flag) {
        const WorldLocation* at = flag ? flag->location.Get() : nullptr;
        return at && at->planet.Value().Get() == planet &&
               (at->position.Value() - here.position).magnitude() < kFlagSpacing;
    });
    if (crowded) {
        logger.Log(texts.Cannot_Plant_Flag_Near_Another_Flag().ToText());
        return;
    }
    if (PlantedFlag* flag = SpawnFlag(spot, facing)) flag->ShowPlantAnimation();
    if (StatsRecorder* stats = astronaut->stats.Get()) stats->OnPlantFlag(spot.position.AngleDegrees());
}

PlantedFlag* EvaManager::SpawnFlag(const Location& location, int direction) {
    const PlantedFlag* original = flagTemplate.Get();
    if (!original) {
        engine::Log::Warning("EvaManager::SpawnFlag: no flag template");
        return nullptr;
    }
    PlantedFlag* flag = engine::CloneObject(*original);
    if (WorldLocation* at = flag->location.Get()) at->SetValue(location);
    flag->direction = direction;
    return flag;
}

void EvaManager::DestroyFlag(PlantedFlag& flag) {
    TakeOut(flag);
}

}  // namespace Tavo::World
