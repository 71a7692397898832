// JSON documents as the game reads them: parsed, then every value visited as the records' readers do.
#include "fuzz/FuzzSupport.h"

#include "src/foundation/io/JsonDocument.h"
#include "src/foundation/io/JsonError.h"

using namespace Tavo;

namespace {

void Visit(const JsonNode& node, int depth) {
    // The walk is ours, not the game's: it stops where a record reader's nesting would.
    if (depth > 64) return;
    if (node.IsBool()) (void)node.AsBool();
    if (node.IsString()) (void)node.AsString().size();
    if (node.IsNumber()) {
        (void)node.AsDouble();
        (void)node.AsFloat();
        try {
            (void)node.AsInt64();
        } catch (const JsonError&) {
        }
        try {
            (void)node.AsUInt64();
        } catch (const JsonError&) {
        }
    }
    if (node.IsArray())
        for (std::size_t i = 0; i < node.Size(); ++i) Visit(node.Element(i), depth + 1);
    if (node.IsObject())
        for (std::size_t i = 0; i < node.Size(); ++i) {
            FuzzCheck(node.Find(node.KeyAt(i)).has_value(), "every member is found by its name");
            Visit(node.ValueAt(i), depth + 1);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    try {
        const JsonDocument document = JsonDocument::Parse(text);
        Visit(document.Root(), 0);
    } catch (const JsonError&) {
    }
    return 0;
}
