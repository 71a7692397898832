// Language files: read into a whole text table; the table written out must read back whole, every entry
// matching a key.
#include "fuzz/FuzzSupport.h"

#include "src/translations/IniFormatError.h"
#include "src/translations/TranslationSerializer.h"

#include <string>

using namespace Tavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    std::string written;
    try {
        TranslationSerializer::ParseResult read = TranslationSerializer::Parse(text);
        written = TranslationSerializer::Export(read.translation);
    } catch (const IniFormatError&) {
        return 0;
    }
    TranslationSerializer::ParseResult again = TranslationSerializer::Parse(written);
    FuzzCheck(again.missing.empty(), "a written language file has every key");
    // Exporting adds the variants its modifiers make to the table, so the text itself may grow; what it
    // holds must match the table exactly.
    FuzzCheck(again.unnecessary.empty(), "a written language file has no entry that matches no key");
    return 0;
}
