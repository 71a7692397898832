/*
 * Keeps the scene's origin and frame velocity close to the viewed location and places the camera
 * and audio listener over it. SetViewLocation drives this, rebasing position, then velocity, then
 * the camera, between a before and an after notification. The static conversions read the offsets
 * of `main`, so OnCreate has to run before them. Frame updates grade the picture by height and
 * ease the framing; physics steps carry the origin along with the moving frame.
 */
#include "src/world/WorldView.h"

#include "src/world/Player.h"
#include "src/world/scene/PlayerController.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"

#include "src/app/Base.h"
#include "src/app/services/CameraManager.h"
#include "src/app/services/GameManager.h"
#include "src/app/services/WorldTime.h"
#include "src/foundation/util/RubberbandUtility.h"
#include "src/parts/rendering/PostProcessing.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Tavo {

namespace {

engine::Vector2 Narrow(Double2 v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}
Double2 Widen(engine::Vector2 v) {
    return {static_cast<double>(v.x), static_cast<double>(v.y)};
}

std::map<std::type_index, WorldView::FramingRule>& FramingRules() {
    static std::map<std::type_index, WorldView::FramingRule> rules;
    return rules;
}

}  // namespace

// Subtracts in double and narrows only the small remainder: a float near 6,000,000 m moves in
// steps of 0.5 m.
engine::Vector2 WorldView::ToLocalPosition(Double2 global) {
    return Narrow(global - main->positionOffset.Value());
}
Double2 WorldView::ToGlobalPosition(engine::Vector2 local) {
    return main->positionOffset.Value() + Widen(local);
}
engine::Vector2 WorldView::ToLocalVelocity(Double2 global) {
    return Narrow(global - main->velocityOffset.Value());
}
Double2 WorldView::ToGlobalVelocity(engine::Vector2 local) {
    return main->velocityOffset.Value() + Widen(local);
}

// With a step of 1000, 2600 gives 3000, 400 gives 0 and 1500 gives 2000, in the default rounding
// mode.
Double2 WorldView::GetOffset(Double2 v, double step) {
    return {std::nearbyint(v.x / step) * step, std::nearbyint(v.y / step) * step};
}

void WorldView::SetFramingRule(std::type_index kind, FramingRule rule) {
    FramingRules()[kind] = std::move(rule);
}

float WorldView::FramingTarget(const Player* player) {
    if (!player) return 0.5f;
    auto found = FramingRules().find(typeid(*player));
    return found == FramingRules().end() ? 0.5f : found->second(*player);
}

// Falls linearly with the logarithm of the distance: 1 up to 12 m, about 0.5 at 775 m and 0 from
// 50000 m, so the offset has faded out where UpdateCamera stops.
float WorldView::FramingWeight(float distance) {
    return 1.0f - std::clamp((std::log(distance) - 2.4849067f) / 8.334871f, 0.0f, 1.0f);
}

void WorldView::OnCreate() {
    // Set before the call because listeners such as WorldLoader read `main` to find the new view.
    main = this;
    onNewMain.Invoke();
}

void WorldView::OnStart() {
    viewDistance.OnChange() += engine::Handler<>::Bind(this, &WorldView::OnViewDistance);
    framing.OnChange() += engine::Handler<>::Bind(this, &WorldView::UpdateCamera);
    canVelocityOffset.OnChange() += engine::Handler<>::Bind(this, &WorldView::UpdateVelocityOffset);
}

bool WorldView::RealtimePhysics() {
    // Scenes without a world clock simulate everything near the view.
    return !WorldTime::main || WorldTime::main->realtimePhysics.Value();
}

void WorldView::SetViewLocation(const Location& location) {
    const bool mapOpen = mapTransform && mapTransform->sceneObject()->activeInHierarchy();
    if (GameManager::main && mapOpen && engine::Time::timeSinceSceneLoad() > 8.0f) return;

    const Location old = viewLocation;
    onViewLocationChange_Before.Invoke(old, location);
    viewLocation = location;
    // The offsets go first: UpdateCamera converts the location through them and would otherwise
    // place the camera relative to the old origin.
    UpdatePositionOffset();
    UpdateVelocityOffset();
    UpdateCamera();
    onViewLocationChange_After.Invoke(old, location);
}

void WorldView::UpdatePositionOffset() {
    const Double2 d = GetOffset(Widen(ToLocalPosition(viewLocation.position)), kPositionStep);
    // NaN fails this test too, so a NaN position leaves the origin alone.
    if (!(d.sqrMagnitude() >= 0.01)) return;
    // A view at local (2600, 0) moves the origin by (3000, 0) and ends at (-400, 0); listeners get
    // (-3000, 0). The offset is set first, so conversions inside a listener already use the new
    // origin.
    positionOffset.SetValue(positionOffset.Value() + d);
    onPositionOffset.Invoke(Narrow(-d));
}

void WorldView::UpdateVelocityOffset() {
    // While the offset is not allowed, d cancels whatever has built up, bringing the frame back to
    // rest in one go.
    const Double2 d = canVelocityOffset.Value()
                          ? GetOffset(Widen(ToLocalVelocity(viewLocation.velocity)), kVelocityStep)
                          : -velocityOffset.Value();
    if (!(d.sqrMagnitude() >= 0.01)) return;
    velocityOffset.SetValue(velocityOffset.Value() + d);
    onVelocityOffset.Invoke(Narrow(-d));
    if (!RealtimePhysics()) return;
    // Within SetViewLocation, UpdateCamera then overwrites this shift unless the view is in scaled
    // space; it stays when a canVelocityOffset change caused the update.
    const engine::Vector2 shift = Narrow(-d) * engine::Time::fixedDeltaTime();
    if (worldCamera) worldCamera->position.SetValue(worldCamera->position.Value() + shift);
    if (audioListener) {
        engine::Transform* listener = audioListener->transform();
        listener->SetPosition(listener->position() + engine::Vector3(shift.x, shift.y, 0.0f));
    }
}

// Moves the origin without raising onPositionOffset, since the frame itself travels: at 40 m/s and
// a 0.02 s step it advances 0.8 m and scene positions stay put.
void WorldView::PhysicsUpdate() {
    const Double2 velocity = velocityOffset.Value();
    if ((velocity.x == 0.0 && velocity.y == 0.0) || !RealtimePhysics()) return;
    positionOffset.SetValue(positionOffset.Value() +
                            velocity * static_cast<double>(engine::Time::fixedDeltaTime()));
}

void WorldView::OnViewDistance() {
    // Has to precede UpdateCamera, which tests it: coming back to 50000 m or less places the
    // camera again at once.
    scaledSpace.SetValue(viewDistance.Value() > kScaledSpaceThreshold);
    UpdateCamera();
}

void WorldView::UpdateCamera() {
    if (scaledSpace.Value()) return;
    const engine::Vector2 p = ToLocalPosition(viewLocation.position);
    const float distance = viewDistance.Value();
    const float weight = FramingWeight(distance);
    const engine::Vector2 f = framing.Value();
    const float c = (f.x - 0.5f) * weight;
    const float d = (f.y - 0.5f) * weight;
    if (worldCamera) {
        const auto [a, b] = worldCamera->GetFramingData();
        // With framing y at 0.4 and a distance of 12 m, d is -0.1 and the camera moves by b times
        // -1.2.
        worldCamera->position.SetValue(p + (a * c + b * d) * distance);
        worldCamera->distance.SetValue(distance);
    }
    if (audioListener) audioListener->transform()->SetPosition({p.x, p.y, -distance});
}

void WorldView::Update() {
    onUpdate.Invoke();
    UpdatePostProcessing();
    if (GameManager::main) UpdateFraming();
}

void WorldView::UpdatePostProcessing() {
    // Without a planet there is nothing to grade by; the scene start-up sets one before the first frame.
    const Planet* planet = viewLocation.planet.Get();
    if (!planet) return;
    const float height = static_cast<float>(viewLocation.Height());
    const PostProcessingModule::Key key =
        planet->data.postProcessing
            ? planet->data.postProcessing->GetKeyAtHeight(viewDistance.Value() + height)
            : PostProcessingModule::Key{};
    float starFactor = 1.0f;
    const bool hideStars = Base::planetLoader ? Base::planetLoader->solarSystemSettings.hideStarsInAtmosphere
                                              : SolarSystemSettings{}.hideStarsInAtmosphere;
    if (hideStars && planet->HasAtmosphereVisuals() && planet->data.atmosphereVisuals &&
        planet->data.atmosphereVisuals->GRADIENT) {
        // starFactor rises from 0 to 1 between 1.2 and 1.8 times the gradient's height, so 1.5
        // times gives 0.5; 2500 m of view distance count as 1 m of height.
        const float x = (viewDistance.Value() / 2500.0f + height) /
                        static_cast<float>(planet->data.atmosphereVisuals->GRADIENT->height);
        starFactor = std::clamp((x - 1.2f) / 0.5999999f, 0.0f, 1.0f);
    }
    for (const engine::Ref<PostProcessing>& each : postProcessing)
        if (each) each->SetAmbient(key, starFactor);
}

void WorldView::UpdateFraming() {
    const World::PlayerController* controller = World::PlayerController::main.Get();
    const float target = FramingTarget(controller ? controller->player.Value().Get() : nullptr);
    const float smoothTime = std::min(controller ? controller->switchOffsetSmoothTime : 0.25f, 1.0f);
    const float y = RubberbandUtility::SmoothDamp(framing.Value().y, target, framingVelocity.y, smoothTime,
                                                  engine::Time::deltaTime());
    // Reaches UpdateCamera through the handler bound in OnStart; x goes back to the middle each
    // time.
    framing.SetValue({0.5f, y});
}

}  // namespace Tavo
