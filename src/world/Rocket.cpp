/*
 * Runs a rocket as one rigid body carrying many parts. Values such as control, throttle and turn
 * axes are kept in observables whose change handlers, bound in OnCreate, pass them on to the
 * modules in the part holder. SetParts swaps the part list, sends the new modules the current
 * state and rebuilds the resource groups, pipe flows and flow sources that depend on the layout.
 * The physics step then works on that result, while Physics moves the rocket through the position
 * and velocity methods at the end, which speak of the centre of mass and not of the transform's
 * origin.
 */
#include "src/world/Rocket.h"

#include "src/app/services/GameManager.h"
#include "src/stats/StatsRecorder.h"
#include "src/app/services/WorldTime.h"
#include "src/foundation/logging/MsgLogger.h"
#include "src/input/InputEndData.h"
#include "src/parts/CannotClickModule.h"
#include "src/parts/Mass_Calculator.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/geometry/TransformUtility.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/parts/modules/ControlModule.h"
#include "src/parts/modules/DockingPortModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/parts/modules/FlowModule.h"
#include "src/parts/modules/FuelPipeModule.h"
#include "src/parts/modules/RcsModule.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/parts/modules/TorqueModule.h"
#include "src/parts/rendering/BurnMarkManager.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/Arrowkeys.h"
#include "src/world/Physics.h"
#include "src/world/RocketManager.h"
#include "src/world/RocketResources.h"
#include "src/world/Throttle.h"
#include "src/world/UsePartSharedData.h"
#include "src/world/WorldLocation.h"
#include "src/world/aero/Aero_Rocket.h"
#include "src/world/aero/HeatManager.h"
#include "src/world/maps/MapIcon.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/staging/Staging.h"
#include "src/world/staging/StagingDrawer.h"
#include "src/world_base/Planet.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <span>

namespace Tavo {

namespace {

constexpr float kRadToDeg = 57.29578f;
// Above this mass (tonnes) torque loses strength, so big rockets turn slower.
constexpr float kTorqueMassThreshold = 200.0f;
// Below 1, so damping takes nine tenths of the spin that a full correction would remove in a step.
constexpr float kStabilizeFactor = 0.9f;
constexpr float kSizeRadiusCacheTime = 1.0f;  // s
constexpr float kSizeRadiusMargin = 3.0f;     // m
constexpr float kResting = 0.1f;              // m/s on the ground

// Degrees anticlockwise from the x axis, in the range -180 to 180: (0, 1) gives 90. A zero vector
// gives 0, which is no real direction, so GetRotation tests the length first.
float AngleDegrees(engine::Vector2 v) {
    return std::atan2(v.y, v.x) * kRadToDeg;
}

float ZAngle(const engine::Transform& transform) {
    return transform.eulerAngles().z;
}

// `v` turned by the object's rotation about the view axis.
engine::Vector2 Turned(const engine::Transform& transform, engine::Vector2 v) {
    return (transform.rotation() * engine::Vector3(v.x, v.y, 0.0f)).XY();
}

// In the holder's frame; a massless rocket's is its parts' mean centre.
engine::Vector2 CenterOfMass(const Rocket& rocket) {
    Mass_Calculator* mass = rocket.mass.Get();
    const engine::RigidBody* rb2d = rocket.rb2d.Get();
    const PartHolder* partHolder = rocket.partHolder.Get();
    // Without a calculator the body's own centre stands in, and the origin when there is no body
    // either.
    if (!mass) return rb2d ? rb2d->centerOfMass() : engine::Vector2{0.0f, 0.0f};
    const float total = mass->GetMass();
    if (total > 0.0f || !partHolder || partHolder->parts.empty()) return mass->GetCenterOfMass();
    // A massless rocket has no weighted centre: it is placed by its parts' mean centre, as it launches.
    engine::Vector2 sum{0.0f, 0.0f};
    for (Part* part : partHolder->parts) {
        // The part's centre is stored before orientation, so it has to be turned or flipped before
        // the part's position is added.
        engine::Vector2 local = part->centerOfMass.Value();
        if (OrientationModule* orientation = part->orientation.Get()) local = *orientation * local;
        sum += part->Position() + local;
    }
    // The parts list cannot be empty here, since the test above has already returned in that case.
    return sum / static_cast<float>(partHolder->parts.size());
}

// Groups count alike whatever their size: two groups at 1.0 and 0.5 give 0.75. A rocket without
// resource groups gives 0 and so ranks behind any that has something left.
double MeanFill(const Rocket& rocket) {
    const RocketResources* resources = rocket.resources.Get();
    if (!resources || resources->globalGroups.empty()) return 0.0;
    double sum = 0.0;
    for (const ResourceModule* group : resources->globalGroups) sum += group->resourcePercent.Value();
    return sum / static_cast<double>(resources->globalGroups.size());
}

}  // namespace

// Held as a replaceable function. OnClickPartHit calls through it, so assigning another one
// changes what a click does, with UsePartsNow as the default.
std::function<std::vector<UsePartData>(bool, const std::vector<Rocket::UsePair>&)> Rocket::UseParts =
    &Rocket::UsePartsNow;
std::function<void(const std::vector<Rocket*>&)> Rocket::SetPlayerToBestControllable =
    &Rocket::SetPlayerToBestControllableNow;

void Rocket::OnCreate() {
    isPlayer.OnChange() += engine::Handler<>::Bind(this, &Rocket::SendIsPlayer);
    hasControl.OnChange() += engine::Handler<>::Bind(this, &Rocket::SendHasControl);
    // A throttle is subscribed only if it is set by now. One assigned later would reach the
    // modules just when SetParts resends everything.
    if (Throttle* input = throttle.Get()) {
        input->throttleOn.OnChange() += engine::Handler<>::Bind(this, &Rocket::SendThrottleOn);
        input->output_Throttle.OnChange() += engine::Handler<>::Bind(this, &Rocket::SendThrottle);
    }
    output_TurnAxisTorque.OnChange() += engine::Handler<>::Bind(this, &Rocket::SendTorqueAxis);
    output_TurnAxisWheels.OnChange() += engine::Handler<>::Bind(this, &Rocket::SendWheelAxis);
    output_DirectionalAxis.OnChange() += engine::Handler<>::Bind(this, &Rocket::SendDirectionalAxis);
    if (WorldTime* time = WorldTime::main.Get())
        time->realtimePhysics.OnChange() +=
            engine::Handler<Variables::Bool_Local::Arg, Variables::Bool_Local::Arg>::Bind(
                this, &Rocket::OnRealtimePhysicsChanged);
    if (PartHolder* holder = partHolder.Get()) {
        // Both callbacks capture this one handler, so the removal matches exactly what was added
        // and a control module that leaves the holder stops reporting to this rocket.
        const engine::Handler<> update = engine::Handler<>::Bind(this, &Rocket::UpdateHasControl);
        holder->TrackModules<ControlModule>(
            [update](ControlModule* module) { module->hasControl.OnChange() += update; },
            [update](ControlModule* module) { module->hasControl.OnChange() -= update; },
            [self = engine::Ref<Rocket>(this)] {
                if (self) self->UpdateHasControl();
            });
    }
}

// Together with OnDisable this keeps the manager's list to enabled rockets, one entry for one
// enable.
void Rocket::OnEnable() {
    if (GameManager* manager = GameManager::main.Get()) manager->rockets.emplace_back(this);
}

void Rocket::OnDisable() {
    if (GameManager* manager = GameManager::main.Get()) {
        std::vector<engine::Ref<Rocket>>& rockets = manager->rockets;
        const auto found =
            std::ranges::find_if(rockets, [this](const engine::Ref<Rocket>& r) { return r.Get() == this; });
        // Nothing is found when the manager did not exist yet at OnEnable; erasing the end
        // iterator would be undefined behaviour.
        if (found != rockets.end()) rockets.erase(found);
    }
}

void Rocket::OnDestroy() {
    // The world time is shared with other objects, so this rocket takes its own handler off there
    // before the base class finishes the destruction.
    if (WorldTime* time = WorldTime::main.Get())
        time->realtimePhysics.OnChange() -=
            engine::Handler<Variables::Bool_Local::Arg, Variables::Bool_Local::Arg>::Bind(
                this, &Rocket::OnRealtimePhysicsChanged);
    Player::OnDestroy();
}

// UpdateMass has to come before ApplyTorque, which reads the body's mass both to weaken the torque
// and to turn it into a change of spin. The map icon takes its angle from the engines, not from
// the body's motion.
void Rocket::PhysicsUpdate() {
    SendLocation();
    UpdateMass();
    UpdateMapIconRotation();
    ApplyTorque();
    UpdateDirectionalAxis();
    FuelPipeModule::PipeFlowStep(pipeFlows);
}

// --- parts -----------------------------------------------------------------------------------------------

void Rocket::SetJointGroup(const JointGroup& group) {
    // Stored before SetParts runs, because that reads the member, not the argument, for part
    // positions and pipe neighbours.
    jointsGroup = group;
    if (!jointsGroup.parts.empty()) {
        SetParts(jointsGroup.parts);
        return;
    }
    // An empty group ends the rocket. SetParts and its resending are skipped on this path, so
    // control is dropped and the holder emptied by hand.
    RocketManager::DestroyRocket(*this, DestructionReason::Intentional);
    hasControl.SetValue(false);
    if (partHolder) partHolder->SetParts({});
}

void Rocket::SetParts(const std::vector<Part*>& parts) {
    if (!partHolder) return;
    PartHolder& holder = *partHolder;
    // Kept in the holder's frame: the joint anchors are local offsets.
    for (Part* part : parts) part->transform()->SetParent(holder.transform(), false);
    // The holder must own the new list before the steps below, since they find their modules
    // through it.
    holder.SetParts(parts);
    JointGroup::RecalculatePartPositions(jointsGroup);
    SendAllToModules();
    UpdateMass();
    // With the last RCS module gone the switch goes off too, and UpdateDirectionalAxis then
    // returns the axis to zero.
    if (arrowkeys && arrowkeys->rcs.Value() && !holder.HasModule<RcsModule>()) arrowkeys->rcs.SetValue(false);
    if (resources) resources->SetupResourceGroups(*this);
    // Links made for the previous layout are dropped before FindSources runs for the new one
    // further down.
    for (ResourceModule* tank : holder.GetModules<ResourceModule>()) tank->flowModules.clear();
    // Copied: finding neighbours may not touch the holder, but the list is the holder's cache.
    const std::vector<FuelPipeModule*> pipes = holder.GetModules<FuelPipeModule>();
    // A pass of its own, so that all pipes know their neighbours before the first FindFlow is
    // asked.
    for (FuelPipeModule* pipe : pipes) pipe->FindNeighbours(jointsGroup);
    // Rebuilt from nothing on a change of parts, because PhysicsUpdate steps whatever is listed
    // here. Pipes without a flow, or with an empty one, add no entry.
    pipeFlows.clear();
    for (FuelPipeModule* pipe : pipes)
        if (std::optional<PipeFlow> flow = pipe->FindFlow(); flow && !flow->first.empty())
            pipeFlows.push_back(*flow);
    const std::vector<FlowModule*> flows = holder.GetModules<FlowModule>();
    for (FlowModule* flow : flows) flow->FindSources(*this);
    if (resources) resources->RemoveInvalidTransfers(holder);
    const std::vector<DockingPortModule*> ports = holder.GetModules<DockingPortModule>();
    for (DockingPortModule* port : ports) port->UpdateOccupied();
    if (World::Drag::Aero_Rocket* drag = aero.Get()) {
        if (World::Drag::HeatManager* heat = drag->heatManager.Get()) heat->OnSetParts(holder.parts);
        if (BurnMarkManager* burns = drag->burnManager.Get()) burns->ApplyOpacity();
    }
}

// --- values to the modules -------------------------------------------------------------------------------

void Rocket::SendAllToModules() {
    // The rocket goes out first, so a module can already reach it when the values below arrive.
    SendRocket();
    SendIsPlayer();
    SendHasControl();
    SendThrottleOn();
    SendThrottle();
    SendTorqueAxis();
    SendWheelAxis();
    SendDirectionalAxis();
    SendLocation();
    SendRb2d();
}

void Rocket::SendRocket() {
    if (partHolder)
        for (I_Rocket* module : partHolder->GetModules<I_Rocket>()) module->SetRocket(this);
}

void Rocket::SendIsPlayer() {
    if (partHolder)
        for (I_IsPlayer* module : partHolder->GetModules<I_IsPlayer>()) module->SetIsPlayer(isPlayer.Value());
}

void Rocket::SendHasControl() {
    if (partHolder)
        for (I_HasControl* module : partHolder->GetModules<I_HasControl>())
            module->SetHasControl(hasControl.Value());
}

void Rocket::SendThrottleOn() {
    // With no throttle nothing is sent, so the modules keep the value they had; SendThrottle does
    // the same.
    if (partHolder && throttle)
        for (I_ThrottleOn* module : partHolder->GetModules<I_ThrottleOn>())
            module->SetThrottleOn(throttle->throttleOn.Value());
}

void Rocket::SendThrottle() {
    if (partHolder && throttle)
        for (I_Throttle* module : partHolder->GetModules<I_Throttle>())
            module->SetThrottle(throttle->output_Throttle.Value());
}

void Rocket::SendTorqueAxis() {
    if (partHolder)
        for (I_TurnAxisTorque* module : partHolder->GetModules<I_TurnAxisTorque>())
            module->SetTurnAxis(output_TurnAxisTorque.Value());
}

void Rocket::SendWheelAxis() {
    if (partHolder)
        for (I_TurnAxisWheels* module : partHolder->GetModules<I_TurnAxisWheels>())
            module->SetTurnAxis(output_TurnAxisWheels.Value());
}

void Rocket::SendDirectionalAxis() {
    if (partHolder)
        for (I_DirectionalAxis* module : partHolder->GetModules<I_DirectionalAxis>())
            module->SetDirectionalAxis(output_DirectionalAxis.Value());
}

void Rocket::SendLocation() {
    if (!partHolder || !location) return;
    const std::vector<I_Location*>& modules = partHolder->GetModules<I_Location>();
    // This runs in every physics step, so the location is not copied when no module asks for it,
    // and is copied once for all that do.
    if (modules.empty()) return;
    const Tavo::Location value = location->Value();
    for (I_Location* module : modules) module->SetLocation(value);
}

void Rocket::SendRb2d() {
    if (partHolder)
        for (I_Rb2d* module : partHolder->GetModules<I_Rb2d>()) module->SetRb2d(rb2d.Get());
}

// One control module with control is enough; no holder or no such module means none. Storing the
// result is what informs the other modules, through the SendHasControl handler.
void Rocket::UpdateHasControl() {
    bool controlled = false;
    if (partHolder)
        for (ControlModule* module : partHolder->GetModules<ControlModule>())
            if (module->hasControl.Value()) {
                controlled = true;
                break;
            }
    hasControl.SetValue(controlled);
}

void Rocket::OnRealtimePhysicsChanged(bool wasOn, bool isOn) {
    // Subscribing calls this once with the same value twice: that is no change.
    if (!wasOn || isOn || !partHolder || !throttle) return;
    // Real-time physics has just ended, so a burn must not carry on. One engine with output is
    // enough to decide: the throttle is common to the rocket, and switching it off reaches the
    // other modules through SendThrottleOn.
    for (EngineModule* engine : partHolder->GetModules<EngineModule>())
        if (engine->throttle_Out.Value() > 0.0f) {
            throttle->throttleOn.SetValue(false);
            return;
        }
}

// --- physics step ----------------------------------------------------------------------------------------

void Rocket::UpdateMass() {
    if (!rb2d || !mass) return;
    // The body divides torque by its mass: a massless or broken sum keeps the last good mass.
    const float total = mass->GetMass();
    if (std::isfinite(total) && total > 0.0f) rb2d->SetMass(total);
    const engine::Vector2 center = CenterOfMass(*this);
    // Mass and centre are checked separately: a massless rocket keeps its last mass yet still gets
    // the mean centre of its parts, and a centre that is not finite leaves the old one in place.
    if (std::isfinite(center.x) && std::isfinite(center.y)) rb2d->SetCenterOfMass(center);
}

void Rocket::UpdateMapIconRotation() {
    if (mapIcon) mapIcon->SetRotation(GetRotation());
}

float Rocket::GetTorque() {
    float sum = 0.0f;
    if (partHolder)
        for (TorqueModule* module : partHolder->GetModules<TorqueModule>())
            if (module->enabled.Local() || module->enabled.Value()) sum += module->torque.Value();
    return sum;
}

// Finds the axis that would stop the spin within one step. k is the change in degrees per second
// that a full axis makes: torque 100, mass 50 and a step of 0.02 s give about 2.29, so a spin of
// 1.15 needs about 0.5. Faster spins are clamped to 1 and take several steps. The body must exist;
// GetTurnAxisTorque checks that.
float Rocket::GetStabilizeAxis(float torque) const {
    const float k = torque * kRadToDeg / rb2d->mass() * engine::Time::fixedDeltaTime();
    // Without torque nothing can be stopped, and the division below would give infinity or NaN.
    if (k == 0.0f) return 0.0f;
    return std::clamp(rb2d->angularVelocity() / k, -1.0f, 1.0f);
}

// Held keys win over damping. With no input a controlled rocket slows its own spin, leaving a
// tenth of it per step once the clamp no longer bites; one without control keeps turning.
float Rocket::GetTurnAxisTorque(float torque) const {
    const float input = arrowkeys ? arrowkeys->turnAxis.Value() : 0.0f;
    if (input != 0.0f) return input;
    if (hasControl.Value() && rb2d) return kStabilizeFactor * GetStabilizeAxis(torque);
    return 0.0f;
}

void Rocket::ApplyTorque() {
    float torque = GetTorque();
    const float bodyMass = rb2d ? rb2d->mass() : 0.0f;
    // The divisor is 1 at exactly the threshold, so strength does not jump there. At 400 t it is 2
    // to the power 0.35, about 1.27, leaving some 78% of the torque.
    if (bodyMass > kTorqueMassThreshold) torque /= std::pow(bodyMass / kTorqueMassThreshold, 0.35f);
    // The weakened torque is passed on, so the damping is worked out with the same strength that
    // the change of spin below uses. With the full torque it would come out too small for a heavy
    // rocket.
    output_TurnAxisTorque.SetValue(GetTurnAxisTorque(torque));
    const float axis = output_TurnAxisTorque.Value();
    if (axis != 0.0f && rb2d && rb2d->simulated()) {
        // A positive axis turns clockwise; angular velocity counts anticlockwise.
        const float change = torque * -kRadToDeg / bodyMass * axis * engine::Time::fixedDeltaTime();
        rb2d->SetAngularVelocity(rb2d->angularVelocity() + change);
    }
    // Wheels get the bare input. The stabilising axis would drive them while no key is held.
    output_TurnAxisWheels.SetValue(arrowkeys ? arrowkeys->turnAxis.Value() : 0.0f);
}

void Rocket::UpdateDirectionalAxis() {
    if (arrowkeys && arrowkeys->rcs.Value())
        output_DirectionalAxis.SetValue(arrowkeys->horizontalAxis.Value() + arrowkeys->verticalAxis.Value());
    else
        output_DirectionalAxis.SetValue({0.0f, 0.0f});
}

// Gives the world angle in degrees that the rocket points to, from the best source there is: the
// summed push of running engines, then that of idle ones, then the first control module, then the
// rocket's own transform.
float Rocket::GetRotation() const {
    engine::Vector2 on{0.0f, 0.0f};
    engine::Vector2 off{0.0f, 0.0f};
    if (partHolder) {
        for (EngineModule* engine : partHolder->GetModules<EngineModule>()) {
            const engine::Vector2 push = TransformUtility::LocalToWorldDirection(
                *engine->transform(), engine->thrustNormal.Value() * engine->thrust.Value());
            (engine->engineOn.Value() ? on : off) += push;
        }
    }
    // Engines that push against each other can sum to almost nothing, and the angle of such a
    // remainder is noise, so the next source is used.
    constexpr float kZero = 9.9999994e-11f;  // squared length
    if (on.SqrMagnitude() >= kZero) return AngleDegrees(on);
    if (off.SqrMagnitude() >= kZero) return AngleDegrees(off);
    // A control module faces along its own up axis while ZAngle counts from the x axis. The added
    // 90 makes an unturned module agree with an engine that pushes straight up.
    if (partHolder)
        if (const std::vector<ControlModule*>& controls = partHolder->GetModules<ControlModule>();
            !controls.empty())
            return ZAngle(*controls.front()->transform()) + 90.0f;
    return ZAngle(*transform());
}

// --- player ----------------------------------------------------------------------------------------------

float Rocket::GetSizeRadius() const {
    const float now = engine::Time::timeSinceSceneLoad();
    // The camera can ask often, so the walk over the parts is repeated only after the cache time
    // has passed.
    if (now - sizeRadiusTime < kSizeRadiusCacheTime) return sizeRadiusCache;
    const engine::Vector2 center = rb2d ? rb2d->centerOfMass() : engine::Vector2{0.0f, 0.0f};
    float largest = 0.0f;
    if (partHolder)
        for (Part* part : partHolder->parts) {
            engine::Vector2 local = part->centerOfMass.Value();
            if (OrientationModule* orientation = part->orientation.Get()) local = *orientation * local;
            // Squared lengths are enough to find the farthest part; the root is taken once, after
            // the loop. Part positions and the body's centre are both in the holder's frame.
            largest = std::max(largest, (part->Position() + local - center).SqrMagnitude());
        }
    // The margin also sets a lower bound: a rocket of one part, centred on its own mass, still
    // gets 3 m and not 0.
    sizeRadiusCache = std::sqrt(largest) + kSizeRadiusMargin;
    sizeRadiusTime = now;
    return sizeRadiusCache;
}

void Rocket::ClampTrackingOffset(engine::Vector2& offset, float value) const {
    // The room for the offset shrinks as `value` grows. With radius 13 and value 20 the limit is
    // 5, so an offset of (6, 8), length 10, becomes (3, 4). At value 40 the limit is -3 and the
    // offset is reset to zero.
    const float limit = GetSizeRadius() - 0.4f * value;
    if (limit <= 0.0f) {
        offset = {0.0f, 0.0f};
        return;
    }
    const float length = offset.Magnitude();
    if (length <= limit) return;
    // A limit above zero can still be tiny, so the length is tested before it divides.
    offset = length > 1e-5f ? offset / length * limit : engine::Vector2{0.0f, 0.0f};
}

bool Rocket::OnInputEnd_AsPlayer(const InputEndData& touch) {
    if (!touch.IsLeftClick()) return false;
    return OnClickPart(touch.position.World(transform()->position().z));
}

bool Rocket::OnClickPart(engine::Vector2 worldPoint) {
    std::optional<PartPolygonHit> hit = GetClickedPartHit(worldPoint);
    return hit && OnClickPartHit(*hit);
}

// The result says whether the click was taken, not whether a part was used. Refused, unclickable
// and stage-editing clicks return true as well, so the caller does not treat them as clicks on
// empty space.
bool Rocket::OnClickPartHit(const PartPolygonHit& hit) {
    Part* part = hit.part;
    if (!part) return false;
    if (!CanUseParts(*part)) return true;
    // While stages are edited and one is selected, a click puts the part in or out of that stage
    // and does not use it.
    if (staging && staging->editMode.Value())
        if (StagingDrawer* drawer = StagingDrawer::main.Get(); drawer && drawer->HasStageSelected()) {
            drawer->TogglePartSelected(part, true, false);
            return true;
        }
    if (part->HasModule<CannotClickModule>()) return true;
    UseParts(false, {UsePair(part, hit.polygon)});
    return true;
}

// Logs at most one reason, with missing control named first. On rails no part can be used, even by
// a rocket that has control.
bool Rocket::CanUseParts(Part& part) const {
    auto& texts = TranslationState::current();
    MsgLogger& logger = MsgDrawer::MainOrNone();
    if (!hasControl.Value()) {
        logger.Log(texts.No_Control_Msg().ToText());
        return false;
    }
    if (physics && physics->PhysicsMode()) return true;
    // The display name may be null; an empty field then takes its place in the message.
    const TranslationField* name = part.GetDisplayName();
    logger.Log(texts.Cannot_Use_Part_While_Timewarping()
                   .Inject(name ? *name : TranslationField(), "part")
                   .GetText());
    return false;
}

// The checks stop at the first refusal, so one reason is logged at most. Below the warp radius,
// resting on terrain is the only state that gets past the location checks.
bool Rocket::CanTimewarp(MsgLogger& logger, bool mentionPhysicsSpeed) const {
    auto& texts = TranslationState::current();
    const WorldTime* time = WorldTime::main.Get();
    if (location) {
        const Tavo::Location here = location->Value();
        if (const Planet* planet = here.planet.Get()) {
            const double radius = Planet::GetTimewarpRadius_AscendDescend(here);
            if (here.Radius() < radius) {
                if (!IsTouchingTerrain()) {
                    // The refusal holds without a world time; only the message is lost. Radii
                    // count from the planet's centre, so the planet's own radius is taken off to
                    // give a height.
                    if (time)
                        time->ShowCannotTimewarpBelowHeightMsg(radius - planet->Radius(), logger,
                                                               mentionPhysicsSpeed);
                    return false;
                }
                if (here.velocity.magnitude() > kResting) {
                    if (time)
                        time->ShowCannotTimewarpMsg(texts.Cannot_Timewarp_While_Moving_On_Surface(), logger);
                    return false;
                }
            }
        }
    }
    if (partHolder) {
        bool accelerating = false;
        for (EngineModule* engine : partHolder->GetModules<EngineModule>())
            accelerating = accelerating || engine->throttle_Out.Value() > 0.0f;
        // Boosters are asked separately because they are modules of their own and do not appear
        // among the engines.
        for (BoosterModule* booster : partHolder->GetModules<BoosterModule>())
            accelerating = accelerating || booster->throttle_Out.Value() > 0.0f;
        if (accelerating) {
            if (time) time->ShowCannotTimewarpMsg(texts.Cannot_Timewarp_While_Accelerating(), logger);
            return false;
        }
    }
    return true;
}

bool Rocket::IsTouchingTerrain() const {
    if (!rb2d) return false;
    std::array<engine::Collider*, 5> contacts{};
    const int count = rb2d->GetContacts(contacts);
    const int terrain = engine::Layers::Number("Celestial Body");
    // Bounded by the array as well as by the count, so a larger count cannot lead past the fifth
    // entry.
    for (int i = 0; i < count && i < static_cast<int>(contacts.size()); ++i)
        if (contacts[static_cast<std::size_t>(i)] &&
            contacts[static_cast<std::size_t>(i)]->sceneObject()->layer() == terrain)
            return true;
    return false;
}

float Rocket::TryWorldSelect(engine::Vector2 touchPosition) const {
    // Infinity can never be the nearest, so a hidden rocket loses to whatever else lies under the
    // touch.
    if (!partHolder || !partHolder->sceneObject()->activeInHierarchy())
        return std::numeric_limits<float>::infinity();
    return NearestClickDistance(touchPosition);
}

// A click reaches further when the camera is far out, so small parts stay clickable.
std::optional<PartPolygonHit> Rocket::GetClickedPartHit(engine::Vector2 worldPoint) {
    if (!partHolder) return std::nullopt;
    const World::PlayerController* controller = World::PlayerController::main.Get();
    // A camera distance of 50 gives a reach of 1.5; from about 67 on it stays at 2. Without a
    // controller the reach is 0.
    const float reach = std::clamp(controller ? controller->cameraDistance.Value() * 0.03f : 0.0f, 0.0f, 2.0f);
    return PartGridUtility::GetClickedPart(partHolder->parts, worldPoint, reach);
}

float Rocket::NearestClickDistance(engine::Vector2 worldPoint) const {
    if (!partHolder) return std::numeric_limits<float>::infinity();
    std::vector<PartPolygonHit> hits;
    for (Part* part : partHolder->parts)
        for (PolygonData* polygon : part->GetClickPolygons()) hits.emplace_back(part, polygon);
    // Set before the search to stand for no hit, the same answer as for a rocket without a holder.
    float distance = std::numeric_limits<float>::infinity();
    PartGridUtility::GetNearestHit(worldPoint, hits, distance);
    return distance;
}

// --- use and control -------------------------------------------------------------------------------------

std::vector<UsePartData> Rocket::UsePartsNow(bool fromStaging, const std::vector<UsePair>& pairs) {
    // One shared object links all the records of this use, so the parts used together can work
    // with common data and its onAllUsed event.
    auto shared = std::make_shared<UsePartSharedData>(fromStaging);
    std::vector<UsePartData> records;
    records.reserve(pairs.size());  // the records stay where they are while the parts use them
    for (const auto& [part, polygon] : pairs) {
        // A record is made even for a null part or one without listeners, so the result lines up
        // with `pairs` index by index.
        records.emplace_back(shared, polygon);
        if (part && part->onPartUsed.templateListenerCount() > 0) part->onPartUsed.Invoke(records.back());
    }
    // Invoked once, after the last part has been used, for work that has to wait for the whole
    // set.
    shared->onAllUsed.Invoke();
    return records;
}

// Sorts controllable rockets first and fuller ones before emptier: one with control at 0.2 beats
// one without at 1.0. Two without control compare equal in both directions, as a strict weak
// ordering needs.
bool Rocket::CompareControllable(Rocket* a, Rocket* b) {
    const bool controlA = a->hasControl.Value();
    const bool controlB = b->hasControl.Value();
    if (controlA != controlB) return controlA;
    if (!controlA) return false;
    return MeanFill(*a) > MeanFill(*b);
}

void Rocket::SetPlayerToBestControllableNow(const std::vector<Rocket*>& rockets) {
    if (rockets.empty()) return;
    std::vector<Rocket*> sorted = rockets;
    // Stable, so among equals the rocket listed first by the caller wins. If none has control, the
    // first in the list becomes the player.
    std::ranges::stable_sort(sorted, &Rocket::CompareControllable);
    World::PlayerController* controller = World::PlayerController::main.Get();
    // Nothing is set when the best rocket is the player already.
    if (controller && controller->player.Value().Get() != sorted.front())
        controller->player.SetValue(sorted.front());
}

void Rocket::EnableCollisionImmunity(float seconds) {
    // Stores the moment when immunity ends, not its length. A later call replaces it, even with an
    // earlier end.
    collisionImmunity = engine::Time::timeSinceSceneLoad() + seconds;
}

// --- physics object --------------------------------------------------------------------------------------

void Rocket::OnTerrainCollision() {
    // Physics calls this on rails, where colliders are off and a moving rocket found inside the
    // terrain has no contact to report.
    RocketManager::DestroyRocket(*this, DestructionReason::TerrainCollision);
}

bool Rocket::PhysicsMode() const {
    // A rocket without a body counts as on rails.
    return rb2d && rb2d->simulated();
}

engine::Vector2 Rocket::CenterOfMassOffset() const {
    return Turned(*transform(), CenterOfMass(*this));
}

engine::Vector2 Rocket::LocalPosition() const {
    // The rocket's location is its centre of mass. With the origin at (10, 5), a centre at (0, 2)
    // and a quarter turn anticlockwise, the offset is (-2, 0) and the result (8, 5).
    return transform()->position().XY() + CenterOfMassOffset();
}

void Rocket::SetLocalPosition(engine::Vector2 position) {
    // Takes off the same offset that LocalPosition adds, so reading back gives the position just
    // set, as long as mass and rotation stay the same.
    const engine::Vector2 origin = position - CenterOfMassOffset();
    if (rb2d) {
        rb2d->SetPosition(origin);
    } else {
        // The given position has no depth, so the present one is kept.
        const float z = transform()->position().z;
        transform()->SetPosition({origin.x, origin.y, z});
    }
}

engine::Vector2 Rocket::LocalVelocity() const {
    return rb2d ? rb2d->velocity() : engine::Vector2{0.0f, 0.0f};
}

void Rocket::SetLocalVelocity(engine::Vector2 velocity) {
    if (rb2d) rb2d->SetVelocity(velocity);
}

void Rocket::AddLocalVelocity(engine::Vector2 delta) {
    SetLocalVelocity(LocalVelocity() + delta);
}

void Rocket::SetPhysicsMode(bool physicsMode) {
    if (rb2d) rb2d->SetSimulated(physicsMode);
    if (partHolder)
        for (engine::Collider* collider : partHolder->GetComponentsInChildren<engine::Collider>(true))
            collider->SetEnabled(physicsMode);
    // Spin is dropped when going onto rails, so a rocket that returns to physics does not resume
    // an old rotation.
    if (rb2d && !rb2d->simulated()) rb2d->SetAngularVelocity(0.0f);
}

}  // namespace Tavo
