#include "src/audio/SoundPlayer.h"

#include "src/audio/AudioSettings.h"
#include "src/audio/PartSoundPlayer.h"
#include "src/audio/SoundEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <utility>

namespace Tavo {

void SoundPlayer::PlaySound_2D(const SoundEffect& effect, float volume) {
    // Finished plays only ever served the re-levelling, and a newer play sets the volume of any source it
    // reuses, so dropping them changes nothing that can be heard.
    std::erase_if(plays2D_, [](const PlayingSoundGroup& group) { return !group.IsPlaying(); });

    std::vector<SoundSource> pairs;
    pairs.reserve(effect.sounds.size());
    for (const Sound& sound : effect.sounds) {
        engine::AudioSource* source = TakeFreeSource();
        source->Stop();
        source->SetClip(sound.clip);
        source->SetPitch(sound.pitch);
        if (sound.delay > 0)
            source->PlayDelayed(sound.delay);
        else
            source->Play();
        pairs.emplace_back(sound, source);
    }
    PlayingSoundGroup group(std::move(pairs), volume);
    group.UpdateVolume();
    plays2D_.push_back(std::move(group));
}

std::shared_ptr<PartSoundPlayer> SoundPlayer::PlaySound_3D(const SoundEffect& effect,
                                                           engine::Transform* target, float volume,
                                                           bool loop) {
    if (!target) return nullptr;
    std::vector<SoundSource> pairs;
    pairs.reserve(effect.sounds.size());
    for (const Sound& sound : effect.sounds) {
        // The engine's sources never start on their own and have no Doppler shift, and their roll-off is
        // linear: full up to the minimum distance, silent from the maximum on.
        auto* source = target->sceneObject()->AddComponent<engine::AudioSource>();
        source->SetLoop(loop);
        source->SetClip(sound.clip);
        source->SetPitch(sound.pitch);
        source->SetMaxDistance(static_cast<float>(sound.range));
        source->SetMinDistance(1);
        source->SetSpatialBlend(1);
        source->SetPanStereo(0);
        pairs.emplace_back(sound, source);
    }
    auto player = std::make_shared<PartSoundPlayer>(std::move(pairs), volume);
    player->Play();
    player->UpdateVolume();
    plays3D_.push_back(player);
    return player;
}

void SoundPlayer::Clear3DSounds() {
    plays3D_.clear();
}

engine::AudioSource* SoundPlayer::TakeFreeSource() {
    std::erase_if(sourcePool_, [](const PooledSource& pooled) { return !pooled.source; });
    PooledSource* reuse = nullptr;
    for (PooledSource& pooled : sourcePool_) {
        engine::AudioSource* source = pooled.source.Get();
        if (source->isPlaying()) continue;
        source->SetClip(nullptr);
        if (!reuse) reuse = &pooled;
    }
    if (!reuse) {
        auto* source = sceneObject()->AddComponent<engine::AudioSource>();
        sourcePool_.push_back({++lastId_, source});
        return source;
    }
    // The reused source keeps its place in the enumeration order under its new id.
    reuse->id = ++lastId_;
    return reuse->source.Get();
}

void SoundPlayer::OnSoundVolumeChanged() {
    for (const PlayingSoundGroup& group : plays2D_) group.UpdateVolume();
    for (const auto& player : plays3D_) player->UpdateVolume();
}

void SoundPlayer::OnCreate() {
    main = this;
}

void SoundPlayer::OnStart() {
    if (AudioSettings* audio = AudioSettings::main.Get())
        audio->soundVolume.OnChange() += engine::Handler<>::Bind(this, &SoundPlayer::OnSoundVolumeChanged);
}

void SoundPlayer::OnDestroy() {
    if (AudioSettings* audio = AudioSettings::main.Get())
        audio->soundVolume.OnChange() -= engine::Handler<>::Bind(this, &SoundPlayer::OnSoundVolumeChanged);
}

}  // namespace Tavo
