#pragma once
#include "src/app/GeneratedAssets.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Tavo::testing {

// The texture packs of tests/mods/packs: records written by hand, pictures painted at build time
// (tools/texgen, "Test Packs"). "Orange Pack" is in the current layout (orange paint, a shadow and a shape
// naming it, an icon); "Old Pack" in the older one (green paint in its own folder, an icon in the root).
// KESTREL_TEST_PACKS_DIR is the packs' folder, given by the build to each file that includes this.
class TestPacks {
public:
    static constexpr std::string_view kCurrent = "Orange Pack";
    static constexpr std::string_view kLegacy = "Old Pack";

    // The painted picture `name` ("Pack_Paint").
    static std::filesystem::path Picture(std::string_view name) {
        return GeneratedAssets::Folder() / "Test Packs" / (std::string(name) + ".png");
    }

    // Copies the pack into `texturePacks` under `as` (its own name when empty), pictures where its layout
    // keeps them; returns the pack's folder.
    static std::filesystem::path Install(const std::filesystem::path& texturePacks, std::string_view pack,
                                         std::string_view as = {}) {
        namespace fs = std::filesystem;
        const fs::path target = texturePacks / std::string(as.empty() ? pack : as);
        fs::create_directories(target);
        fs::copy(fs::path(KESTREL_TEST_PACKS_DIR) / std::string(pack), target,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const auto put = [&](std::string_view picture, const fs::path& folder) {
            fs::create_directories(target / folder);
            fs::copy_file(Picture(picture), target / folder / (std::string(picture) + ".png"),
                          fs::copy_options::overwrite_existing);
        };
        if (pack == kCurrent) {
            for (std::string_view picture : {"Pack_Paint", "Pack_Relief", "Pack_Shadow", "Pack_Icon"})
                put(picture, "Textures");
        } else {
            put("Old_Paint", fs::path("Color Textures") / "Old_Paint");
            put("Old_Icon", {});
        }
        return target;
    }
};

}  // namespace Tavo::testing
