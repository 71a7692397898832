#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class TextLabel;
}  // namespace engine

namespace Tavo {

class FillSlider;
class ToggleButton;
class VideoSettings;
class WrapperElement;

// The video page of the settings menu. It sits above the shell, so it binds its switches, sliders,
// frame-rate text and layout to VideoSettings::main when it starts (handing the switches to the settings),
// and shows the record again whenever the settings ask their controls to refresh. A control that is not
// there is skipped.
class VideoSettingsScreen : public engine::Behaviour {
public:
    // Template fields.
    engine::Ref<ToggleButton> autoRotate;
    engine::Ref<ToggleButton> shakesToggle;
    engine::Ref<ToggleButton> fxaaToggle;
    engine::Ref<FillSlider> menuScaleSlider;
    engine::Ref<FillSlider> menuOpacitySlider;
    engine::Ref<FillSlider> conicSectionsCountSlider;
    engine::Ref<engine::TextLabel> fpsText;
    engine::Ref<WrapperElement> settingsMenuSizer;
    engine::Ref<engine::RectTransform> fxaaHolder;

    // Bound to the frame-rate button: one button per offered rate.
    void OpenFPSMenu();
    // The switches (at once or animated), the frame rate and the three slider fills from the record,
    // without raising the sliders' events.
    void UpdateUI(bool instant);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void BindSwitches();
    void BindSliders();
    void LayOutMenu();
    void HideFXAARow();

    engine::Ref<VideoSettings> settings_;  // the settings this screen subscribed to
};

}  // namespace Tavo
