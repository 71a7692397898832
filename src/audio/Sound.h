#pragma once
#include "engine/core/Ref.h"

#include <memory>
#include <utility>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Tavo {

// One sound of a sound effect: what plays and how.
struct Sound {
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1;  // the sound's own volume factor
    float pitch = 1;
    float delay = 0;   // seconds before it starts; 0 or less starts at once
    int range = 5000;  // 3D only: the distance at which it falls silent
};

// A sound with the audio source it plays on.
using SoundSource = std::pair<Sound, engine::Ref<engine::AudioSource>>;

}  // namespace Tavo
