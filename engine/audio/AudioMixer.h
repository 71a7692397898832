#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class AudioClip;
class Engine;

// Sums the playing voices into interleaved stereo float frames. The output device's callback pulls with
// `Mix` on its own thread; the game starts, stops and adjusts voices from the main thread, and once a
// frame the audio sources send their current volume, roll-off and pan. When no device pulls, the mixer
// advances by each frame's real time itself, so sounds still end and playlists move on in silence.
// Pitch resamples by linear interpolation; there is no Doppler shift.
class AudioMixer {
public:
    using VoiceId = std::uint64_t;
    struct VoiceParameters {
        float gainLeft = 1.0f;
        float gainRight = 1.0f;
        float pitch = 1.0f;  // playback speed; 0 holds the sound where it is
        bool loop = false;
    };

    explicit AudioMixer(Engine& engine, int sampleRate = 48000);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    static AudioMixer* main() { return main_; }
    int sampleRate() const { return sampleRate_; }

    // Writes `frames` stereo frames (2 * frames floats), each sample clipped to [-1, 1]. Any thread.
    void Mix(float* out, int frames);
    // Whether the mixer advances by frame time itself (true until a device takes over; tests turn it off
    // and call Mix).
    void SetClockedByFrames(bool on) { clockedByFrames_ = on; }
    bool clockedByFrames() const { return clockedByFrames_; }

    // Main thread. A voice ends by itself at its clip's end unless it loops; ids are never reused.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float delaySeconds,
                 const VoiceParameters& parameters);
    void Stop(VoiceId voice);
    void Update(VoiceId voice, const VoiceParameters& parameters);
    // True from Play, through any delay, until the voice ends or is stopped.
    bool IsPlaying(VoiceId voice) const;

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;     // in clip frames
        std::int64_t delay = 0;  // output frames still to wait
        VoiceParameters parameters;
    };

    void OnFrameEnd();

    static inline AudioMixer* main_ = nullptr;

    Engine& engine_;
    int sampleRate_;
    bool clockedByFrames_ = true;
    mutable std::mutex mutex_;  // voices_ is shared with the device thread
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    std::vector<float> scratch_;  // output of frames mixed without a device
};

}  // namespace engine
