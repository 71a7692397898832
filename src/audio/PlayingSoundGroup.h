#pragma once
#include "src/audio/Sound.h"

#include <vector>

namespace Tavo {

// One 2D play of a sound effect: the sources it started and the volume its caller asked for, kept so that a
// change of the sound-volume setting can level it again.
class PlayingSoundGroup {
public:
    PlayingSoundGroup(std::vector<SoundSource> sources, float volume);

    // Source volume = sound volume x group volume x the sound-volume setting, for every source still there.
    void UpdateVolume() const;
    // Some source of it still plays (or waits out its delay).
    bool IsPlaying() const;

    const std::vector<SoundSource>& sources() const { return sources_; }
    float volume() const { return volume_; }

private:
    std::vector<SoundSource> sources_;
    float volume_;
};

}  // namespace Tavo
