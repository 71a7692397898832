#pragma once
#include "src/foundation/io/JsonWriter.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace Tavo {

class JsonNode;

// The skin menus' pictures of part textures: packs carry none, so they are written as null and whatever a
// file holds there is ignored.
class SpriteSkipConverter {
public:
    static bool IsAbsent(const std::shared_ptr<const engine::Sprite>&) { return false; }
    static void Write(JsonWriter& out, const std::shared_ptr<const engine::Sprite>&) { out.Null(); }
    static void Read(const JsonNode&, std::shared_ptr<const engine::Sprite>& sprite) { sprite.reset(); }
};

}  // namespace Tavo
