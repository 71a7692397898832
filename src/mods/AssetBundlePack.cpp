#include "src/mods/AssetBundlePack.h"

#include "src/foundation/io/JsonDocument.h"
#include "src/foundation/io/JsonError.h"
#include "src/foundation/io/JsonNode.h"

#include <string>

namespace Tavo {
namespace {

// Counted before parsing, so deep nesting never reaches the parser. Brackets inside strings don't count.
void CheckDepth(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > maxDepth)
                throw JsonError("The pack file nests deeper than " + std::to_string(maxDepth) + " levels");
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
}

}  // namespace

AssetBundlePack AssetBundlePack::Read(std::string_view text) {
    if (text.size() > kMaxFileBytes)
        throw JsonError("The pack file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    CheckDepth(text, kMaxDepth);
    const JsonDocument document = JsonDocument::Parse(text);
    if (!document.Root().IsObject()) throw JsonError("The pack file does not hold a JSON object");
    // The record declares no members: any object reads, whatever it holds.
    return AssetBundlePack{};
}

}  // namespace Tavo
