#pragma once
#include <memory>

namespace Tavo {

class JsonNode;
class JsonWriter;
class ShadowTexture;

// A shape texture's shadow, by name: written as the shadow's name (null for none), read from the shadow
// textures known so far (`CustomAssetLoader::shadowTextures`); a name none of them has gives none.
class ShadowTextureNameConverter {
public:
    static bool IsAbsent(const std::shared_ptr<const ShadowTexture>&) { return false; }
    static void Write(JsonWriter& out, const std::shared_ptr<const ShadowTexture>& shadow);
    static void Read(const JsonNode& in, std::shared_ptr<const ShadowTexture>& shadow);
};

}  // namespace Tavo
