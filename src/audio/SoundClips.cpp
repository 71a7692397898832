/*
 * Looks a clip up by name in a process-wide cache, then in the engine's resources, then as a .wav
 * file in the generated folder, and decodes what it finds. The `found` flag of the two file
 * lookups separates a name without a file from a file that gives no clip: only the first goes on
 * to the next place and to the missing-clip message. The cache shares ownership of its clips, so
 * they stay loaded until ReleaseUnused sees no other owner.
 */
#include "src/audio/SoundClips.h"

#include "src/app/GeneratedAssets.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/assets/AudioClipFile.h"
#include "engine/core/Log.h"
#include "engine/core/assets/Resources.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Tavo {
namespace {

struct Cache {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> clips;
    std::set<std::string, std::less<>> reported;  // names already logged as missing or bad
};

Cache& cache() {
    static Cache instance;
    return instance;
}

std::shared_ptr<engine::AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string_view name,
                                          const std::string& where) {
    std::string error;
    auto clip = engine::AudioClip::FromWav(bytes, std::string(name), &error);
    if (!clip) engine::Log::Error("The sound clip " + where + " cannot be decoded: " + error);
    return clip;
}

std::shared_ptr<engine::AudioClip> FromResources(std::string_view name, bool& found) {
    const auto file = engine::Resources::Load<engine::AudioClipFile>(name);
    found = file != nullptr;
    if (!file) return nullptr;
    // `found` is already true here, so a read that throws ends the lookup with null and the
    // generated folder is not tried.
    try {
        const std::vector<std::byte> bytes = file->ReadBytes();
        return Decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, name,
                      file->file().displayPath);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return nullptr;
    }
}

std::shared_ptr<engine::AudioClip> FromGenerated(std::string_view name, bool& found) {
    const std::filesystem::path path = SoundClips::GeneratedFolder() / (std::string(name) + ".wav");
    std::ifstream in(path, std::ios::binary);
    found = in.is_open();
    if (!in) return nullptr;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return Decode(bytes, name, path.string());
}

}  // namespace

std::shared_ptr<engine::AudioClip> SoundClips::Load(std::string_view name) {
    Cache& c = cache();
    if (auto it = c.clips.find(name); it != c.clips.end()) return it->second;
    bool found = false;
    std::shared_ptr<engine::AudioClip> clip = FromResources(name, found);
    if (!found) clip = FromGenerated(name, found);
    if (!clip) {
        // Failures are not cached, so a later Load looks again; the insert's result keeps this
        // message to once per name.
        if (!found && c.reported.emplace(name).second)
            engine::Log::Error("There is no sound clip named '" + std::string(name) + "'");
        return nullptr;
    }
    c.clips.emplace(std::string(name), clip);
    return clip;
}

void SoundClips::ReleaseUnused() {
    // A count of 1 means that the cache holds the last reference.
    std::erase_if(cache().clips, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::filesystem::path SoundClips::GeneratedFolder() {
    // Found like the other generated assets, so a moved build keeps its sounds.
    return GeneratedAssets::Folder() / "Sounds";
}

}  // namespace Tavo
