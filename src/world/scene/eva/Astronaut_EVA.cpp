/*
 * Moves an astronaut outside a vehicle one physics step at a time: AddLocalVelocity takes the
 * step's gravity, finds the ground, walks, jumps or lands the body, then lets the jet pack push
 * it. The airtime field ties this together, being 0 on the ground and growing in the air; it
 * decides between walking and flying and whether timewarp is allowed. The ragdoll flag suspends
 * steering until the body has settled. Deaths end in EvaManager::DestroyEVA, at once or after the
 * fade that Die starts.
 */
#include "src/world/scene/eva/Astronaut_EVA.h"

#include "src/app/services/GameManager.h"
#include "src/app/services/WorldTime.h"
#include "src/foundation/util/MathUtility.h"
#include "src/input/InputEndData.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/world/Arrowkeys.h"
#include "src/world/Physics.h"
#include "src/world/Rocket.h"
#include "src/world/WorldLoader.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/maps/MapAstronaut.h"
#include "src/world/maps/MapIcon.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world/scene/CrewModule.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/SelectionMenu.h"
#include "src/world/scene/eva/Astronaut_Resources.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SurfaceRock.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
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
constexpr double kResting = 1e-6;       // m/s; slower counts as standing still
constexpr double kCentreHeight = 1.1;   // m from the feet to the centre of mass, standing
constexpr double kLyingDrop = 0.6;      // m the centre of mass sinks when lying on its side
constexpr float kTurnRate = 100.0f;     // degrees per second while standing
constexpr double kJumpExtra = 0.05;     // m/s added to every jump
constexpr double kGroundPull = 0.02;    // share of gravity pressing a standing astronaut down
constexpr float kGetUpAfter = 1.0f;     // s limp at least
constexpr float kGetUpAnyway = 5.0f;    // s limp at most, when not still
constexpr float kFadeSeconds = 8.0f;    // the death fade's animation time
constexpr float kRemovedAtFade = 0.7f;  // share of the fade at which a dead astronaut goes
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

engine::Vector2 Narrow(Double2 v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}
}  // namespace

// At 50 m the clamp gives 0.5, so the result is 0.46; it stays at 0.42 below the terrain and at
// 0.50 from 100 m up.
float Astronaut_EVA::FramingY(double terrainHeight) {
    return 0.42f + 0.08f * static_cast<float>(std::clamp(terrainHeight / 100.0, 0.0, 1.0));
}

void Astronaut_EVA::OnCreate() {
    Player::OnCreate();
    // Outside, the astronaut steers itself until it dies.
    hasControl.SetValue(true);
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
    // The order must match the Thruster enum, because JetPackLevels writes levels by enum value
    // and FireThrusters reads this array with the same index.
    thrusters = {thruster_Left,     thruster_Right,     thruster_Up_Left,
                 thruster_Up_Right, thruster_Down_Left, thruster_Down_Right};
    if (rb2d) {
        // This 1.1 is the same height as kCentreHeight, which places the centre of mass above the
        // ground when standing. Changing one without the other would leave the feet floating or
        // sunk.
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

// Moves the colliders under the body to the layer that goes with the state, replacing whatever
// layer they had. Calling it again while limp restarts the one-second minimum that
// AddLocalVelocity waits for.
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

// Turns the direction from the planet centre into a body rotation. At the top of the planet the
// position angle is 90 degrees, giving 0; on the right-hand side it is 0, giving -90, so the head
// points outwards.
float Astronaut_EVA::GetTargetAngle(const Tavo::Location& location) {
    if (!location.planet) return 0.0f;
    if (!(location.Radius() < Planet::GetTimewarpRadius_AscendDescend(location))) return 0.0f;
    return static_cast<float>(location.position.AngleDegrees() - 90.0);
}

bool Astronaut_EVA::Alive() const {
    return !astronaut || astronaut->alive;
}

// The roster record is marked dead here and not just at the removal, so Alive keeps the body limp
// while the fade runs.
void Astronaut_EVA::Die(float start) {
    hasControl.SetValue(false);
    if (astronaut) astronaut->alive = false;
    SetRagdoll(true);
    if (EvaManager* manager = EvaManager::main.Get())
        if (MoveModule* fade = manager->fadeToBlack.Get()) {
            fade->animationTime = kFadeSeconds;
            fade->SetTime(start);
            fade->SetTargetTime(1.0f);
        }
    // Waits for the rest of the way to 0.7 of an 8-second fade: a start of 0 gives 5.6 s, 0.5
    // gives 1.6 s, and 0.7 or more gives 0.
    StartRoutine(DestroyAfter(std::max(0.0f, (kRemovedAtFade - start) * kFadeSeconds)));
}

engine::Routine Astronaut_EVA::DestroyAfter(float seconds) {
    co_await engine::Seconds{seconds};
    EvaManager::DestroyEVA(*this, true);
}

// --- physics object --------------------------------------------------------------------------------------

void Astronaut_EVA::OnTerrainCollision() {
    EvaManager::DestroyEVA(*this, true);
}

bool Astronaut_EVA::PhysicsMode() const {
    return rb2d && rb2d->simulated();
}

void Astronaut_EVA::SetPhysicsMode(bool physicsMode) {
    if (!rb2d) return;
    rb2d->SetSimulated(physicsMode);
    if (!physicsMode) rb2d->SetAngularVelocity(0.0f);
}

// The vector from the body's origin to its centre of mass, turned with the body: (0, 1.1) upright
// becomes (-1.1, 0) after a quarter turn anticlockwise. LocalPosition adds it and SetLocalPosition
// subtracts it, so they are inverses as long as the rotation stays the same.
engine::Vector2 Astronaut_EVA::CenterOfMassOffset() const {
    if (!rb2d) return {};
    const engine::Vector2 local = rb2d->centerOfMass();
    return rb2d->transform()->TransformVector({local.x, local.y, 0.0f}).XY();
}

engine::Vector2 Astronaut_EVA::LocalPosition() const {
    const engine::Transform* body = rb2d ? rb2d->transform() : transform();
    return body->position().XY() + CenterOfMassOffset();
}

void Astronaut_EVA::SetLocalPosition(engine::Vector2 position) {
    const engine::Vector2 origin = position - CenterOfMassOffset();
    if (rb2d) {
        rb2d->SetPosition(origin);  // moves its transform along
    } else {
        const float z = transform()->position().z;
        transform()->SetPosition({origin.x, origin.y, z});
    }
}

engine::Vector2 Astronaut_EVA::LocalVelocity() const {
    return rb2d ? rb2d->velocity() : engine::Vector2{};
}

void Astronaut_EVA::SetLocalVelocity(engine::Vector2 velocity) {
    if (rb2d) rb2d->SetVelocity(velocity);
}

// Past the limp handling, velocity is worked on as a local copy and reaches the body near the end,
// so a change made to the body before that write is overwritten. Gravity in delta is added in the
// air or on a jump but not while standing, where it would build up step after step.
void Astronaut_EVA::AddLocalVelocity(engine::Vector2 delta) {
    if (!rb2d) return;
    const float step = engine::Time::fixedDeltaTime();
    if (mapIcon) mapIcon->SetRotation(rb2d->rotation());

    if (ragdoll) {
        rb2d->SetVelocity(rb2d->velocity() + delta);
        ragdollTime += step;
        // Up again after 1 s if nearly still, or after 5 s even when sliding or spinning, but a
        // dead astronaut stays down.
        const bool rested = ragdollTime > kGetUpAfter && (CanPickItselfUp() || ragdollTime > kGetUpAnyway);
        if (!(rested && Alive())) return;
        SetRagdoll(false);
    }

    const engine::Vector2 input = arrowkeys ? arrowkeys->rawArrowkeysAxis.Value() : engine::Vector2{};
    // Read before the planet check so the remembered key stays current in open space too. A limp
    // step returns earlier, so up pressed during the fall and still held counts as a fresh press
    // on rising.
    const bool jump = TakeJump(input.y);
    const engine::Ref<Planet> planetRef = location ? location->planet.Value() : engine::Ref<Planet>();
    const Planet* planet = planetRef.Get();
    if (!planet) {
        rb2d->SetVelocity(rb2d->velocity() + delta);
        return;
    }
    const double gravity = planet->data.basics.gravity;
    const float ratio = static_cast<float>(gravity / 9.8);
    const Tavo::Location here(planetRef, WorldView::ToGlobalPosition(LocalPosition()),
                              WorldView::ToGlobalVelocity(rb2d->velocity()));
    const float targetAngle = GetTargetAngle(here);
    Double2 velocity = here.velocity;
    const Ground ground = GetGroundRadius(here, CollisionMask());

    if (input.x != 0.0f) {
        // This follows the key while the sprite follows the motion: sliding left with right held
        // gives 1 here but a body drawn looking left. EvaManager::PlantFlag goes by this field.
        facingDirection = input.x >= 0.0f ? 1 : -1;
        // The body looks the way it moves; standing exactly still it keeps looking where it did.
        const float along = Narrow(velocity.Rotate(-rb2d->rotation() * kDegToRad)).x;
        if (sprite && along != 0.0f) {
            engine::Vector3 scale = sprite->localScale();
            scale.x = std::abs(scale.x) * (along > 0.0f ? 1.0f : -1.0f);
            sprite->SetLocalScale(scale);
        }
    }

    bool jumped = false;
    if (airtime == 0.0f) {
        // In the ground's frame x runs along the surface, and it moves towards the target by at
        // most accel * step. An acceleration of 5 m/s² and a 0.02 s step allow 0.1 m/s, so losing
        // 2 m/s after the key is released takes 20 steps.
        const Double2 u = velocity.Rotate(-ground.angle);
        const double target = input.x * maxSpeed.Evaluate(ratio);
        const double accel =
            (std::abs(u.x) > std::abs(target) ? stopAcceleration : runAcceleration).Evaluate(ratio);
        const double change = std::clamp(target - u.x, -accel * step, accel * step);
        velocity += Double2::CosSin(ground.angle) * change;

        // Stand up straight, turning about the centre of mass.
        const engine::Vector2 centre = LocalPosition();
        const float rotation = rb2d->rotation();
        const float off = static_cast<float>(MathUtility::NormalizeAngle180(targetAngle - rotation));
        // At a 0.02 s step this turns at most 2 degrees, so a body 90 degrees off needs 45 steps,
        // or 0.9 s, to stand.
        rb2d->SetRotation(rotation + std::clamp(off, -kTurnRate * step, kTurnRate * step));
        rb2d->SetAngularVelocity(0.0f);
        SetLocalPosition(centre);

        // A jump needs a fresh press and a body not already leaving the ground at 0.1 m/s or more.
        if (u.y < 0.1 && jump) {
            const engine::Vector2 up = arrowkeys ? arrowkeys->verticalAxis.Value() : engine::Vector2{};
            velocity += Double2(up) * (jumpVelocity.Evaluate(ratio) + kJumpExtra);
            jumped = true;
        }
    }

    Double2 position = WorldView::ToGlobalPosition(LocalPosition());
    const Double2 outward = position.normalized();
    // Lowers the centre slightly before the ground test, by about 4 mm at 9.8 m/s² and a 0.02 s
    // step (0.02 * 9.8 * 0.02), so a body resting at standing height still counts as touching.
    position = outward * (position.magnitude() - step * gravity * kGroundPull);

    // Lying on its side the centre of mass is lower.
    const double lean = std::sin(static_cast<double>((rb2d->rotation() - targetAngle) * kDegToRad));
    const double standHeight =
        ground.radius + kCentreHeight - (lean >= 0.0 ? kLyingDrop * std::min(lean, 1.0) : 0.0);

    if (standHeight >= position.magnitude()) {
        airtime = 0.0f;
        // A jump skips the snap and the landing check, since the slide case would zero the upward
        // speed and cancel it. airtime starts counting in a later step, once the centre is above
        // standing height.
        if (jumped) {
            velocity += Double2(delta);
        } else {
            // This branch runs on standing steps as well as at touchdown, so LandingOutcome judges
            // walking speed too: a walk above 3.5 m/s would knock the astronaut over.
            position = outward * standHeight;
            Double2 u = velocity.Rotate(-ground.angle);
            switch (LandingOutcome(Narrow(velocity), Narrow(u), CheatsMenu::Current().unbreakableParts)) {
                case Landing::Die:
                    Die(0.0f);
                    break;
                case Landing::Ragdoll:
                    SetRagdoll(true);
                    break;
                case Landing::Slide:
                    u.y = 0.0;
                    velocity = u.Rotate(ground.angle);
                    break;
            }
        }
    } else {
        airtime += step;
        velocity += Double2(delta);
    }

    SetLocalPosition(WorldView::ToLocalPosition(position));
    rb2d->SetVelocity(WorldView::ToLocalVelocity(velocity));

    // The jet pack comes after the write, so its forces act on top of the new velocity. It is also
    // called when the step ends standing or limp, because the zero levels it then gets shut the
    // nozzles.
    JetPackInput jetPack;
    jetPack.axis = input;
    jetPack.hasFuel = resources && resources->fuelPercent.Value() > 0.0;
    jetPack.belowAscendRadius = position.magnitude() < planet->TimewarpRadius_Ascend();
    jetPack.gravity = static_cast<float>(gravity);
    jetPack.angleError = static_cast<float>(MathUtility::NormalizeAngle180(targetAngle - rb2d->rotation()));
    jetPack.angularVelocity = rb2d->angularVelocity();
    const float force = FireThrusters(ThrusterLevelsFor(jetPack, CheatsMenu::Current().infiniteFuel));
    // On an unscaled body a nozzle at level 1 gives a force of 0.2 and burns 0.2 / 200 = 0.001 of
    // the tank per second, so a full tank feeds it for 1000 s.
    if (force > 0.0f && resources)
        resources->ConsumeFuel(static_cast<double>(force * step * kFuelPerForceSecond));
}

// Zero levels are passed on too, so that an unused nozzle closes. Forces act at the nozzle's place
// and can therefore turn the body as well as move it. The result sums the sizes of the forces, not
// their net effect: opposed nozzles both cost fuel.
float Astronaut_EVA::FireThrusters(const ThrusterLevels& levels) {
    float total = 0.0f;
    for (int i = 0; i < ThrusterCount; ++i) {
        MoveModule* thruster = thrusters[static_cast<std::size_t>(i)].Get();
        if (!thruster) continue;
        const float level = levels[static_cast<std::size_t>(i)];
        thruster->SetTargetTime(level);
        if (!(level > 0.0f) || !rb2d) continue;
        // A thruster pushes along its local -x, at its place on the body.
        const engine::Transform* place = thruster->transform();
        const engine::Vector2 push =
            place->TransformVector({-1.0f, 0.0f, 0.0f}).XY() * (level * kThrusterForce);
        rb2d->AddForceAtPosition(push, place->position().XY());
        total += push.Magnitude();
    }
    return total;
}

// Tries the rockets in list order, then surface rocks, and returns whether the tap was used. The
// first rocket whose clicked part holds a crew module wins; a hit on a part without one does not
// end the search.
bool Astronaut_EVA::OnInputEnd_AsPlayer(const InputEndData& touch) {
    if (!hasControl.Value() || !touch.IsLeftClick()) return false;
    const engine::Vector2 point = touch.position.World(transform()->position().z);
    const PlayerController* controller = PlayerController::main.Get();
    const float reach = controller ? controller->cameraDistance.Value() * 0.03f : 0.0f;
    if (const GameManager* manager = GameManager::main.Get())
        for (const engine::Ref<Rocket>& entry : manager->rockets) {
            Rocket* rocket = entry.Get();
            if (!rocket || !rocket->partHolder) continue;
            const WorldLoader* loader = rocket->physics ? rocket->physics->loader.Get() : nullptr;
            if (loader && !loader->Loaded()) continue;
            const std::optional<PartPolygonHit> hit =
                PartGridUtility::GetClickedPart(rocket->partHolder->parts, point, reach);
            if (!hit || !hit->part) continue;
            const std::vector<CrewModule*>& crew = hit->part->GetModules<CrewModule>();
            if (!crew.empty()) {
                crew.front()->OpenPartMenu(true);
                return true;
            }
        }
    SurfaceRock* rocks = SurfaceRock::main.Get();
    return rocks && rocks->TrySelect(point);
}

bool Astronaut_EVA::CanPickItselfUp() const {
    if (!rb2d) return false;
    return std::abs(rb2d->angularVelocity()) < 3.0f && rb2d->velocity().Magnitude() < 0.2f;
}

float Astronaut_EVA::MaxThrusterLevel() const {
    float level = 0.0f;
    // Reads the levels asked for, not how far the animation has come. The clamp matters because
    // lift near a planet can ask for more than 1.
    for (const engine::Ref<MoveModule>& thruster : thrusters)
        if (const MoveModule* t = thruster.Get()) level = std::max(level, t->targetTime.Value());
    return std::clamp(level, 0.0f, 1.0f);
}

// A speed up to 3.5 m/s slides whatever its direction. Falling straight down at 10 m/s gives
// Ragdoll and at 16 m/s gives Die, or Ragdoll again when parts are unbreakable.
Astronaut_EVA::Landing Astronaut_EVA::LandingOutcome(engine::Vector2 velocity, engine::Vector2 groundVelocity,
                                                     bool unbreakable) {
    if (!(velocity.Magnitude() > 3.5f)) return Landing::Slide;
    const bool violent = groundVelocity.x > 30.0f || groundVelocity.y < -15.0f;
    return violent && !unbreakable ? Landing::Die : Landing::Ragdoll;
}

// Up at 0.7, 0.7, 0.2, 0.7 over four steps gives true, false, false, true. A second call within
// one step would lose the press, as jumpHeld is already set.
bool Astronaut_EVA::TakeJump(float upInput) {
    const bool held = upInput > 0.5f;
    const bool jump = held && !jumpHeld;
    jumpHeld = held;
    return jump;
}

// Key thrust and attitude hold add up per nozzle, so levels can pass 1. A key fires the nozzle
// named for the opposite side: left fires Right, up fires the two Down ones.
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
        // Gravity 2 gives a boost of 1.5, gravity 4 gives 2, and 6 or more gives 3; the two
        // formulas meet at gravity 3. With the key's own 1 that makes up to 4 before attitude
        // hold.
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
    // The wanted spin is 10 times the root of the angle error. An error of 25 degrees without spin
    // wants 50 degrees per second, so b is -0.5, capped to 0.3 on Up_Left and Down_Right; once the
    // spin reaches 50, b is 0 and both rest. With no error left, this simply damps the spin.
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
    // These cases shut the whole pack, attitude hold included. Standing falls under the delay
    // test, since airtime is then 0.
    if (ragdoll || airtime <= kJetPackDelay || !(input.hasFuel || infiniteFuel)) return {};
    return JetPackLevels(input);
}

// Distance to the centre of mass less a 0.5 m grab radius, so a tap close to it gives a negative
// value. Infinity keeps a disabled astronaut from being the nearest choice.
float Astronaut_EVA::TryWorldSelect(engine::Vector2 touchPosition) const {
    if (!rb2d || !rb2d->isActiveAndEnabled()) return std::numeric_limits<float>::infinity();
    return (rb2d->worldCenterOfMass() - touchPosition).Magnitude() - 0.5f;
}

// Inside the ascend/descend radius warp is refused while airborne or moving and allowed when
// standing still; outside it neither matters. The messages need a WorldTime, but the refusal holds
// without one.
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

// Starts from the terrain and lets a collider replace it when higher, so one buried in the terrain
// changes nothing. Without a planet both fields stay 0, and at the exact centre the terrain answer
// stands because there is no up direction to cast along.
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
    // The ray starts 10 m above the position, so a hit at 8 m lies 2 m above it and one at 11.1 m
    // lies 1.1 m below, where a standing body has its feet.
    const double hitRadius = distance - (hit->distance - kAbove);
    if (hitRadius > ground.radius) {
        ground.radius = hitRadius;
        // A quarter turn back from the normal points along the surface: a normal straight up is 90
        // degrees and gives 0.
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
