/*
 * Ties the video page's widgets to the shared VideoSettings object, which owns the record.
 * Switches and sliders call its methods, and its change event comes back to UpdateUI, which copies
 * the record into the widgets. The screen remembers the settings it was bound to, and binding,
 * refreshing and unsubscribing go through that reference. Opening the frame-rate list looks up the
 * current settings instead.
 */
#include "src/ui/menus/VideoSettingsScreen.h"

#include "src/app/VideoSettings.h"
#include "src/input/ScreenManager.h"
#include "src/ui/layout/WrapperElement.h"
#include "src/ui/menus/ButtonBuilder.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/widgets/FillSlider.h"
#include "src/ui/widgets/ToggleButton.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UI.h"

#include <memory>
#include <string>
#include <vector>

namespace Tavo {

// Without settings at this moment nothing is bound, and UpdateUI and OnDestroy then return early
// because settings_ stays empty.
void VideoSettingsScreen::OnStart() {
    if (VideoSettings* settings = VideoSettings::main.Get()) {
        // Must be set before the two binders run: both read settings_, and BindSwitches uses it
        // without a null check.
        settings_ = settings;
        BindSwitches();
        BindSliders();
        settings->onControlsChanged += engine::Handler<bool>::Bind(this, &VideoSettingsScreen::UpdateUI);
        settings->menuScale.OnChange() += engine::Handler<>::Bind(this, &VideoSettingsScreen::LayOutMenu);
        // The settings may have loaded before this screen existed; if not, their load refreshes us again.
        UpdateUI(true);
    }
    // Outside the block above because support for FXAA does not depend on a settings object being
    // there.
    if (!VideoSettings::SupportsFXAA()) HideFXAARow();
}

// Unsubscribes from the remembered settings rather than from main, which may point to another
// object or to nothing by now.
void VideoSettingsScreen::OnDestroy() {
    VideoSettings* settings = settings_.Get();
    if (!settings) return;
    settings->onControlsChanged -= engine::Handler<bool>::Bind(this, &VideoSettingsScreen::UpdateUI);
    settings->menuScale.OnChange() -= engine::Handler<>::Bind(this, &VideoSettingsScreen::LayOutMenu);
}

// The settings receive the switches themselves, and UpdateUI later reaches them through the
// settings.
void VideoSettingsScreen::BindSwitches() {
    VideoSettings* settings = settings_.Get();
    settings->autoRotate = autoRotate;
    settings->shakesToggle = shakesToggle;
    settings->fxaaToggle = fxaaToggle;
    const engine::Ref<VideoSettings> target(settings);
    // Pairs the method that flips a setting with the field that shows its state; the two must
    // belong to the same setting, or a switch would display another one's value.
    auto bind = [&target](ToggleButton* toggle, void (VideoSettings::*flip)(),
                          bool VideoSettings::Data::*member) {
        if (!toggle) return;
        // The callbacks outlive this function, so they hold copies of the reference and the member
        // pointers. If the settings are gone, a press does nothing and the switch reads as off.
        toggle->Bind(
            [target, flip] {
                if (VideoSettings* s = target.Get()) (s->*flip)();
            },
            [target, member] {
                const VideoSettings* s = target.Get();
                return s && s->settings.*member;
            });
    };
    bind(autoRotate.Get(), &VideoSettings::ToggleFreeOrientation, &VideoSettings::Data::freeOrientation);
    bind(shakesToggle.Get(), &VideoSettings::ToggleCameraShake, &VideoSettings::Data::cameraShake);
    bind(fxaaToggle.Get(), &VideoSettings::ToggleFXAA, &VideoSettings::Data::FXAA);
}

void VideoSettingsScreen::BindSliders() {
    const engine::Ref<VideoSettings> settings = settings_;
    if (FillSlider* slider = menuScaleSlider.Get()) slider->SlideTo(settings, &VideoSettings::SetMenuScale);
    if (FillSlider* slider = menuOpacitySlider.Get())
        slider->SlideTo(settings, &VideoSettings::SetMenuOpacity);
    // This slider is wired by hand because its fill has to be kept apart from the whole count it
    // sets.
    if (FillSlider* slider = conicSectionsCountSlider.Get()) {
        slider->heldSaves = settings;
        const engine::Ref<FillSlider> self(slider);
        slider->onSlide = [settings, self](float value) {
            VideoSettings* s = settings.Get();
            FillSlider* dragged = self.Get();
            if (!s || !dragged) return;
            // The fill snaps to whole counts, but the drag keeps its own position: otherwise every hold
            // step smaller than half a tenth would snap back and a slow drag would never move the count.
            const float position = dragged->fillValue;
            // The fill is read before this call and put back after it, since the call can refresh
            // the slider and overwrite the fill.
            s->SetOrbitLineCount(value);
            dragged->fillValue = position;
        };
    }
}

// Runs once from OnStart with true and then whenever the settings raise onControlsChanged, which
// passes its own flag.
void VideoSettingsScreen::UpdateUI(bool instant) {
    const VideoSettings* settings = settings_.Get();
    if (!settings) return;
    // Only the switches animate; fills and the text change at once.
    for (const engine::Ref<ToggleButton>& toggle :
         {settings->autoRotate, settings->shakesToggle, settings->fxaaToggle})
        if (ToggleButton* button = toggle.Get()) button->UpdateUI(instant);
    const VideoSettings::Data& record = settings->settings;
    if (engine::TextLabel* label = fpsText.Get()) label->SetText(std::to_string(record.fps));
    if (FillSlider* slider = menuScaleSlider.Get()) slider->SetFillAmount(record.menuScale, false);
    if (FillSlider* slider = menuOpacitySlider.Get()) slider->SetFillAmount(record.menuOpacity, false);
    // The fill is a tenth of the count: 7 lines fill the slider to 0.7, and 10 fill it completely.
    if (FillSlider* slider = conicSectionsCountSlider.Get())
        slider->SetFillAmount(static_cast<float>(record.orbitLinesCount) / 10.0f, false);
}

// Needs both the settings and a screen manager; without either one no menu opens.
void VideoSettingsScreen::OpenFPSMenu() {
    VideoSettings* settings = VideoSettings::main.Get();
    if (!settings || !ScreenManager::main) return;
    std::vector<std::shared_ptr<ButtonBuilder>> buttons;
    const engine::Ref<VideoSettings> target(settings);
    // Each button keeps its own copy of the rate, and looks the settings up again when pressed
    // because they may be gone while the menu is open.
    for (const int fps : settings->fpsOptions) {
        // The button closes nothing itself: the choice closes the menu before it applies.
        auto choose = [target, fps] {
            if (ScreenManager* current = ScreenManager::main.Get()) current->CloseCurrent();
            if (VideoSettings* s = target.Get()) s->SetFps(fps);
        };
        buttons.push_back(ButtonBuilder::Create(
                              nullptr, [fps] { return std::to_string(fps); }, choose, CloseMode::None)
                              ->SetMinSize(300, 60));
    }
    MenuGenerator::OpenButtonList(nullptr, std::move(buttons), CloseMode::Current);
}

// Called whenever the menu scale changes, so that the menu is laid out again from its sizer.
void VideoSettingsScreen::LayOutMenu() {
    if (WrapperElement* sizer = settingsMenuSizer.Get()) sizer->ActAsRoot();
}

// The row is switched off first so that the rebuild of its parent leaves it out; only then does
// the sizer update its hierarchy. Without a holder the layout is left untouched.
void VideoSettingsScreen::HideFXAARow() {
    engine::RectTransform* holder = fxaaHolder.Get();
    if (!holder) return;
    holder->sceneObject()->SetActive(false);
    if (engine::Transform* parent = holder->transform()->parent())
        engine::UI::RebuildLayoutNow(engine::RectTransform::Of(parent));
    if (WrapperElement* sizer = settingsMenuSizer.Get()) sizer->UpdateHierarchy();
}

}  // namespace Tavo
