#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace Tavo {

// Sound clips by name, decoded once and shared. A clip comes from the built-in resources ("*.wav" under
// the asset folder) or, when there is none of that name, from the clips our sound generator writes into
// the build tree. Main thread only.
class SoundClips {
public:
    // Null, logged once per name, when no clip has that name or it cannot be decoded.
    static std::shared_ptr<engine::AudioClip> Load(std::string_view name);
    // Forgets the clips that nothing uses any more.
    static void ReleaseUnused();
    // Where the generated clips are.
    static std::filesystem::path GeneratedFolder();
};

}  // namespace Tavo
