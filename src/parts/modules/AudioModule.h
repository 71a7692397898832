#pragma once
#include "src/foundation/variables/Composed_Float.h"

#include "engine/core/Behaviour.h"

#include <memory>

namespace Tavo {

class PartSoundPlayer;
class SoundEffect;

// A part's positioned, possibly looping sound whose volume and pitch follow expressions over the part's
// variables: it starts when the volume rises above 0 and stops when it falls to 0. The first play makes
// the player (sources on this object); later plays reuse it.
class AudioModule : public engine::Behaviour {
public:
    AudioModule();

    std::shared_ptr<const SoundEffect> soundEffect;
    Variables::Composed_Float volume{"1"};
    Variables::Composed_Float pitch{"1"};
    bool playOnStart = false;
    bool loop = false;
    bool started = false;                     // set once the module's start-up has run
    std::shared_ptr<PartSoundPlayer> player;  // none until the sound first plays

    // Starts the sound, or plays it again from the start when it has fallen silent.
    void Play();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void OnVolumeChanged();
    void OnPitchChanged();
};

}  // namespace Tavo
