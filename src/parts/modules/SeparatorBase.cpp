/*
 * Gives separators their shared force rows and moves the view across a split. A caller takes the
 * anchor from the rocket before the split, rebuilds the rockets, then passes both to the follow
 * step, which picks the new player and sets an offset that starts the camera at the anchor.
 * Positions go through global coordinates when a world view exists and are taken unchanged when
 * none does.
 */
#include "src/parts/modules/SeparatorBase.h"

#include "src/parts/modules/DetachModule.h"
#include "src/parts/modules/SplitModule.h"

#include "src/parts/Part.h"
#include "src/parts/Units.h"
#include "src/parts/stats/StatChange.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/world/I_PhysicsObject.h"
#include "src/world/Rocket.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/scene/PlayerController.h"

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"

namespace Tavo {

namespace {

constexpr float kShakeDuration = 1.2f;  // s
constexpr float kShakeRange = 500.0f;   // m, the shake fades to nothing this far from its centre

engine::Vector2 CameraOffset() {
    const World::PlayerController* controller = World::PlayerController::main.Get();
    return controller ? controller->cameraOffset.Value() : engine::Vector2();
}

Double2 ToGlobal(engine::Vector2 local) {
    return WorldView::main ? WorldView::ToGlobalPosition(local) : Double2(local.x, local.y);
}

engine::Vector2 ToLocal(Double2 global) {
    return WorldView::main ? WorldView::ToLocalPosition(global)
                           : engine::Vector2(static_cast<float>(global.x), static_cast<float>(global.y));
}

}  // namespace

void SeparatorBase::ApplyForceMultiplier(float value, const std::vector<SeparatorBase*>& modules,
                                         bool touchStarted) {
    StatChange::Record(
        StatChange::PartsOf(modules),
        [value, modules] {
            for (SeparatorBase* module : modules) {
                // A selected module that hides its slider is passed over, so its stored multiplier
                // survives a change made on its neighbours.
                if (auto* detach = dynamic_cast<DetachModule*>(module); detach && detach->showForceMultiplier)
                    detach->forceMultiplier.SetValue(value);
                if (auto* split = dynamic_cast<SplitModule*>(module); split && split->showForceMultiplier)
                    split->forceMultiplier.SetValue(value);
            }
        },
        touchStarted);
}

Part* SeparatorBase::PartOf(const engine::Component& module) {
    return module.GetComponentInParent<Part>(true);
}

void SeparatorBase::DrawForceSlider(StatsMenu& menu, std::int32_t priority,
                                    const std::vector<SeparatorBase*>& modules, float force,
                                    std::function<float()> multiplier, Variables::Float_Reference& slider) {
    // The row's callbacks hold `slider` by reference, so the variable must outlive them; the force
    // and the module list are copied.
    menu.DrawSlider(
        priority, [force, multiplier] { return Units::FormatSeparationForce(force * multiplier(), false); },
        [force] { return Units::FormatSeparationForce(force * 2.0f, true); },
        [&slider] { return slider.Value(); },
        [modules](float fill, bool touchStart) { ApplyForceMultiplier(fill, modules, touchStart); },
        [&slider](const engine::Handler<>& refresh) { slider.OnChange() += refresh; },
        [&slider](const engine::Handler<>& refresh) { slider.OnChange() -= refresh; });
}

void SeparatorBase::DrawForceStat(StatsMenu& menu, std::int32_t priority, float force) {
    menu.DrawStat(priority, Units::FormatSeparationForce(force, false), std::nullopt);
}

Double2 SeparatorBase::ViewAnchor(const Rocket& rocket) {
    return ToGlobal(rocket.LocalPosition() + CameraOffset());
}

void SeparatorBase::FollowBestControllable(const std::vector<Rocket*>& rockets, Double2 anchor,
                                           float smoothTime) {
    // This must come before the controller's player is read below, or the offset would be worked
    // out for the old player.
    Rocket::SetPlayerToBestControllable(rockets);
    World::PlayerController* controller = World::PlayerController::main.Get();
    if (!controller) return;
    Player* player = controller->player.Value().Get();
    const auto* physics = dynamic_cast<const I_PhysicsObject*>(player);
    if (!physics) return;
    if (WorldLocation* location = player->location.Get())
        location->position.SetValue(ToGlobal(physics->LocalPosition()));
    // The offset is the gap between the old view point and the new one. With the anchor at local x
    // 10, the new player at 4 and a camera offset of 1, it is 10 - (4 + 1) = 5, so the view starts
    // where it was and does not jump.
    controller->SetOffset(ToLocal(anchor) - (physics->LocalPosition() + CameraOffset()), smoothTime);
}

void SeparatorBase::Shake(const Rocket& rocket, float intensity) {
    World::PlayerController* controller = World::PlayerController::main.Get();
    if (!controller) return;
    const engine::RigidBody* body = rocket.rb2d.Get();
    const engine::Vector2 centre = body ? body->position() : rocket.transform()->position().XY();
    controller->CreateShakeEffect(intensity, kShakeDuration, kShakeRange, ToGlobal(centre));
}

}  // namespace Tavo
