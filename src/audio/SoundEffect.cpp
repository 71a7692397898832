/*
 * Forwards each play to the run's sound player; without one, the 2D call does nothing and the 3D
 * call returns null, so callers need no check beforehand.
 */
#include "src/audio/SoundEffect.h"

#include "src/app/Base.h"
#include "src/audio/PartSoundPlayer.h"
#include "src/audio/SoundPlayer.h"

namespace Tavo {

void SoundEffect::Play2D(float volume) const {
    if (SoundPlayer* player = Base::sound.Get()) player->PlaySound_2D(*this, volume);
}

std::shared_ptr<PartSoundPlayer> SoundEffect::Play3D(engine::Transform* target, float volume,
                                                     bool loop) const {
    SoundPlayer* player = Base::sound.Get();
    return player ? player->PlaySound_3D(*this, target, volume, loop) : nullptr;
}

}  // namespace Tavo
