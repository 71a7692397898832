/*
 * Drives the audio sources of one sound effect together, each paired with the sound that gives its
 * volume, pitch and delay. Every method looks its sources up anew and skips those that are gone,
 * so the handle may outlive the object carrying them.
 */
#include "src/audio/PartSoundPlayer.h"

#include "src/audio/AudioSettings.h"

#include "engine/audio/AudioSource.h"

#include <utility>

namespace Tavo {

PartSoundPlayer::PartSoundPlayer(std::vector<SoundSource> sources, float volume)
    : sources(std::move(sources)), volume(volume) {}

void PartSoundPlayer::Play() {
    // A replay starts afresh instead of on top of a play still running.
    Stop();
    for (const auto& [sound, source] : sources) {
        engine::AudioSource* s = source.Get();
        if (!s) continue;
        if (sound.delay > 0)
            s->PlayDelayed(sound.delay);
        else
            s->Play();
    }
}

void PartSoundPlayer::Stop() {
    for (const auto& pair : sources)
        if (engine::AudioSource* s = pair.second.Get()) s->Stop();
}

bool PartSoundPlayer::IsPlaying() const {
    for (const auto& pair : sources)
        if (const engine::AudioSource* s = pair.second.Get(); s && s->isPlaying()) return true;
    return false;
}

void PartSoundPlayer::SetVolume(float v) {
    volume = v;
    UpdateVolume();
}

void PartSoundPlayer::UpdateVolume() const {
    const float setting = AudioSettings::CurrentSoundVolume();
    for (const auto& [sound, source] : sources)
        if (engine::AudioSource* s = source.Get()) s->SetVolume(sound.volume * volume * setting);
}

// The factor p is not stored: each call scales from the sound's own pitch, so repeated calls do
// not add up.
void PartSoundPlayer::SetPitch(float p) {
    for (const auto& [sound, source] : sources)
        if (engine::AudioSource* s = source.Get()) s->SetPitch(sound.pitch * p);
}

}  // namespace Tavo
