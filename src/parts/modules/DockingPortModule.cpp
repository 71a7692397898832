/*
 * Drives a docking port through three observed flags: occupied and cooldown decide dockable, and
 * dockable switches the trigger area that fills nearbyPorts. In each physics step a dockable port
 * walks that list and either merges another rocket into its own or pulls towards the ports it
 * finds. OnStart wires the flags together, so later code only sets values and the handlers do the
 * rest. The cooldown is a routine that is stopped and resumed along with the object.
 */
#include "src/parts/modules/DockingPortModule.h"

#include "src/builds/UndoManager.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/Part.h"
#include "src/parts/Units.h"
#include "src/parts/geometry/SurfaceData.h"
#include "src/parts/modules/DockingPortTrigger.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/world/JointGroup.h"
#include "src/world/PartJoint.h"
#include "src/world/RocketManager.h"
#include "src/world/scene/PartDrawSettings.h"
#include "src/world/scene/PlayerController.h"

#include "engine/core/Handler.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tavo {

namespace {

constexpr std::int32_t kSliderRowPriority = 71;
// The camera glides back to the player over this long after a dock moved the centre of mass.
constexpr float kDockCameraSmoothTime = 1.0f;  // s

// Distances and force points are taken in the plane, so depth is dropped.
engine::Vector2 PlanePosition(const engine::Component& component) {
    const engine::Vector3 p = component.transform()->position();
    return {p.x, p.y};
}

}  // namespace

void DockingPortModule::OnCreate() {
    part = sceneObject()->GetComponentInParent<Part>(true);
}

void DockingPortModule::OnStart() {
    // A second try, for a port that had no part above it when it was created.
    if (!part) part = sceneObject()->GetComponentInParent<Part>(true);
    // Each subscription runs once at once: a port starts free and cooling down, its trigger off.
    isOccupied.OnChange() += engine::Handler<bool>::Bind(this, &DockingPortModule::OnOccupiedChanged);
    // Added after OnOccupiedChanged: with handlers run in the order they were added, a freed port
    // is already on cooldown when UpdateDockable looks. The other way round it would be dockable
    // for a moment.
    isOccupied.OnChange() += engine::Handler<>::Bind(this, &DockingPortModule::UpdateDockable);
    isOnCooldown.OnChange() += engine::Handler<>::Bind(this, &DockingPortModule::UpdateDockable);
    isDockable.OnChange() += engine::Handler<bool>::Bind(this, &DockingPortModule::SetTriggerActive);
}

void DockingPortModule::OnDestroy() {
    // Copied: a port may leave our list while it forgets us.
    const std::vector<engine::Ref<DockingPortModule>> ports = nearbyPorts;
    for (const engine::Ref<DockingPortModule>& port : ports)
        if (port) port->RemovePort(this);
}

// Refuses null, the port itself, ports without a rocket and ports of the same rocket. If this port
// has no rocket, other ports with one still pass; the pull and DockWith check for that themselves.
bool DockingPortModule::IsOtherRocketPort(const DockingPortModule* port) const {
    return port != nullptr && port != this && port->rocket && port->rocket.Get() != rocket.Get();
}

void DockingPortModule::AddPort(DockingPortModule* port) {
    if (!IsOtherRocketPort(port)) return;
    // A port listed twice would pull twice in each step.
    if (std::ranges::find(nearbyPorts, port, &engine::Ref<DockingPortModule>::Get) != nearbyPorts.end())
        return;
    nearbyPorts.emplace_back(port);
}

void DockingPortModule::RemovePort(DockingPortModule* port) {
    // The same test as in AddPort, so a port whose rocket has since joined ours stays listed, and
    // PhysicsUpdate passes over it.
    if (!IsOtherRocketPort(port)) return;
    const auto found = std::ranges::find(nearbyPorts, port, &engine::Ref<DockingPortModule>::Get);
    if (found != nearbyPorts.end()) nearbyPorts.erase(found);
}

void DockingPortModule::UpdateOccupied() {
    // A port without an occupation surface counts as free. Setting the value is enough, as the
    // handlers added in OnStart update the cooldown and the trigger.
    isOccupied.SetValue(occupationSurface && occupationSurface->IsSurfaceCovered());
}

float DockingPortModule::Pull() const {
    // A pullForce of 10 with the slider at 0.75 pulls with 15.
    return pullForce * forceMultiplier.Value() * 2.0f;
}

void DockingPortModule::PhysicsUpdate() {
    if (!isDockable.Value()) return;
    // Copied: docking changes the lists.
    const std::vector<engine::Ref<DockingPortModule>> ports = nearbyPorts;
    for (const engine::Ref<DockingPortModule>& ref : ports) {
        DockingPortModule* other = ref.Get();
        // A port listed before its rocket joined ours is no partner any more: docking it would only turn
        // our own parts.
        if (other == nullptr || !other->isDockable.Value() || !IsOtherRocketPort(other)) continue;
        // The first port in range ends the step, even if DockWith declines. Ports earlier in the
        // list have already added their pull by then, and pulls from several ports add up.
        if (engine::Vector2::Distance(PlanePosition(*this), PlanePosition(*other)) <= dockDistance) {
            DockWith(*other);
            return;
        }
        const engine::Vector3 towards =
            (other->transform()->position() - transform()->position()).Normalized() * Pull();
        // Each port pulls only its own rocket; the other pulls its own in its own step.
        if (rocket && rocket->rb2d)
            rocket->rb2d->AddForceAtPosition({towards.x, towards.y}, PlanePosition(*this));
    }
}

// An up direction of (0, 1) gives 90, and one of (1, 0) gives 0; results lie between -180 and 180.
float DockingPortModule::UpAngle() const {
    Orientation orientation;
    if (part && part->orientation) orientation = part->orientation->orientation.Value();
    const engine::Vector2 up = Orientation::Multiply({0.0f, 1.0f}, orientation);
    return static_cast<float>(std::atan2(up.y, up.x) * 180.0 / std::numbers::pi);
}

float DockingPortModule::GetTurn(float upAngle, float otherUpAngle) {
    // The 180 makes the ports face each other: up angles 90 and 90 give 180, 90 and 0 give 270,
    // and 90 and -90, already opposed, give a full 360.
    const float raw = std::trunc(upAngle - otherUpAngle) + 180.0f;
    // Ties go to the even multiple: 225 turns by 180.
    return std::nearbyint(raw / 90.0f) * 90.0f;
}

void DockingPortModule::DockWith(DockingPortModule& other) {
    Rocket* otherRocket = other.rocket.Get();
    // The player's rocket is never the one merged away: its own port docks instead.
    if (otherRocket == nullptr || otherRocket->isPlayer.Value()) return;
    // The checks come before the first change, so a refused docking leaves both rockets as they
    // were.
    if (!rocket || !part || !other.part) return;

    // The whole other rocket is turned, not just its port, and before the merge, so that its parts
    // keep their places relative to each other.
    const Orientation turn(1.0f, 1.0f, GetTurn(UpAngle(), other.UpAngle()));
    for (Part* moved : otherRocket->jointsGroup.parts)
        if (moved->orientation)
            moved->orientation->orientation.SetValue(
                Orientation::Add(moved->orientation->orientation.Value(), turn));
    // Anchors must turn with the parts; orientations alone would leave the joints pointing the old
    // way.
    for (const JointGroup::Joint& joint : otherRocket->jointsGroup.joints)
        joint->anchor = Orientation::Multiply(joint->anchor, turn);

    Rocket& self = *rocket;
    // Read on both sides of the merge. A centre that goes from (0, 0) to (0, 3) gives the camera
    // an offset of (0, -3), so the view starts where it was and then glides over.
    const engine::Vector2 centerBefore = self.LocalPosition();
    RocketManager::MergeRockets(self, *part, *otherRocket, *other.part, {0.0f, 0.0f});
    if (self.isPlayer.Value() && World::PlayerController::main)
        World::PlayerController::main->SetOffset(centerBefore - self.LocalPosition(), kDockCameraSmoothTime);
}

void DockingPortModule::UpdateDockable() {
    isDockable.SetValue(!isOccupied.Value() && !isOnCooldown.Value());
}

void DockingPortModule::SetTriggerActive(bool dockable) {
    // Emptied along with the area, so a port that becomes dockable again starts from overlaps
    // reported after that. Other ports may still list this one, but they skip it while it is not
    // dockable.
    if (!dockable) nearbyPorts.clear();
    if (trigger) trigger->sceneObject()->SetActive(dockable);
}

void DockingPortModule::OnOccupiedChanged(bool occupied) {
    // Becoming occupied does not stop a running cooldown; it simply runs out.
    if (occupied) return;
    // Freed again while cooling down: the wait starts over.
    if (cooldownPending_) StopRoutine(cooldown_);
    isOnCooldown.SetValue(true);
    cooldownPending_ = true;
    // Kept so that OnEnable can work out the rest: freed at 10 s, the wait ends at 12 s, and a
    // port that returns at 11.25 s waits 0.75 s more. One that returns after the end waits 0 s.
    cooldownEnd_ = engine::Time::time() + kCooldown;
    cooldown_ = StartRoutine(EndCooldown(kCooldown));
}

engine::Routine DockingPortModule::EndCooldown(float seconds) {
    co_await engine::Seconds{seconds};
    cooldownPending_ = false;
    isOnCooldown.SetValue(false);
}

void DockingPortModule::OnEnable() {
    // Routines die with their object's activity: a port put away while cooling down waits out the rest
    // when it comes back, rather than staying on cooldown for good.
    if (cooldownPending_)
        cooldown_ = StartRoutine(EndCooldown(std::max(0.0f, cooldownEnd_ - engine::Time::time())));
}

void DockingPortModule::OnDisable() {
    // The pending flag stays set, which is how OnEnable knows to resume.
    if (cooldownPending_) StopRoutine(cooldown_);
}

void DockingPortModule::Draw(const std::vector<DockingPortModule*>& group, StatsMenu& menu,
                             const PartDrawSettings& settings) {
    if (!settings.buildStats) return;
    // The menu calls back later, so the callbacks hold references and check each port before using
    // it.
    std::vector<engine::Ref<DockingPortModule>> ports(group.begin(), group.end());
    engine::Ref<DockingPortModule> self(this);
    menu.DrawSlider(
        kSliderRowPriority, [self] { return self ? Units::FormatMagnetForce(self->Pull(), true) : ""; },
        [self] { return self ? Units::FormatMagnetForce(self->pullForce, true) : ""; },
        [self] { return self ? self->forceMultiplier.Value() : 0.0f; },
        [ports](float fill, bool touchStart) {
            std::vector<Part*> parts;
            for (const engine::Ref<DockingPortModule>& port : ports)
                if (port && port->part) parts.push_back(port->part.Get());
            // Captures by value, so the change can still be run after this callback has returned.
            auto change = [ports, fill] {
                for (const engine::Ref<DockingPortModule>& port : ports)
                    if (port) port->forceMultiplier.SetValue(fill);
            };
            if (UndoManager::main)
                UndoManager::main->RecordStatChangeStep(parts, change, touchStart);
            else
                change();
        },
        [self](const engine::Handler<>& refresh) {
            if (self) self->forceMultiplier.OnChange() += refresh;
        },
        [self](const engine::Handler<>& refresh) {
            if (self) self->forceMultiplier.OnChange() -= refresh;
        });
}

}  // namespace Tavo
