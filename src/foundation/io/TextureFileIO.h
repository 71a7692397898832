#pragma once
#include "src/foundation/io/FilePath.h"

#include <memory>
#include <string_view>

namespace engine {
class Texture;
}

namespace Tavo {

// Textures from PNG and JPEG files, and textures saved as PNG files (custom part packs read and write theirs
// this way).
class TextureFileIO {
public:
    // A new texture decoded from the file. A missing file throws FileNotFoundError ("Can't find <name>
    // texture"); a file that doesn't decode gives the engine's shared white texture, or null when
    // `whiteOnFailure` is false.
    static std::shared_ptr<engine::Texture> LoadTexture(const FilePath& file, bool whiteOnFailure = true);
    // Writes the texture as PNG bytes to `path`, replacing the file; a texture that can't be read back (a
    // render target's image) is copied into a readable one first. File-system failures throw.
    static void SavePng(const engine::Texture& texture, std::string_view path);
    // A new, readable texture with the same pixels, copied through the GPU so render targets' images work
    // too. Without a renderer only a readable texture can be copied; any other throws.
    static std::shared_ptr<engine::Texture> MakeReadableCopy(const engine::Texture& texture);
};

}  // namespace Tavo
