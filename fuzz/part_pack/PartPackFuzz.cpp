// A part-pack file as a player may drop it into "Custom Assets/Parts": the pack reader either gives a pack
// or fails with a JSON error, never anything else, and accepts only an object within the bounds.
#include "fuzz/FuzzSupport.h"

#include "src/foundation/io/JsonDocument.h"
#include "src/foundation/io/JsonError.h"
#include "src/foundation/io/JsonNode.h"
#include "src/mods/AssetBundlePack.h"

#include <exception>
#include <string_view>

using namespace Tavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    try {
        const AssetBundlePack pack = AssetBundlePack::Read(text);
        FuzzCheck(!pack.Data(), "this engine has no asset bundles");
        FuzzCheck(text.size() <= AssetBundlePack::kMaxFileBytes, "an accepted file is within the size bound");
        FuzzCheck(JsonDocument::Parse(text).Root().IsObject(), "an accepted file holds an object");
    } catch (const JsonError&) {
        // A broken pack: reported by the loader.
    } catch (const std::exception&) {
        FuzzCheck(false, "the pack reader fails only with JSON errors");
    }
    return 0;
}
