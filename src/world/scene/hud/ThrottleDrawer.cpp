/*
 * Ties the throttle of the player's rocket to the HUD slider, texts, button and keys. A player
 * change stores the rocket's throttle in the `throttle` variable, whose handlers move the
 * subscriptions to the new object and recompute visibility. Slider and key input passes
 * CanUseThrottle and is then written to the Throttle; handlers on that object refresh the texts
 * and the slider, so the display follows the data and not the input. Slider positions and throttle
 * values are related by a power curve and must be converted before one is used as the other.
 */
#include "src/world/scene/hud/ThrottleDrawer.h"

#include "src/world/Rocket.h"
#include "src/world/scene/PlayerController.h"

#include "src/app/Base.h"
#include "src/app/SceneLoader.h"
#include "src/career/CareerManager.h"
#include "src/app/services/CareerState.h"
#include "src/app/services/GameManager.h"
#include "src/app/services/WorldTime.h"
#include "src/foundation/logging/NoLogger.h"
#include "src/input/KeybindingsPC.h"
#include "src/parts/Units.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/FillSlider.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Tavo::World {
namespace {

// A missing WorldTime counts as realtime, so its absence alone does not block the throttle.
bool RealtimePhysics() {
    return !WorldTime::main || WorldTime::main->realtimePhysics.Value();
}

// NaN (a negative base under the curve) counts as 0.
float ClampedOrZero(float value) {
    // std::clamp hands NaN back unchanged because its comparisons are false, so NaN has to be
    // caught first.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// The exponents 0.625 and 1.6 are reciprocals, so the two conversions undo each other between 0
// and 1. A throttle of 0.33 sits at about slider 0.5, which leaves the upper half of the travel
// for the other 67%.
float ThrottleDrawer::ToSliderPosition(float percent) {
    const float position = std::pow(percent, kToSlider);
    return std::isnan(position) ? 0.0f : position;
}

float ThrottleDrawer::FromSliderPosition(float position) {
    return ClampedOrZero(std::pow(position, kFromSlider));
}

// The first checks fail without a message even when `showMessage` is set; a message can come only
// from HasControl, which is given either the toast or a logger that lives just for this call.
bool ThrottleDrawer::CanUseThrottle(bool showMessage) const {
    if (!RealtimePhysics() || !throttle.Value()) return false;
    const PlayerController* controller = PlayerController::main.Get();
    if (!controller) return false;
    NoLogger discard;
    return controller->HasControl(showMessage ? MsgDrawer::MainOrNone() : static_cast<MsgLogger&>(discard));
}

void ThrottleDrawer::ToggleThrottle() {
    if (!CanUseThrottle(true)) return;
    // CanUseThrottle has already established that there is a throttle, so it is used without
    // another null check.
    Throttle* held = throttle.Value().Get();
    held->throttleOn.SetValue(!held->throttleOn.Value());
}

void ThrottleDrawer::AdjustThrottle(float delta) {
    if (!CanUseThrottle(false)) return;
    Throttle* held = throttle.Value().Get();
    // The step is added on the slider's scale, so a held key moves the slider evenly. From
    // throttle 0.33 a delta of 0.1 goes from position 0.5 to 0.6, which is a throttle of about
    // 0.44. Stepping past either end stops at 0 or 1.
    held->throttlePercent.SetValue(
        FromSliderPosition(ToSliderPosition(held->throttlePercent.Value()) + delta));
}

void ThrottleDrawer::SetFromSlider(float position) {
    if (!CanUseThrottle(true)) return;
    throttle.Value()->throttlePercent.SetValue(FromSliderPosition(position));
}

void ThrottleDrawer::OnSlide(float position) {
    SetFromSlider(position);
    // If SetFromSlider refused the input, the throttle did not change and no handler runs, so the
    // slider is put back to the held value here.
    UpdatePercentDisplay();
}

void ThrottleDrawer::OnStart() {
    started_ = true;
    if (PlayerController* controller = PlayerController::main.Get()) {
        controller->player += engine::Handler<Player_Local::Arg>::Bind(this, &ThrottleDrawer::OnPlayerChange);
        controller->hasControl += engine::Handler<>::Bind(this, &ThrottleDrawer::ApplyControlState);
    }
    // The two-argument handler needs the old value to detach from it; the one without arguments
    // only looks at the new state.
    throttle += engine::Handler<Throttle_Local::Arg, Throttle_Local::Arg>::Bind(
        this, &ThrottleDrawer::OnThrottleChange);
    throttle += engine::Handler<>::Bind(this, &ThrottleDrawer::UpdateVisibility);
    shown += engine::Handler<>::Bind(this, &ThrottleDrawer::UpdateVisibility);
    if (WorldTime* time = WorldTime::main.Get())
        time->realtimePhysics += engine::Handler<>::Bind(this, &ThrottleDrawer::UpdateVisibility);
    if (CareerManager* career = CareerManager::main.Get())
        career->OnStateLoaded += engine::Handler<>::Bind(this, &ThrottleDrawer::UpdateVisibility);
    if (FillSlider* slider = throttleSlider.Get()) {
        // The callback tests this reference before using the drawer, because the slider may call
        // it after the drawer is gone.
        const engine::Ref<ThrottleDrawer> self = this;
        slider->onSlide = [self](float position) {
            if (self) self->OnSlide(position);
        };
    }
    TranslationState::onChange() += engine::Handler<>::Bind(this, &ThrottleDrawer::UpdateEnableText);
    BindKeys();
}

void ThrottleDrawer::BindKeys() {
    KeybindingsData& keys = KeybindingsPC::keys();
    const engine::Ref<ThrottleDrawer> self = this;
    GameManager::AddOnKeyDown(&keys.toggleIgnition, [self] {
        if (self) self->ToggleThrottle();
    });
    // Both entries are indexed below, so a shorter list binds nothing. The first key sets the
    // minimum and the second the maximum.
    if (keys.minMaxThrottle.size() >= 2) {
        GameManager::AddOnKeyDown(&keys.minMaxThrottle[0], [self] {
            if (self) self->SetFromSlider(0.0f);
        });
        GameManager::AddOnKeyDown(&keys.minMaxThrottle[1], [self] {
            if (self) self->SetFromSlider(1.0f);
        });
    }
    if (keys.adjustThrottle.size() >= 2) {
        // The key-down only tells why the throttle cannot move; holding moves it silently.
        for (Key* key : {&keys.adjustThrottle[0], &keys.adjustThrottle[1]})
            GameManager::AddOnKeyDown(key, [self] {
                if (self) self->CanUseThrottle(true);
            });
        // Scaling by the frame time makes the speed independent of the frame rate: a frame of 0.02
        // s moves the slider by 0.01, and the full travel takes 2 s.
        GameManager::AddOnKey(&keys.adjustThrottle[0], [self] {
            if (self) self->AdjustThrottle(-kAdjustPerSecond * engine::Time::deltaTime());
        });
        GameManager::AddOnKey(&keys.adjustThrottle[1], [self] {
            if (self) self->AdjustThrottle(kAdjustPerSecond * engine::Time::deltaTime());
        });
    }
}

void ThrottleDrawer::OnDestroy() {
    // Set in OnStart, so a drawer destroyed before it started skips the removal.
    if (!started_) return;
    if (PlayerController* controller = PlayerController::main.Get())
        controller->hasControl -= engine::Handler<>::Bind(this, &ThrottleDrawer::ApplyControlState);
    throttle -= engine::Handler<Throttle_Local::Arg, Throttle_Local::Arg>::Bind(
        this, &ThrottleDrawer::OnThrottleChange);
    throttle -= engine::Handler<>::Bind(this, &ThrottleDrawer::UpdateVisibility);
    TranslationState::onChange() -= engine::Handler<>::Bind(this, &ThrottleDrawer::UpdateEnableText);
}

// A player that is not a rocket, or no player at all, fails the cast and clears the throttle,
// which in turn hides the window through UpdateVisibility.
void ThrottleDrawer::OnPlayerChange(Player_Local::Arg player) {
    auto* rocket = dynamic_cast<Rocket*>(player.Get());
    throttle.SetValue(rocket ? rocket->throttle : engine::Ref<Throttle>());
}

void ThrottleDrawer::OnThrottleChange(Throttle_Local::Arg old, Throttle_Local::Arg next) {
    // The old throttle must be detached, or changes on a rocket the player has left would still
    // trigger refreshes here. Either side may be null.
    if (Throttle* before = old.Get()) {
        before->throttleOn -= engine::Handler<>::Bind(this, &ThrottleDrawer::UpdateEnableText);
        before->throttlePercent -= engine::Handler<>::Bind(this, &ThrottleDrawer::UpdatePercentDisplay);
    }
    if (Throttle* now = next.Get()) {
        now->throttleOn += engine::Handler<>::Bind(this, &ThrottleDrawer::UpdateEnableText);
        now->throttlePercent += engine::Handler<>::Bind(this, &ThrottleDrawer::UpdatePercentDisplay);
    }
}

void ThrottleDrawer::UpdateVisibility() {
    // While the scene is being unloaded the window is left as it is.
    if (Base::sceneLoader && Base::sceneLoader->isUnloading) return;
    bool visible = false;
    if (CareerManager::FeatureAvailable(CareerState::throttleFeature) && throttle.Value())
        visible = shown.Value() && RealtimePhysics();
    // SetActive is called only when the state really changes, as several events can lead here with
    // the same result.
    if (engine::SceneObject* holder = menuHolder.Get(); holder && holder->activeSelf() != visible)
        holder->SetActive(visible);
}

// A missing controller counts as no control. The slider is not disabled here; SetFromSlider
// refuses its input instead.
void ThrottleDrawer::ApplyControlState() {
    const PlayerController* controller = PlayerController::main.Get();
    const bool control = controller && controller->hasControl.Value();
    if (TextAdapter* text = throttlePercentText.Get())
        text->SetColor({1, 1, 1, control ? 1.0f : kNoControlAlpha});
    if (Button* button = toggleThrottleButton.Get()) button->SetEnabled(control);
}

void ThrottleDrawer::UpdateEnableText() {
    const Throttle* held = throttle.Value().Get();
    TextAdapter* text = throttleEnableText.Get();
    if (!held || !text) return;
    // The translation is fetched on each call, since this also runs when the language changes.
    Tavo_Translation& texts = TranslationState::current();
    text->SetText((held->throttleOn.Value() ? texts.Throttle_On() : texts.Throttle_Off()).ToText());
}

void ThrottleDrawer::UpdatePercentDisplay() {
    const Throttle* held = throttle.Value().Get();
    if (!held) return;
    const float percent = held->throttlePercent.Value();
    if (TextAdapter* text = throttlePercentText.Get()) text->SetText(Units::FormatPercent(percent));
    if (FillSlider* slider = throttleSlider.Get()) slider->SetFillAmount(ToSliderPosition(percent), false);
}

}  // namespace Tavo::World
