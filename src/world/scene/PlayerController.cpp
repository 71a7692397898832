#include "src/world/scene/PlayerController.h"

#include "src/app/VideoSettings.h"
#include "src/app/services/CameraManager.h"
#include "src/foundation/logging/MsgLogger.h"
#include "src/foundation/util/RubberbandUtility.h"
#include "src/translations/TranslationState.h"
#include "src/world/WorldCameras.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>

namespace Tavo::World {

void PlayerController::OnCreate() {
    main = this;
}

void PlayerController::OnStart() {
    cameraDistance.SetFilter([](float current, float proposed) { return FilterDistance(current, proposed); });
    cameraOffset.SetFilter([this](engine::Vector2, engine::Vector2 proposed) {
        if (Player* current = player.Value().Get())
            current->ClampTrackingOffset(proposed, cameraDistance.Value());
        return proposed;
    });
    player.OnChange() +=
        engine::Handler<Player_Local::Arg, Player_Local::Arg>::Bind(this, &PlayerController::OnPlayerChanged);
    cameraDistance.OnChange() += engine::Handler<>::Bind(this, &PlayerController::ApplyDistance);
}

void PlayerController::OnDestroy() {
    if (main.Get() == this) main = nullptr;
}

float PlayerController::FilterDistance(float current, float proposed) {
    // A zoom step on a broken distance (or a NaN from a bad save) must not leave the view lost.
    if (!std::isfinite(proposed)) return current;
    return std::clamp(proposed, kMinCameraDistance, kMaxCameraDistance);
}

void PlayerController::ApplyDistance() {
    if (WorldView* view = WorldView::main.Get()) view->viewDistance.SetValue(cameraDistance.Value());
    cameraOffset.SetValue(cameraOffset.Value());
}

void PlayerController::UpdateHasControl() {
    const Player* current = player.Value().Get();
    hasControl.SetValue(current && current->hasControl.Value());
}

void PlayerController::OnPlayerChanged(Player_Local::Arg /*old*/, Player_Local::Arg next) {
    const auto control = engine::Handler<>::Bind(this, &PlayerController::UpdateHasControl);
    const auto track = engine::Handler<>::Bind(this, &PlayerController::TrackPlayer);
    // The subscriptions follow the player we listen to, which a destroyed player leaves behind.
    if (Player* previous = listened.Get()) {
        previous->isPlayer.SetValue(false);
        previous->hasControl.OnChange() -= control;
        if (previous->location) previous->location->position.OnChange() -= track;
        cameraOffset.OnChange() -= track;
    }
    listened = next;
    cameraOffset.SetValue({});
    UpdateHasControl();
    Player* current = next.Get();
    if (!current) return;
    current->isPlayer.SetValue(true);
    current->hasControl.OnChange() += control;
    if (current->location) current->location->position.OnChange() += track;
    cameraOffset.OnChange() += track;
}

bool PlayerController::HasControl(MsgLogger& logger) const {
    if (!hasControl.Value()) logger.Log(TranslationState::current().No_Control_Msg().ToText());
    return hasControl.Value();
}

void PlayerController::SmoothChangePlayer(Player* next, float time) {
    lastSwitchTime = time;
    const WorldView* view = WorldView::main.Get();
    if (next && next->location && view) {
        const Double2 jump = view->ViewLocation().position - next->location->position.Value();
        switchOffset += engine::Vector2(static_cast<float>(jump.x), static_cast<float>(jump.y));
    }
    switchOffsetSmoothTime = time;
    TrackPlayer();
    player.SetValue(engine::Ref<Player>(next));
}

void PlayerController::SetOffset(engine::Vector2 offset, float time) {
    switchOffset += offset;
    switchOffsetSmoothTime = time;
    TrackPlayer();
}

void PlayerController::CreateShakeEffect(float strength, float duration, float range, Double2 worldPosition) {
    float falloff = 1.0f;
    if (range != 0.0f) {
        const WorldCameras* cameras = WorldCameras::main.Get();
        const Cameras::CameraManager* camera = cameras ? cameras->world_Camera.Get() : nullptr;
        if (!camera) return;  // nobody to feel it
        const Double2 at = WorldView::ToGlobalPosition(camera->position.Value());
        const double distance = (worldPosition - at).magnitude();
        falloff = std::clamp(1.0f - static_cast<float>(distance / static_cast<double>(range)), 0.0f, 1.0f);
    }
    shakeEffects.push_back({falloff * falloff * strength, duration, engine::Time::time()});
}

float PlayerController::ShakeStrength(const ShakeEffect& effect, float now) {
    const float c =
        effect.duration == 0.0f ? 0.0f : std::clamp((now - effect.startTime) / effect.duration, 0.0f, 1.0f);
    return effect.strength * (1.0f / (9.0f * c + 1.0f) - 0.1f * c);
}

int PlayerController::SwitchIndex(const std::vector<float>& screenX, int current, int offset, float cameraX) {
    const int count = static_cast<int>(screenX.size());
    if (count == 0) return -1;
    if (current >= 0 && current < count) {
        // A stable sort by x: a comparison that answers "before" for equal keys is no strict weak order.
        std::vector<int> order(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
        std::stable_sort(order.begin(), order.end(), [&screenX](int a, int b) {
            return screenX[static_cast<std::size_t>(a)] < screenX[static_cast<std::size_t>(b)];
        });
        const int at = static_cast<int>(std::find(order.begin(), order.end(), current) - order.begin());
        const int next = ((at + offset) % count + count) % count;
        return order[static_cast<std::size_t>(next)];
    }
    int best = -1;
    float bestScore = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float delta = (screenX[static_cast<std::size_t>(i)] - cameraX) * static_cast<float>(offset);
        const float score = -(std::abs(delta) + (delta > 0.0f ? 0.0f : 1000000.0f));
        if (best < 0 || score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

float PlayerController::ShakeSum() {
    const float now = engine::Time::time();
    std::erase_if(shakeEffects,
                  [now](const ShakeEffect& effect) { return !(now < effect.startTime + effect.duration); });
    float sum = 0.0f;
    for (const ShakeEffect& effect : shakeEffects) sum += ShakeStrength(effect, now);
    return sum;
}

void PlayerController::TrackPlayer() {
    const Player* current = player.Value().Get();
    WorldView* view = WorldView::main.Get();
    if (!current || !current->location || !view) return;
    Location location = current->location->Value();
    location.position = location.position + (cameraOffset.Value() + switchOffset);
    const VideoSettings* video = VideoSettings::main.Get();
    if (!video || video->settings.cameraShake) {
        const float sum = ShakeSum();
        if (sum > 0.0f)
            location.position = location.position + engine::Random::shared().InsideUnitCircle() * sum;
    }
    view->SetViewLocation(location);
}

void PlayerController::LateUpdate() {
    if (switchOffset.x != 0.0f || switchOffset.y != 0.0f) {
        const float dt = engine::Time::deltaTime();
        switchOffset.x =
            RubberbandUtility::SmoothDamp(switchOffset.x, 0.0f, switchVelocity.x, switchOffsetSmoothTime, dt);
        switchOffset.y =
            RubberbandUtility::SmoothDamp(switchOffset.y, 0.0f, switchVelocity.y, switchOffsetSmoothTime, dt);
    }
    if (player.Value().Get() && engine::Time::timeScale() > 0.0f) TrackPlayer();
}

}  // namespace Tavo::World
