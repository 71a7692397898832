#pragma once
#include "src/app/VideoSettingsPCData.h"
#include "src/foundation/io/SettingsBase.h"

#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class DropDown;
class Slider;
}  // namespace engine

namespace Tavo {

// The player's display settings on desktops, kept in the same "VideoSettings" file as on phones: window
// mode, resolution, interface scale and opacity, vertical sync, frame rate, camera shake, orbit lines and
// anti-aliasing, each with its drop-down or slider. Its option texts come from the text table, so it sits
// above the translations. Phone builds never create it. A control that is not there is skipped.
class VideoSettingsPC : public SettingsBase<VideoSettingsPCData> {
public:
    using Data = VideoSettingsPCData;

    static inline engine::Ref<VideoSettingsPC> main;

    // Template fields.
    engine::Ref<engine::DropDown> windowModeDropdown;
    engine::Ref<engine::DropDown> videoResolutionDropdown;
    engine::Ref<engine::DropDown> verticalSyncDropdown;
    engine::Ref<engine::DropDown> fpsDropdown;
    engine::Ref<engine::DropDown> shakesDropdown;
    engine::Ref<engine::DropDown> antiAliasingDropdown;
    engine::Ref<engine::Slider> uiScaleSlider;
    engine::Ref<engine::Slider> uiOpacitySlider;
    engine::Ref<engine::Slider> conicSectionsCountSlider;

    engine::HandlerList<> onScaleUIChanged;
    engine::HandlerList<> onOpacityChanged;

    // The display's sizes, each once, in its order; and the frame-rate texts. Filled once.
    std::vector<std::pair<int, int>> resolutions;
    std::vector<std::string> fpsOptions;
    bool optionsFilled = false;

    void FillOptionLists();
    // Raises the scale and opacity events, then asks the display for the frame rate, vertical sync, and
    // the stored resolution in the stored mode (the native size in exclusive full screen when the display
    // does not offer it).
    void ApplySettings();
    // Every control from the record, without raising their events.
    void UpdateUI();

    // The controls' handlers; each saves.
    void SetWindowMode(int option);
    void SetResolution(int option);
    void SetUIScale(float value);
    void SetUIOpacity(float value);
    void SetVerticalSync(int option);
    void SetFps(int option);
    void SetCameraShake(int option);
    void SetOrbitLinesCount(float value);
    void SetAntiAliasing(int option);

protected:
    std::string FileName() const override { return "VideoSettings"; }
    void OnLoad() override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Subscribe(bool add);
};

}  // namespace Tavo
