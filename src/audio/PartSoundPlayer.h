#pragma once
#include "src/audio/Sound.h"

#include <vector>

namespace Tavo {

// The handle of one 3D play of a sound effect, one source per sound on the target object: the caller
// plays it again, stops it, re-pitches it and changes its volume through it.
class PartSoundPlayer {
public:
    // The sound player plays a new one and applies its volume at once.
    PartSoundPlayer(std::vector<SoundSource> sources, float volume);

    // From the start, each sound after its delay.
    void Play();
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float v);
    // Source volume = sound volume x this volume x the sound-volume setting, for every source still there.
    void UpdateVolume() const;
    // Source pitch = sound pitch x p.
    void SetPitch(float p);

    std::vector<SoundSource> sources;
    float volume;
};

}  // namespace Tavo
