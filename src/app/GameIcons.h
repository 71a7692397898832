#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/assets/Resources.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}

namespace Tavo {

class PartsUnlockAsset;

// The run-wide holder of the icon pictures that buttons and challenges show, and of the career part packs;
// also the game's way to list assets of the built-in resources.
class GameIcons : public engine::Component {
public:
    using Picture = std::shared_ptr<const engine::Sprite>;

    struct ButtonIcons {
        Picture newRocket;
        Picture save;
        Picture load;
        Picture exit;
        Picture resume;
        Picture exit_Resume;
        Picture settings;
        Picture moveRocket;
        Picture clear;
        Picture videoTutorials;
        Picture exampleRockets;
        Picture shareRocket;
        Picture cheats;
        Picture revert;
        Picture recover;
        Picture destroy;
        Picture collectRock;
        Picture removeFlag;
    };

    struct ChallengeIcons {
        Picture firstFlight;
        Picture icon_10Km;
        Picture icon_30Km;
        Picture icon_50Km;
        Picture icon_100Km;
        Picture icon_Downrange;
        Picture icon_Reach_Orbit;
        Picture icon_Orbit_High;
        Picture icon_Capture;
        Picture icon_Crash;
        Picture icon_UnmannedLanding;
        Picture icon_MannedLanding;
        Picture icon_Tour;
    };

    static inline engine::Ref<GameIcons> main;

    ButtonIcons buttonIcons;
    ChallengeIcons challengeIcons;
    // One of the loaded button icons; none before the icons load.
    static Picture ButtonIcon(Picture ButtonIcons::*icon) {
        const GameIcons* icons = main.Get();
        return icons ? icons->buttonIcons.*icon : nullptr;
    }
    using PartPacks = std::map<std::string, std::shared_ptr<const PartsUnlockAsset>>;
    // The career's parts packs by name, read when the icons are created through `loadPartPacks`; the
    // career above the shell installs that reader, so without it the registry stays empty.
    PartPacks partPacks;
    static inline std::function<PartPacks()> loadPartPacks;

    // Every asset of type T at `path` or below in the built-in resources ("" is the whole tree).
    template <class T>
    static std::vector<engine::Resources::Handle<T>> GetFiles_Array(std::string_view path) {
        return engine::Resources::LoadAll<T>(path);
    }

    // The same by asset name; two assets of one name are an error (logged, the first is kept).
    template <class T>
    static std::map<std::string, engine::Resources::Handle<T>> GetFiles_Dictionary(std::string_view path) {
        return engine::Resources::LoadDictionary<T>(path);
    }

    // The same for records that carry their own asset name in a `name` member, which this fills in. The
    // resource reader makes every record as a fresh, non-const object that nothing reads a name from
    // before it is found here, so writing it is sound; each later search writes the same name again.
    template <class T>
    static std::map<std::string, std::shared_ptr<const T>> GetNamedFiles_Dictionary(std::string_view path) {
        std::map<std::string, std::shared_ptr<const T>> files = GetFiles_Dictionary<T>(path);
        for (const auto& [name, asset] : files)
            if (asset) const_cast<T&>(*asset).name = name;
        return files;
    }

protected:
    void OnCreate() override;
};

}  // namespace Tavo
