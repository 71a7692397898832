/*
 * Stores a shadow texture in a pack as its name and turns the name back into the shared object
 * through the loader's table. Both directions work only while a serializer with shadowNames on is
 * running on this thread.
 */
#include "src/mods/ShadowTextureNameConverter.h"

#include "src/foundation/io/JsonNode.h"
#include "src/foundation/io/JsonWriter.h"
#include "src/mods/CustomAssetLoader.h"
#include "src/mods/PackSerializer.h"
#include "src/parts/rendering/ShadowTexture.h"

namespace Tavo {
namespace {

bool Converting() {
    const PackSerializer* serializer = PackSerializer::Active();
    return serializer && serializer->converters.shadowNames;
}

}  // namespace

void ShadowTextureNameConverter::Write(JsonWriter& out, const std::shared_ptr<const ShadowTexture>& shadow) {
    if (!shadow || !Converting())
        out.Null();
    else
        out.String(shadow->name);
}

void ShadowTextureNameConverter::Read(const JsonNode& in, std::shared_ptr<const ShadowTexture>& shadow) {
    // Leaves the target as it was, whereas a null in the JSON clears it.
    if (!Converting()) return;
    if (in.IsNull()) {
        shadow.reset();
        return;
    }
    const auto found = CustomAssetLoader::shadowTextures.find(in.AsString());
    // An unknown name gives null, not an error, and replaces whatever shadow the target had.
    shadow = found == CustomAssetLoader::shadowTextures.end() ? nullptr : found->second;
}

}  // namespace Tavo
