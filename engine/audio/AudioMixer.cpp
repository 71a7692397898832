/*
 * Keeps the list of playing voices and adds each into a stereo buffer, resampling from the clip's
 * rate to the output rate. Mix may run on a device thread, so it and the calls that start, stop,
 * adjust or query voices take the same mutex. At frame end the sources send their parameters
 * first; if no device pulls, that frame's length of sound is then mixed into a scratch buffer and
 * dropped, which moves the voices on.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(Engine& engine, int sampleRate)
    : engine_(engine), sampleRate_(sampleRate > 0 ? sampleRate : 48000) {
    assert(!main_ && "AudioMixer: only one may exist at a time");
    main_ = this;
    engine_.onFrameEnd += Handler<>::Keyed(HandlerKey(this), [this] { OnFrameEnd(); });
}

AudioMixer::~AudioMixer() {
    engine_.onFrameEnd.Remove(HandlerKey(this));
    main_ = nullptr;
}

void AudioMixer::OnFrameEnd() {
    // Called with the mutex free: the sources call back into IsPlaying and Update, which lock it
    // themselves, and it is not recursive.
    AudioSource::SendAllParameters();
    if (!clockedByFrames_) return;
    const double seconds = Time::unscaledDeltaTime();
    // At 48000 Hz a frame of 1/60 s gives 800 output frames.
    const int frames = static_cast<int>(std::lround(seconds * sampleRate_));
    if (frames <= 0) return;
    scratch_.resize(static_cast<size_t>(frames) * 2);
    Mix(scratch_.data(), frames);
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const AudioClip& clip = *v.clip;
        const std::vector<float>& data = clip.data();
        const int channels = clip.channels();
        const double length = clip.samples();
        // Clip frames to advance per output frame: a 24000 Hz clip on a 48000 Hz output moves 0.5
        // at pitch 1 and 1.0 at pitch 2.
        const double step =
            std::max(v.parameters.pitch, 0.0f) * clip.frequency() / static_cast<double>(sampleRate_);
        int i = 0;
        if (v.delay > 0) {
            // A delay of 1000 against 800 frames uses up the whole call and leaves 200; the next
            // call starts writing at frame 200.
            const std::int64_t wait = std::min<std::int64_t>(v.delay, frames);
            v.delay -= wait;
            i = static_cast<int>(wait);
        }
        for (; i < frames; ++i) {
            if (v.position >= length) {
                if (!v.parameters.loop || length <= 0) {
                    // Only marked here, because erasing would upset the loop over voices_; the
                    // erase_if below removes it.
                    v.position = -1;  // ended
                    break;
                }
                // Keeps the overshoot so a loop stays in time: 100.5 in a clip of 100 frames goes
                // on at 0.5.
                v.position = std::fmod(v.position, length);
            }
            const size_t index = static_cast<size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(index));
            size_t next = index + 1;
            // The last frame has no successor: a loop blends towards the first frame, other clips
            // hold the last value.
            if (next >= static_cast<size_t>(length)) next = v.parameters.loop ? 0 : index;
            const size_t c = static_cast<size_t>(channels);
            const float left = data[index * c] + (data[next * c] - data[index * c]) * frac;
            const float right = channels == 2
                                    ? data[index * c + 1] + (data[next * c + 1] - data[index * c + 1]) * frac
                                    : left;
            out[2 * i] += left * v.parameters.gainLeft;
            out[2 * i + 1] += right * v.parameters.gainRight;
            v.position += step;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position < 0; });
    for (size_t s = 0; s < static_cast<size_t>(frames) * 2; ++s) out[s] = std::clamp(out[s], -1.0f, 1.0f);
}

AudioMixer::VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float delaySeconds,
                                     const VoiceParameters& parameters) {
    // An id of 0 means no voice, which is why nextId_ starts at 1.
    if (!clip || clip->samples() == 0) return 0;
    Voice v;
    v.clip = std::move(clip);
    v.parameters = parameters;
    if (delaySeconds > 0)
        v.delay = static_cast<std::int64_t>(std::llround(static_cast<double>(delaySeconds) * sampleRate_));
    std::lock_guard lock(mutex_);
    v.id = nextId_++;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::Update(VoiceId voice, const VoiceParameters& parameters) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == voice) v.parameters = parameters;
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    if (voice == 0) return false;
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_)
        if (v.id == voice) return true;
    return false;
}

}  // namespace engine
