#pragma once
#include "src/foundation/io/JsonCodecField.h"
#include "src/foundation/io/JsonField.h"
#include "src/mods/HideFlagsField.h"
#include "src/mods/TextureFileConverter.h"

#include <memory>
#include <string>
#include <tuple>

namespace engine {
class Texture;
}

namespace Tavo {

// What a pack says about itself ("pack_info.txt"): the mods window's name, version, description, author
// and icon. The icon is a picture in the pack's "Textures" folder.
struct PackData {
    std::string name;  // the engine object's name; of no meaning to the game
    std::string DisplayName;
    std::string Version;
    std::string Description;
    std::string Author;
    bool ShowIcon = false;  // honoured for part packs only
    std::shared_ptr<engine::Texture> Icon;

    // The record of the example pack the game writes.
    static PackData CreateExample();

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("name", &PackData::name),
                          HideFlagsField<PackData>{},
                          JsonField("DisplayName", &PackData::DisplayName),
                          JsonField("Version", &PackData::Version),
                          JsonField("Description", &PackData::Description),
                          JsonField("Author", &PackData::Author),
                          JsonField("ShowIcon", &PackData::ShowIcon),
                          CodecField<TextureFileConverter>("Icon", &PackData::Icon)};
    }
};

}  // namespace Tavo
