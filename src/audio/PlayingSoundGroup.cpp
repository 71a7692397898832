/*
 * Keeps one play's sources with the sounds they were started from, sets their volumes from the
 * stored factors and tells whether one still plays, skipping sources that are gone.
 */
#include "src/audio/PlayingSoundGroup.h"

#include "src/audio/AudioSettings.h"

#include "engine/audio/AudioSource.h"

#include <utility>

namespace Tavo {

PlayingSoundGroup::PlayingSoundGroup(std::vector<SoundSource> sources, float volume)
    : sources_(std::move(sources)), volume_(volume) {}

void PlayingSoundGroup::UpdateVolume() const {
    const float setting = AudioSettings::CurrentSoundVolume();
    // Sound volume 0.5, group volume 0.8 and setting 0.5 give 0.2.
    for (const auto& [sound, source] : sources_)
        if (engine::AudioSource* s = source.Get()) s->SetVolume(sound.volume * volume_ * setting);
}

bool PlayingSoundGroup::IsPlaying() const {
    for (const auto& pair : sources_)
        if (const engine::AudioSource* s = pair.second.Get(); s && s->isPlaying()) return true;
    return false;
}

}  // namespace Tavo
