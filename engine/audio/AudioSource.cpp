/*
 * Turns each source's settings into left and right gains, a pitch and a loop flag, and sends them
 * to the mixer under the voice id that Play returned. Changing a setting while a voice is held
 * resends them at once. Sources holding a voice also stand in a shared list, walked once a frame
 * so that movement is heard and ended voices are let go.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Sources that have a voice in the mixer.
std::vector<AudioSource*>& voiced() {
    static std::vector<AudioSource*> sources;
    return sources;
}

}  // namespace

AudioSource::~AudioSource() {
    // Also takes this source out of the voiced list, which holds plain pointers.
    Stop();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // NaN is tested first because std::clamp would pass it through.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    Send();
}
void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isnan(pitch) ? 1.0f : std::max(pitch, 0.0f);
    Send();
}
void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    Send();
}
void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = std::isnan(blend) ? 0.0f : std::clamp(blend, 0.0f, 1.0f);
    Send();
}
void AudioSource::SetMinDistance(float distance) {
    minDistance_ = std::max(distance, 0.0f);
    Send();
}
void AudioSource::SetMaxDistance(float distance) {
    maxDistance_ = std::max(distance, 0.0f);
    Send();
}
void AudioSource::SetPanStereo(float pan) {
    pan_ = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    Send();
}

void AudioSource::Play() {
    PlayDelayed(0);
}

void AudioSource::PlayDelayed(float seconds) {
    // Comes before the checks, so a source that cannot start now still falls silent.
    Stop();
    AudioMixer* mixer = AudioMixer::main();
    if (!clip_ || !mixer || !isActiveAndEnabled()) return;
    voice_ = mixer->Play(clip_, seconds, CurrentParameters());
    // The mixer returns 0 for an empty clip, and the source then stays off the list.
    if (voice_) voiced().push_back(this);
}

void AudioSource::Stop() {
    if (!voice_) return;
    if (AudioMixer* mixer = AudioMixer::main()) mixer->Stop(voice_);
    voice_ = 0;
    std::erase(voiced(), this);
}

bool AudioSource::isPlaying() const {
    const AudioMixer* mixer = AudioMixer::main();
    // The id can outlive its sound until the next SendAllParameters, so the mixer has the last
    // word.
    return voice_ && mixer && mixer->IsPlaying(voice_);
}

void AudioSource::OnDisable() {
    Stop();
}

float AudioSource::Rolloff(float distance, float min, float max) {
    if (!(distance > min)) return 1.0f;  // NaN distances count as near
    if (distance >= max) return 0.0f;
    // Here min < distance < max, so the divisor is above zero. With min 1 and max 5, a distance of
    // 2 gives 3 / 4 = 0.75.
    return (max - distance) / (max - min);
}

AudioMixer::VoiceParameters AudioSource::CurrentParameters() const {
    float level = volume_;
    if (spatialBlend_ > 0) {
        // Without a listener nothing is far away.
        float distance = 0;
        if (const AudioListener* listener = AudioListener::main())
            distance = Vector3::Distance(transform()->position(), listener->transform()->position());
        const float rolloff = Rolloff(distance, minDistance_, maxDistance_);
        // A blend of 0.5 with a roll-off of 0.75 gives 0.5 + 0.375 = 0.875 of the volume.
        level *= (1.0f - spatialBlend_) + spatialBlend_ * rolloff;
    }
    AudioMixer::VoiceParameters p;
    // Pan only lowers the side it moves away from: 0.25 gives left 0.75 and right 1, and the
    // centre leaves both full.
    p.gainLeft = level * (pan_ > 0 ? 1.0f - pan_ : 1.0f);
    p.gainRight = level * (pan_ < 0 ? 1.0f + pan_ : 1.0f);
    p.pitch = pitch_;
    p.loop = loop_;
    return p;
}

void AudioSource::Send() const {
    if (!voice_) return;
    if (AudioMixer* mixer = AudioMixer::main()) mixer->Update(voice_, CurrentParameters());
}

void AudioSource::SendAllParameters() {
    // A copy: a finished voice leaves the list as it is found out.
    const std::vector<AudioSource*> sources = voiced();
    for (AudioSource* s : sources) {
        if (!s->isPlaying()) {
            s->voice_ = 0;
            std::erase(voiced(), s);
            continue;
        }
        s->Send();
    }
}

}  // namespace engine
