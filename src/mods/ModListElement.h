#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace Tavo {

// One row of the mods window: a pack's name, kind, author and icon, and its enable/disable switch.
class ModListElement : public engine::Behaviour {
public:
    enum class Kind { Mod = 0, AssetsPack = 1, TexturesPack = 2 };

    // What a loader hands over for one pack; copied, not shared.
    struct EntryData {
        Kind kind = Kind::Mod;
        std::string displayName;
        std::string version;
        std::string description;
        std::string author;
        std::string id;  // the key in the flag map of its kind
        std::shared_ptr<engine::Texture> icon;
    };
};

}  // namespace Tavo
