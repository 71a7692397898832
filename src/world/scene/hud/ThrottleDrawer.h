#pragma once
#include "src/world/Player_Local.h"
#include "src/world/Throttle_Local.h"

#include "src/foundation/variables/Bool_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tavo {
class Button;
class FillSlider;
class TextAdapter;
}  // namespace Tavo

namespace Tavo::World {

// The flight HUD's throttle window: a vertical slider that sets the player rocket's throttle, its percent
// and the ignition switch, with the throttle keys. Hidden whenever the throttle cannot be used.
class ThrottleDrawer : public engine::Behaviour {
public:
    // The slider follows a curve so that low throttle gets more of the travel.
    static constexpr float kToSlider = 0.625f;
    static constexpr float kFromSlider = 1.6f;
    static constexpr float kAdjustPerSecond = 0.5f;  // slider travel per second of game time
    static constexpr float kNoControlAlpha = 0.4f;

    engine::Ref<engine::SceneObject> menuHolder;
    engine::Ref<TextAdapter> throttleEnableText;
    engine::Ref<TextAdapter> throttlePercentText;
    engine::Ref<Button> toggleThrottleButton;
    engine::Ref<FillSlider> throttleSlider;
    // Set by the HUD layout.
    Variables::Bool_Local shown;
    Throttle_Local throttle;

    void ToggleThrottle();
    void OnSlide(float position);
    // Realtime physics, a throttle and control; "No control" goes to the toast when `showMessage`.
    bool CanUseThrottle(bool showMessage) const;
    // Moves the slider position by `delta`; silent when the throttle cannot be used.
    void AdjustThrottle(float delta);
    void SetFromSlider(float position);
    static float ToSliderPosition(float percent);
    // The throttle for a slider position, 0 for a position that gives no number.
    static float FromSliderPosition(float position);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnPlayerChange(Player_Local::Arg player);
    void OnThrottleChange(Throttle_Local::Arg old, Throttle_Local::Arg next);
    void UpdateVisibility();
    void ApplyControlState();
    void UpdateEnableText();
    void UpdatePercentDisplay();
    void BindKeys();

    bool started_ = false;
};

}  // namespace Tavo::World
