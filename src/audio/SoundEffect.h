#pragma once
#include "src/audio/Sound.h"

#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace Tavo {

class PartSoundPlayer;

// A sound effect: sounds that play together, through the run's sound player (Base::sound).
class SoundEffect {
public:
    std::vector<Sound> sounds;

    // Without position, for the interface.
    void Play2D(float volume = 1) const;
    // On the target's object; null when there is no sound player or no target.
    std::shared_ptr<PartSoundPlayer> Play3D(engine::Transform* target, float volume, bool loop) const;
};

}  // namespace Tavo
