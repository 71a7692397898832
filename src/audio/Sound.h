#pragma once
#include "src/audio/SoundClips.h"

#include "engine/core/Ref.h"
#include "engine/core/templates/FieldKind.h"

#include <memory>
#include <string>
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

namespace engine {

// A sound's clip by name in record files (see SoundClips::Load), or null for none.
template <>
struct FieldKind<std::shared_ptr<AudioClip>> : detail::CopiedByValue<std::shared_ptr<AudioClip>> {
    static void Read(const JsonValue& value, std::shared_ptr<AudioClip>& out, FieldReadContext& context) {
        if (value.IsNull()) {
            out = nullptr;
            return;
        }
        if (!value.IsString()) context.FailType(value, "a sound clip name or null");
        out = Tavo::SoundClips::Load(value.AsString());
        if (!out) context.Fail("there is no usable sound clip named '" + value.AsString() + "'");
    }
};

}  // namespace engine
