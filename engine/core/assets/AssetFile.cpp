/*
 * Reads a whole asset file into memory, with ReadBytes built on ReadText so that both fail in the
 * same way.
 */
#include "engine/core/assets/AssetFile.h"

#include "engine/core/assets/AssetError.h"

#include <fstream>
#include <iterator>

namespace engine {

std::string AssetFile::ReadText() const {
    // Binary mode keeps each byte as stored, which ReadBytes needs for images and sounds.
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) throw AssetError(displayPath + ": the file cannot be read");
    return text;
}

std::vector<std::byte> AssetFile::ReadBytes() const {
    const std::string text = ReadText();
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    return std::vector<std::byte>(first, first + text.size());
}

}  // namespace engine
