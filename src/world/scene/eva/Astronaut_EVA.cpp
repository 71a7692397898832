#include "src/world/scene/eva/Astronaut_EVA.h"

#include "src/app/services/WorldTime.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/maps/MapAstronaut.h"
#include "src/world/scene/SelectionMenu.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world_base/Planet.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace Tavo::World {

namespace {
constexpr double kResting = 1e-6;  // m/s; slower counts as standing still
}

float Astronaut_EVA::FramingY(double terrainHeight) {
    return 0.42f + 0.08f * static_cast<float>(std::clamp(terrainHeight / 100.0, 0.0, 1.0));
}

void Astronaut_EVA::OnCreate() {
    Player::OnCreate();
    WorldView::SetFramingRule(typeid(Astronaut_EVA), [](const Player& player) {
        const auto& eva = static_cast<const Astronaut_EVA&>(player);
        return eva.location ? FramingY(eva.location->Value().TerrainHeight()) : FramingY(0.0);
    });
    SelectionMenu::SetEndMissionRule(typeid(MapAstronaut), [](const SelectableObject& object) {
        const Astronaut_EVA* eva = static_cast<const MapAstronaut&>(object).astronaut.Get();
        return eva && MapAstronaut::CanRecover(*eva);
    });
}

void Astronaut_EVA::OnStart() {
    thrusters = {thruster_Left,     thruster_Right,     thruster_Up_Left,
                 thruster_Up_Right, thruster_Down_Left, thruster_Down_Right};
    if (rb2d) {
        rb2d->SetCenterOfMass({0.0f, 1.1f});
        rb2d->SetMass(0.2f);
    }
}

void Astronaut_EVA::OnEnable() {
    if (EvaManager* manager = EvaManager::main.Get()) manager->eva.emplace_back(this);
}

void Astronaut_EVA::OnDisable() {
    if (EvaManager* manager = EvaManager::main.Get())
        std::erase_if(manager->eva, [this](const engine::Ref<Astronaut_EVA>& e) { return e.Get() == this; });
}

void Astronaut_EVA::SetRagdoll(bool on) {
    ragdoll = on;
    if (rb2d) {
        const int layer = engine::Layers::Number(on ? "Non Colliding Parts" : "Astronaut");
        for (engine::Collider* collider :
             rb2d->sceneObject()->GetComponentsInChildren<engine::Collider>(true))
            collider->sceneObject()->SetLayer(layer);
    }
    ragdollTime = 0.0f;
}

bool Astronaut_EVA::CanPickItselfUp() const {
    if (!rb2d) return false;
    return std::abs(rb2d->angularVelocity()) < 3.0f && rb2d->velocity().Magnitude() < 0.2f;
}

float Astronaut_EVA::MaxThrusterLevel() const {
    float level = 0.0f;
    for (const engine::Ref<MoveModule>& thruster : thrusters)
        if (const MoveModule* t = thruster.Get()) level = std::max(level, t->targetTime.Value());
    return std::clamp(level, 0.0f, 1.0f);
}

Astronaut_EVA::Landing Astronaut_EVA::LandingOutcome(engine::Vector2 velocity, engine::Vector2 groundVelocity,
                                                     bool unbreakable) {
    if (!(velocity.Magnitude() > 3.5f)) return Landing::Slide;
    const bool violent = groundVelocity.x > 30.0f || groundVelocity.y < -15.0f;
    return violent && !unbreakable ? Landing::Die : Landing::Ragdoll;
}

bool Astronaut_EVA::TakeJump(float upInput) {
    const bool held = upInput > 0.5f;
    const bool jump = held && !jumpHeld;
    jumpHeld = held;
    return jump;
}

Astronaut_EVA::ThrusterLevels Astronaut_EVA::JetPackLevels(const JetPackInput& in) {
    ThrusterLevels level{};
    const float f = in.hasFuel ? 1.0f : 0.0f;
    if (in.axis.x < -0.1f) level[Right] += f;
    if (in.axis.x > 0.1f) level[Left] += f;
    if (in.axis.y < -0.1f) {
        level[Up_Left] += f;
        level[Up_Right] += f;
    }
    if (in.axis.y > 0.1f) {
        level[Down_Left] += f;
        level[Down_Right] += f;
        if (in.belowAscendRadius) {
            // Extra lift near a planet, growing with its pull up to a point.
            const float boost = f * (in.gravity < 3.0f ? 1.5f : std::min(in.gravity, 6.0f) * 0.5f);
            level[Down_Left] += boost;
            level[Down_Right] += boost;
        }
    }
    // Attitude hold: steer the spin towards a rate that shrinks as the angle closes.
    const float d = in.angleError;
    const float sign = d > 0 ? 1.0f : (d < 0 ? -1.0f : 0.0f);
    const float b = (in.angularVelocity - sign * std::sqrt(std::abs(d)) * 10.0f) * 0.01f;
    const float first = b < -0.3f ? 0.3f : (b < 0 ? -b : 0.0f);
    const float second = b > 0.3f ? 0.3f : (b > 0 ? b : 0.0f);
    level[Up_Left] += first;
    level[Down_Right] += first;
    level[Down_Left] += second;
    level[Up_Right] += second;
    return level;
}

Astronaut_EVA::ThrusterLevels Astronaut_EVA::ThrusterLevelsFor(const JetPackInput& input,
                                                               bool infiniteFuel) const {
    if (ragdoll || airtime <= kJetPackDelay || !(input.hasFuel || infiniteFuel)) return {};
    return JetPackLevels(input);
}

float Astronaut_EVA::TryWorldSelect(engine::Vector2 touchPosition) const {
    if (!rb2d || !rb2d->isActiveAndEnabled()) return std::numeric_limits<float>::infinity();
    return (rb2d->worldCenterOfMass() - touchPosition).Magnitude() - 0.5f;
}

bool Astronaut_EVA::CanTimewarp(MsgLogger& logger, bool mentionPhysicsSpeed) const {
    if (!location) return true;
    const Tavo::Location here = location->Value();
    const Planet* planet = here.planet.Get();
    if (!planet) return true;
    const double radius = Planet::GetTimewarpRadius_AscendDescend(here);
    if (!(radius > here.Radius())) return true;
    const WorldTime* time = WorldTime::main.Get();
    if (airtime > 0) {
        if (time)
            time->ShowCannotTimewarpBelowHeightMsg(radius - planet->Radius(), logger, mentionPhysicsSpeed);
        return false;
    }
    const double speed = rb2d ? static_cast<double>(rb2d->velocity().Magnitude()) : here.velocity.magnitude();
    if (speed > kResting) {
        if (time)
            time->ShowCannotTimewarpMsg(TranslationState::current().Cannot_Timewarp_While_Moving_On_Surface(),
                                        logger);
        return false;
    }
    return true;
}

Astronaut_EVA::Ground Astronaut_EVA::GetGroundRadius(const Tavo::Location& location,
                                                     engine::LayerMask collisions) {
    const Planet* planet = location.planet.Get();
    const Double2 position = location.position;
    Ground ground;
    if (!planet) return ground;
    ground.radius = planet->Radius() + planet->GetTerrainHeightAtAngle(position.AngleRadians());
    const Double2 along = planet->GetTerrainNormal(position);
    ground.angle = std::atan2(along.y, along.x);

    // Colliders count as ground too: a ray from 10 m above down over 20 m finds anything standing on
    // the terrain.
    constexpr double kAbove = 10.0;
    constexpr float kLength = 20.0f;
    const double distance = position.magnitude();
    if (distance <= 0) return ground;
    const Double2 up = position / distance;
    const engine::Vector2 origin = WorldView::ToLocalPosition(position + up * kAbove);
    const engine::Vector2 down(static_cast<float>(-up.x), static_cast<float>(-up.y));
    const std::optional<engine::RayCastHit> hit = engine::Physics::RayCast(origin, down, kLength, collisions);
    if (!hit) return ground;
    const double hitRadius = distance - (hit->distance - kAbove);
    if (hitRadius > ground.radius) {
        ground.radius = hitRadius;
        ground.angle = std::atan2(hit->normal.y, hit->normal.x) - std::numbers::pi / 2;
    }
    return ground;
}

engine::LayerMask Astronaut_EVA::CollisionMask() const {
    engine::LayerMask mask;
    for (const std::string& name : collisions)
        mask = mask | engine::LayerMask::Of(engine::Layers::Number(name));
    return mask;
}

}  // namespace Tavo::World
