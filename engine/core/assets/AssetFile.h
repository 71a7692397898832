#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Where one asset of the built-in resources comes from, as asset loaders get it.
struct AssetFile {
    std::string name;          // "Small Engine": the file name without the kind's extension
    std::string resourcePath;  // "Parts/Engines/Small Engine": under the asset folder, without extension
    std::string displayPath;   // "Parts/Engines/Small Engine.png": for messages
    std::filesystem::path path;

    // The contents; throw an AssetError naming the file when it cannot be read.
    std::string ReadText() const;
    std::vector<std::byte> ReadBytes() const;
};

}  // namespace engine
