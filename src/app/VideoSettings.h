#pragma once
#include "src/app/VideoSettingsData.h"
#include "src/foundation/io/SettingsBase.h"
#include "src/foundation/variables/Bool_Local.h"
#include "src/foundation/variables/Float_Local.h"

#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace Tavo {

class ToggleButton;

// The player's display settings on phones, kept in the "VideoSettings" file: free rotation, frame rate,
// menu scale and opacity, camera shake, orbit lines and anti-aliasing. It also publishes the values that
// other components follow: whether the current scene allows rotation, and the menu scale and opacity.
class VideoSettings : public SettingsBase<VideoSettingsData> {
public:
    using Data = VideoSettingsData;

    static inline engine::Ref<VideoSettings> main;

    std::vector<int> fpsOptions{30, 60, 75, 90, 100, 120, 144};
    // Set by the scene loader at every scene change: rotation is allowed in the build and flight scenes.
    Variables::Bool_Local enableFreeOrientation{false};
    Variables::Float_Local menuScale{0.75f};
    Variables::Float_Local menuOpacity{1.0f};

    // The switches of the settings screen; a switch that is not there is skipped.
    engine::Ref<ToggleButton> autoRotate;
    engine::Ref<ToggleButton> shakesToggle;
    engine::Ref<ToggleButton> fxaaToggle;
    // The rest of the settings screen lives above this layer and shows the record again whenever this is
    // raised: after loading, after the orbit-line count snaps, after a new frame rate. True: at once,
    // false: animated.
    engine::HandlerList<bool> onControlsChanged;

    // 0.8 to 1.2 from the menu-scale slider.
    float GetMenuScale() const;

    void ToggleFreeOrientation();
    void ToggleCameraShake();
    void ToggleFXAA();
    void SetMenuScale(float value);    // slider 0 to 1
    void SetMenuOpacity(float value);  // slider 0 to 1
    // Slider 0 to 1 in tenths; 3 is the least count.
    void SetOrbitLineCount(float value);
    // One of fpsOptions, chosen from the frame-rate menu.
    void SetFps(int fps);

    // Whether this device has the anti-aliasing shader; without it FXAA stays off.
    static bool SupportsFXAA();

    // Screen orientation and target frame rate from the record.
    void ApplySettings();
    void UpdateUI(bool instant);

protected:
    std::string FileName() const override { return "VideoSettings"; }
    void OnLoad() override;
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace Tavo
