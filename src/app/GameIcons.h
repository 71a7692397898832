#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/assets/Resources.h"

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
    // Empty until the tech tree brings its pack asset type and the "Career_PartPacks" load.
    std::map<std::string, std::shared_ptr<const PartsUnlockAsset>> partPacks;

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

protected:
    void OnCreate() override;
};

}  // namespace Tavo
