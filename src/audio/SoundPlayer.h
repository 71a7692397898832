#pragma once
#include "src/audio/PlayingSoundGroup.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace Tavo {

class PartSoundPlayer;
class SoundEffect;

// Plays the sound effects of the whole run (Base::sound). Interface sounds play in 2D on a pool of sources
// on this object, reused once they fall silent; world sounds play in 3D on new sources on the target object
// and come back as a PartSoundPlayer. Every playing sound's volume is its own volume x the caller's x the
// sound-volume setting, and every remembered play is levelled again when that setting changes.
class SoundPlayer : public engine::Behaviour {
public:
    // One source of the 2D pool under its current id.
    struct PooledSource {
        int id;
        engine::Ref<engine::AudioSource> source;
    };

    static inline engine::Ref<SoundPlayer> main;

    std::shared_ptr<const SoundEffect> clickSound;
    std::shared_ptr<const SoundEffect> pickupSound;
    std::shared_ptr<const SoundEffect> dropSound;
    std::shared_ptr<const SoundEffect> denySound;

    void PlaySound_2D(const SoundEffect& effect, float volume);
    // Null without a target.
    std::shared_ptr<PartSoundPlayer> PlaySound_3D(const SoundEffect& effect, engine::Transform* target,
                                                  float volume, bool loop);
    // Forgets the 3D plays (at every scene change; their sources go with their objects).
    void Clear3DSounds();

    // In the order the pool enumerates them.
    const std::vector<PooledSource>& sourcePool() const { return sourcePool_; }
    const std::vector<PlayingSoundGroup>& plays2D() const { return plays2D_; }
    const std::vector<std::shared_ptr<PartSoundPlayer>>& plays3D() const { return plays3D_; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::AudioSource* TakeFreeSource();
    void OnSoundVolumeChanged();

    std::vector<PooledSource> sourcePool_;
    int lastId_ = -1;
    std::vector<PlayingSoundGroup> plays2D_;
    std::vector<std::shared_ptr<PartSoundPlayer>> plays3D_;
};

}  // namespace Tavo
