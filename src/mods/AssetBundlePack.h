#pragma once
#include "src/mods/CustomAssetLoader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Tavo {

// A part pack file: a JSON object that would carry the engine asset bundle built for the running
// platform. This engine has no asset bundles, so the record holds nothing and `Data` is always none.
struct AssetBundlePack {
    // Bounds of a pack file, those of every pack record: larger files and deeper nesting fail like broken
    // ones.
    static constexpr std::size_t kMaxFileBytes = CustomAssetLoader::kMaxPackFileBytes;
    static constexpr int kMaxDepth = CustomAssetLoader::kMaxPackDepth;

    std::optional<std::vector<std::uint8_t>> Data() const { return std::nullopt; }

    // The pack of the file's text. Throws JsonError for text over the bounds, malformed JSON or anything
    // but an object at the top.
    static AssetBundlePack Read(std::string_view text);
};

}  // namespace Tavo
