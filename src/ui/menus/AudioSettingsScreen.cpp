/*
 * Connects two sliders to the audio settings and shows the stored volumes in them. OnStart binds
 * the sliders' changes to the setters and subscribes UpdateUI to the load event; OnDestroy ends
 * that subscription.
 */
#include "src/ui/menus/AudioSettingsScreen.h"

#include "src/audio/AudioSettings.h"
#include "src/ui/widgets/FillSlider.h"

#include "engine/core/Handler.h"

namespace Tavo {

void AudioSettingsScreen::OnStart() {
    AudioSettings* settings = AudioSettings::main.Get();
    // Without settings at the start `settings_` stays empty, and UpdateUI and OnDestroy then do
    // nothing.
    if (!settings) return;
    // Kept so that OnDestroy unsubscribes from this same object even if `main` has changed by
    // then.
    settings_ = settings;
    const engine::Ref<AudioSettings> target(settings);
    if (FillSlider* slider = soundSlider.Get()) slider->SlideTo(target, &AudioSettings::SetSoundVolume);
    if (FillSlider* slider = musicSlider.Get()) slider->SlideTo(target, &AudioSettings::SetMusicVolume);
    settings->onLoaded += engine::Handler<>::Bind(this, &AudioSettingsScreen::UpdateUI);
    // The settings may have loaded before this screen existed; if not, their load refreshes us again.
    UpdateUI();
}

void AudioSettingsScreen::OnDestroy() {
    // The handler is bound to the same object and method as in OnStart, so that the removal
    // matches it.
    if (AudioSettings* settings = settings_.Get())
        settings->onLoaded -= engine::Handler<>::Bind(this, &AudioSettingsScreen::UpdateUI);
}

void AudioSettingsScreen::UpdateUI() {
    const AudioSettings* settings = settings_.Get();
    if (!settings) return;
    if (FillSlider* slider = soundSlider.Get()) slider->SetFillAmount(settings->settings.soundVolume, false);
    if (FillSlider* slider = musicSlider.Get()) slider->SetFillAmount(settings->settings.musicVolume, false);
}

}  // namespace Tavo
