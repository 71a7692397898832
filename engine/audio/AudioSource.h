#pragma once
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"

#include <memory>

namespace engine {

class AudioClip;

// Plays a clip through the mixer. The level is `volume`, blended by `spatialBlend` between flat (0) and
// fading with the distance to the listener (1): full up to `minDistance`, falling linearly to silence at
// `maxDistance`. `panStereo` moves the sound left (-1) or right (+1). Disabling the source stops it.
class AudioSource final : public Behaviour {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops what was playing; null clears it.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // playback speed, not below 0
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);  // clamped to [0, 1]
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float distance);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance);
    float panStereo() const { return pan_; }
    void SetPanStereo(float pan);  // clamped to [-1, 1]

    // From the start; a source already playing starts over. Nothing plays without a clip, a mixer, or
    // while the source is disabled.
    void Play();
    void PlayDelayed(float seconds);
    void Stop();
    // True from Play (through any delay) until the clip ends or the source stops.
    bool isPlaying() const;

    // Linear roll-off: 1 up to `min`, 0 from `max` on.
    static float Rolloff(float distance, float min, float max);
    // What this source sends the mixer now.
    AudioMixer::VoiceParameters CurrentParameters() const;
    // Sends every playing source's parameters (the mixer does this each frame).
    static void SendAllParameters();

protected:
    void OnDisable() override;

private:
    friend class AudioFields;

    void Send() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    float pan_ = 0.0f;
    AudioMixer::VoiceId voice_ = 0;
};

}  // namespace engine
