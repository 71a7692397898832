/*
 * Keeps the saved record and the published volumes in step: setters change both before saving, and
 * loading waits for OnStart.
 */
#include "src/audio/AudioSettings.h"

namespace Tavo {

void AudioSettings::SetSoundVolume(float value) {
    settings.soundVolume = value;
    soundVolume.SetValue(value);
    Save();
}

void AudioSettings::SetMusicVolume(float value) {
    settings.musicVolume = value;
    musicVolume.SetValue(value);
    Save();
}

float AudioSettings::CurrentSoundVolume() {
    return main ? main->soundVolume.Value() : 1.0f;
}

float AudioSettings::CurrentMusicVolume() {
    return main ? main->musicVolume.Value() : 1.0f;
}

void AudioSettings::OnLoad() {
    // Handlers run before the volumes are published, so they must read `settings`, not the
    // observable values.
    onLoaded.Invoke();
    soundVolume.SetValue(settings.soundVolume);
    musicVolume.SetValue(settings.musicVolume);
}

void AudioSettings::OnCreate() {
    main = this;
}

void AudioSettings::OnStart() {
    Load();
}

}  // namespace Tavo
