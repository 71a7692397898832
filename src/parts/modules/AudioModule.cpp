#include "src/parts/modules/AudioModule.h"

#include "src/audio/PartSoundPlayer.h"
#include "src/audio/SoundEffect.h"

#include "engine/core/Handler.h"

namespace Tavo {

AudioModule::AudioModule() {
    SkipFrameCallbacks();
}

void AudioModule::OnCreate() {
    // Both handlers run once at once and do nothing yet: before start-up a change is not heard.
    volume.OnChange() += engine::Handler<>::Bind(this, &AudioModule::OnVolumeChanged);
    pitch.OnChange() += engine::Handler<>::Bind(this, &AudioModule::OnPitchChanged);
}

void AudioModule::OnStart() {
    started = true;
    if (playOnStart) Play();
}

void AudioModule::Play() {
    if (player) {
        if (!player->IsPlaying()) player->Play();
        return;
    }
    if (soundEffect) player = soundEffect->Play3D(transform(), volume.Value(), loop);
}

void AudioModule::OnVolumeChanged() {
    if (!started) return;
    const float value = volume.Value();
    if (value > 0)
        Play();
    else if (player)
        player->Stop();
    if (player) player->SetVolume(value);
}

void AudioModule::OnPitchChanged() {
    // A player made later starts at its sounds' own pitch; this one reaches it with the next change.
    if (player) player->SetPitch(pitch.Value());
}

}  // namespace Tavo
