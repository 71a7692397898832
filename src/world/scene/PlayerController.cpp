/*
 * Steers the flight view: a tracking pass takes the current player's location, adds the drag
 * offset, the switch offset and a random shake, and hands the result to the WorldView. A pass
 * follows a change of the player's position, a change of the drag offset, and LateUpdate, which
 * also shrinks the switch offset. Input reaches the same state through handlers that BindInput
 * chains onto the input screen; zoom and drag pass the filters set in OnStart. However the player
 * is changed, OnPlayerChanged moves the subscriptions to the new one.
 */
#include "src/world/scene/PlayerController.h"

#include "src/app/VideoSettings.h"
#include "src/app/services/CameraManager.h"
#include "src/app/services/GameManager.h"
#include "src/app/services/WorldTime.h"
#include "src/foundation/logging/MsgLogger.h"
#include "src/foundation/util/RubberbandUtility.h"
#include "src/input/GameInputScreen.h"
#include "src/input/InputEndData.h"
#include "src/input/KeybindingsPC.h"
#include "src/input/TouchDelta.h"
#include "src/input/ZoomData.h"
#include "src/parts/PartHolder.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/parts/modules/RcsModule.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/world/MapPlayer.h"
#include "src/world/Physics.h"
#include "src/world/Rocket.h"
#include "src/world/WorldCameras.h"
#include "src/world/WorldLoader.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/FlightGameManager.h"
#include "src/world/scene/PartDrawPopup.h"
#include "src/world/scene/SelectionMenu.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world/scene/eva/PlantedFlag.h"
#include "src/world/staging/StagingDrawer.h"
#include "src/world_base/Planet.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Tavo::World {
namespace {

// A click picks an object only this close, as a share of the camera distance.
constexpr float kSelectReach = 0.03f;

// Screen x of a world position on the world camera; 0 without one.
float ScreenX(const Double2& position) {
    // Each link of the chain may be missing. All positions then get the same x of 0, and the
    // stable sort in SwitchIndex falls back to list order.
    const WorldCameras* cameras = WorldCameras::main.Get();
    const Cameras::CameraManager* manager = cameras ? cameras->world_Camera.Get() : nullptr;
    const engine::Camera* camera = manager ? manager->camera.Get() : nullptr;
    if (!camera) return 0.0f;
    const engine::Vector2 local = WorldView::ToLocalPosition(position);
    return camera->WorldToScreenPoint({local.x, local.y, 0.0f}).x;
}

// Takes only objects with a location, because SwitchPlayer reads it without another check.
template <class T>
void AddLoaded(std::vector<Player*>& out, const std::vector<engine::Ref<T>>& objects) {
    for (const engine::Ref<T>& object : objects)
        if (T* player = object.Get(); player && player->location && PlayerController::IsLoaded(*player))
            out.push_back(player);
}

template <class T>
void AddAll(std::vector<Player*>& out, const std::vector<engine::Ref<T>>& objects) {
    for (const engine::Ref<T>& object : objects)
        if (T* player = object.Get()) out.push_back(player);
}

}  // namespace

// The loader of a rocket's or astronaut's physics replaces the one found on the object itself,
// even when it is null; the object then counts as loaded.
bool PlayerController::IsLoaded(const Player& player) {
    const WorldLoader* loader = player.GetComponent<WorldLoader>();
    if (const auto* rocket = dynamic_cast<const Rocket*>(&player); rocket && rocket->physics)
        loader = rocket->physics->loader.Get();
    if (const auto* astronaut = dynamic_cast<const Astronaut_EVA*>(&player); astronaut && astronaut->physics)
        loader = astronaut->physics->loader.Get();
    return !loader || loader->Loaded();
}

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
    if (FlightGameManager* manager = FlightGameManager::main.Get())
        if (GameInputScreen* input = manager->world_Input.Get()) BindInput(*input);
}

void PlayerController::OnDestroy() {
    if (main.Get() == this) main = nullptr;
}

// std::clamp would hand a NaN straight back, because both of its comparisons are false, hence the
// check before it. From 35 m, a proposal of 3 m becomes 12 m and an infinite one leaves 35 m.
float PlayerController::FilterDistance(float current, float proposed) {
    // A zoom step on a broken distance (or a NaN from a bad save) must not leave the view lost.
    if (!std::isfinite(proposed)) return current;
    return std::clamp(proposed, kMinCameraDistance, kMaxCameraDistance);
}

// Setting the offset to its own value sends it through its filter again. That limit depends on the
// distance, so without this an offset clamped for the old distance would stay until the next drag.
void PlayerController::ApplyDistance() {
    if (WorldView* view = WorldView::main.Get()) view->viewDistance.SetValue(cameraDistance.Value());
    cameraOffset.SetValue(cameraOffset.Value());
}

void PlayerController::UpdateHasControl() {
    const Player* current = player.Value().Get();
    hasControl.SetValue(current && current->hasControl.Value());
}

// Each new handler takes the old one over by move before it replaces it, so both stay in one
// chain. Bind a screen once: a second call would wrap this controller's own handlers, and a zoom
// factor of 2 would act as 4. The handlers look the controller up at each call and do nothing once
// it is gone.
void PlayerController::BindInput(GameInputScreen& input) {
    const engine::Ref<PlayerController> self(this);
    input.onZoom = [self, previous = std::move(input.onZoom)](const ZoomData& zoom) {
        if (previous) previous(zoom);
        if (PlayerController* controller = self.Get()) controller->OnZoom(zoom);
    };
    input.onDrag = [self, previous = std::move(input.onDrag)](const TouchDelta& drag) {
        if (previous) previous(drag);
        if (PlayerController* controller = self.Get()) controller->OnDrag(drag);
    };
    input.onInputEnd = [self, previous = std::move(input.onInputEnd)](const InputEndData& data) {
        if (previous) previous(data);
        if (PlayerController* controller = self.Get()) controller->OnInputEnd(data);
    };
    // Read by position: previous, next.
    std::vector<Key>& keys = KeybindingsPC::keys().switchRocket;
    if (!keys.empty())
        input.keysNode.AddOnKeyDown(&keys[0], [self] {
            if (self) self->SwitchPlayer(-1);
        });
    if (keys.size() >= 2)
        input.keysNode.AddOnKeyDown(&keys[1], [self] {
            if (self) self->SwitchPlayer(1);
        });
}

// The factor multiplies the distance: 0.5 takes 35 m to 17.5 m, and 0.1 would give 3.5 m, which
// the filter raises to 12 m.
void PlayerController::OnZoom(const ZoomData& zoom) {
    cameraDistance.SetValue(cameraDistance.Value() * zoom.zoomFactor);
}

// Without a player the filter has no limit to apply, so the drag is dropped.
void PlayerController::OnDrag(const TouchDelta& drag) {
    if (player.Value().Get()) cameraOffset.SetValue(cameraOffset.Value() + drag.DeltaWorld(0.0f));
}

// Astronauts and flags come before the player's own parts, so one that stands close to the rocket
// can still be picked. Input that is not a left click goes no further than the current player, and
// in scaled space nothing is handled here.
void PlayerController::OnInputEnd(const InputEndData& data) {
    const WorldView* view = WorldView::main.Get();
    if (view && view->scaledSpace.Value()) return;
    const engine::Vector2 click = data.position.World(0.0f);
    const EvaManager* eva = EvaManager::main.Get();
    if (data.IsLeftClick() && eva) {
        std::vector<Player*> onFoot;
        AddAll(onFoot, eva->eva);
        AddAll(onFoot, eva->flags);
        if (TryWorldSelect(click, onFoot)) return;
    }
    if (Player* current = player.Value().Get(); current && current->OnInputEnd_AsPlayer(data)) return;
    if (!data.IsLeftClick()) return;
    std::vector<Player*> rockets;
    if (const GameManager* manager = GameManager::main.Get()) AddAll(rockets, manager->rockets);
    if (!TryWorldSelect(click, rockets)) Deselect();
}

bool PlayerController::TryWorldSelect(engine::Vector2 click, const std::vector<Player*>& objects) const {
    Player* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (Player* object : objects) {
        if (!object || object->isPlayer.Value()) continue;
        const float distance = object->TryWorldSelect(click);
        if (!nearest || distance < nearestDistance) {
            nearest = object;
            nearestDistance = distance;
        }
    }
    // The reach grows with the view: 1.05 m at a distance of 35 m, 0.36 m at 12 m. The negated
    // comparison also turns a NaN distance into a miss.
    if (!nearest || !(nearestDistance < cameraDistance.Value() * kSelectReach)) return false;
    if (SelectionMenu* menu = SelectionMenu::main.Get()) {
        SelectableObject* selectable = nearest->mapPlayer.Get();
        // A second click on the selected object clears it. The click counts as taken even without
        // a menu, so the caller does not go on to deselect.
        const bool already = menu->selected_World.Value().Get() == selectable;
        menu->selected_World.SetValue(already ? nullptr : engine::Ref<SelectableObject>(selectable));
    }
    return true;
}

void PlayerController::Deselect() {
    if (SelectionMenu* menu = SelectionMenu::main.Get()) menu->selected_World.SetValue(nullptr);
    if (StagingDrawer* drawer = StagingDrawer::main.Get()) drawer->SetSelected(nullptr);
    if (!BuildFeatureFlags::DisableAstronauts)
        if (PartDrawPopup* popup = PartDrawPopup::main.Get()) popup->Close();
}

std::vector<Player*> PlayerController::SwitchCandidates() {
    std::vector<Player*> candidates;
    if (const GameManager* manager = GameManager::main.Get()) AddLoaded(candidates, manager->rockets);
    if (const EvaManager* eva = EvaManager::main.Get()) {
        AddLoaded(candidates, eva->eva);
        AddLoaded(candidates, eva->flags);
    }
    return candidates;
}

// `at` stays -1 both without a player and with one that is not among the candidates. Only the
// first case goes on, to a choice by distance from the camera.
void PlayerController::SwitchPlayer(int offset) {
    const std::vector<Player*> candidates = SwitchCandidates();
    const Player* current = player.Value().Get();
    int at = -1;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i] == current) at = static_cast<int>(i);
    // Someone else than a candidate (far away, or on another world) keeps control.
    if (current && at < 0) return;
    std::vector<float> screenX;
    screenX.reserve(candidates.size());
    for (const Player* candidate : candidates)
        screenX.push_back(ScreenX(candidate->location->position.Value()));
    const WorldView* view = WorldView::main.Get();
    const float cameraX = view ? ScreenX(view->ViewLocation().position) : 0.0f;
    const int chosen = SwitchIndex(screenX, at, offset, cameraX);
    if (chosen < 0) return;
    SmoothChangePlayer(candidates[static_cast<std::size_t>(chosen)], 0.25f);
}

// The handlers are built anew at each call, so `-=` depends on two handlers with the same object
// and method being equal.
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
    // Runs before the null check, so that losing the player also turns `hasControl` off.
    UpdateHasControl();
    Player* current = next.Get();
    if (!current) return;
    current->isPlayer.SetValue(true);
    current->hasControl.OnChange() += control;
    if (current->location) current->location->position.OnChange() += track;
    cameraOffset.OnChange() += track;
    if (WorldTime* clock = WorldTime::main.Get()) clock->CheckStopTimewarp_ForChangedPlayer();
}

bool PlayerController::HasControl(MsgLogger& logger) const {
    if (!hasControl.Value()) logger.Log(TranslationState::current().No_Control_Msg().ToText());
    return hasControl.Value();
}

// Offsets the new player's view by what separates it from the present one, so the picture starts
// where it was. With the view at x 100, the new player at 30 and no earlier offset, switchOffset
// becomes 70, and 30 + 70 is 100 again; LateUpdate then lets it shrink to 0. A null `next` gives
// up control without a glide.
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

// Offsets add up while earlier ones still glide, but the newest time then applies to the whole
// sum.
void PlayerController::SetOffset(engine::Vector2 offset, float time) {
    switchOffset += offset;
    switchOffsetSmoothTime = time;
    TrackPlayer();
}

// The distance to the camera is measured once, here, so moving the camera later does not change
// the shake. The falloff is squared: at half the range it is 0.5, which leaves a quarter of the
// strength.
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

// Drops steeply, then fades. With c as the elapsed share, the factor is 1 at the start, 1/5.5 -
// 0.05, or about 0.13, halfway, and 0.1 - 0.1 = 0 at the end.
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
        // The remainder of a negative number is negative or zero in C++, so `count` is added
        // before the second remainder: with 3 candidates, going back from place 0 gives -1, then
        // 2.
        const int next = ((at + offset) % count + count) % count;
        return order[static_cast<std::size_t>(next)];
    }
    int best = -1;
    float bestScore = 0.0f;
    for (int i = 0; i < count; ++i) {
        // Multiplying by the offset makes the requested side positive, and the penalty ranks the
        // other side behind it. With cameraX 500 and offset 1, x 450 scores -1000050 and x 700
        // scores -200, so 700 wins although it is farther away. Of equal scores the first in the
        // list stays.
        const float delta = (screenX[static_cast<std::size_t>(i)] - cameraX) * static_cast<float>(offset);
        const float score = -(std::abs(delta) + (delta > 0.0f ? 0.0f : 1000000.0f));
        if (best < 0 || score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

// Ended effects are erased before the sum, so an effect of zero duration adds nothing, although
// ShakeStrength would report it at full strength.
float PlayerController::ShakeSum() {
    const float now = engine::Time::time();
    std::erase_if(shakeEffects,
                  [now](const ShakeEffect& effect) { return !(now < effect.startTime + effect.duration); });
    float sum = 0.0f;
    for (const ShakeEffect& effect : shakeEffects) sum += ShakeStrength(effect, now);
    return sum;
}

float PlayerController::RocketShake(Rocket& rocket) {
    PartHolder* parts = rocket.partHolder.Get();
    if (!parts) return 0.0f;
    // Thrust turns into shake in proportion: an engine with thrust 100 at throttle 0.5 gives 50 *
    // 0.00015 = 0.0075.
    float thrust = 0.0f;
    for (EngineModule* engine : parts->GetModules<EngineModule>())
        thrust += engine->thrust.Value() * engine->throttle_Out.Value();
    for (BoosterModule* booster : parts->GetModules<BoosterModule>())
        if (booster->IsBurning()) thrust += booster->thrustVector.Value().Magnitude();
    float sum = 0.00015f * thrust;
    // The first module with a firing thruster ends the search, so RCS adds 0.003 once, however
    // many fire.
    for (RcsModule* rcs : parts->GetModules<RcsModule>()) {
        const bool firing =
            std::any_of(rcs->thrusters.begin(), rcs->thrusters.end(), [](const auto& thruster) {
                const MoveModule* effect = thruster.effect.Get();
                return effect && effect->targetTime.Value() > 0.0f;
            });
        if (firing) return sum + 0.003f;
    }
    return sum;
}

// The temperature term levels off: 3000 gives 0.1, and it stays below 0.2 however hot the air
// gets, while pressure and shock count in proportion.
float PlayerController::AtmosphereShake(const Drag::Aero::AeroState& air) {
    return 0.0003f * air.pressure + 0.02f * air.shock + 0.2f * air.temperature / (air.temperature + 3000.0f);
}

// The air is judged at the player's own place, as TrackPlayer calls this before it adds the
// offsets.
float PlayerController::ShakeOf(Player& current, const Location& at) {
    float sum = ShakeSum();
    if (auto* rocket = dynamic_cast<Rocket*>(&current)) sum += RocketShake(*rocket);
    if (const Planet* planet = at.planet.Get(); planet && planet->IsInsideAtmosphere(at.position))
        sum += AtmosphereShake(Drag::Aero::GetTemperatureAndShockwave(at));
    return sum;
}

void PlayerController::TrackPlayer() {
    Player* current = player.Value().Get();
    WorldView* view = WorldView::main.Get();
    if (!current || !current->location || !view) return;
    Location location = current->location->Value();
    const VideoSettings* video = VideoSettings::main.Get();
    const float shake = !video || video->settings.cameraShake ? ShakeOf(*current, location) : 0.0f;
    location.position = location.position + (cameraOffset.Value() + switchOffset);
    // The random point lies within a circle of radius 1, so `shake` is the farthest the view can
    // stray from its place in this pass.
    if (shake > 0.0f)
        location.position = location.position + engine::Random::shared().InsideUnitCircle() * shake;
    view->SetViewLocation(location);
}

// Each axis is damped on its own, with switchVelocity carrying the speed from frame to frame.
// Tracking comes afterwards, so the shrunken offset shows in the same frame.
void PlayerController::LateUpdate() {
    if (switchOffset.x != 0.0f || switchOffset.y != 0.0f) {
        const float dt = engine::Time::deltaTime();
        switchOffset.x =
            RubberbandUtility::SmoothDamp(switchOffset.x, 0.0f, switchVelocity.x, switchOffsetSmoothTime, dt);
        switchOffset.y =
            RubberbandUtility::SmoothDamp(switchOffset.y, 0.0f, switchVelocity.y, switchOffsetSmoothTime, dt);
    }
    // With time stopped the view is not pointed again here, so it does not jitter with new random
    // shake points during a pause.
    if (player.Value().Get() && engine::Time::timeScale() > 0.0f) TrackPlayer();
}

}  // namespace Tavo::World
