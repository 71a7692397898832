#pragma once
#include "src/foundation/io/FilePath.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace Tavo {

class JsonNode;
class JsonWriter;

// Image references of texture-pack records: a file name in the "Textures" folder of the pack being read
// or written (`CustomAssetLoader::currentPackFolder`). Writing saves the image there as PNG, replacing a
// file of that name, and gives "<image name>.png"; reading loads the file (a picture that doesn't decode is
// plain white) with its edges clamped. Null, empty and blank values are no image. A name that is not a
// plain file name, or a missing file, throws, so nothing is read or written outside the pack.
class TextureFileConverter {
public:
    static bool IsAbsent(const std::shared_ptr<engine::Texture>&) { return false; }
    static bool IsAbsent(const std::shared_ptr<const engine::Sprite>&) { return false; }

    static void Write(JsonWriter& out, const std::shared_ptr<engine::Texture>& texture);
    static void Read(const JsonNode& in, std::shared_ptr<engine::Texture>& texture);
    // The sprite's whole texture; reading makes a sprite covering the whole image.
    static void Write(JsonWriter& out, const std::shared_ptr<const engine::Sprite>& sprite);
    static void Read(const JsonNode& in, std::shared_ptr<const engine::Sprite>& sprite);

    // True for a name that stays inside its folder: no separator, not "." or "..", nothing a path could
    // read as a drive or a stream.
    static bool IsPlainFileName(std::string_view name);
    // The pack's "Textures" folder; throws when no pack is being read or written.
    static FolderPath TexturesFolder();
};

}  // namespace Tavo
