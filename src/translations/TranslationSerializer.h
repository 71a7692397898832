#pragma once
#include "src/translations/FieldReference.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationField.h"

#include "src/foundation/util/OrderedMap.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tavo {

struct TranslationGroupAttribute;
struct TranslationProperty;

// Reads language files (INI text, one section per group of the text table, one entry per key and
// variant) into complete tables, and writes tables out as language files. A file need not be complete:
// what it lacks keeps the English default and is reported, as is what it gives that matches no key.
class TranslationSerializer {
public:
    struct ParseResult {
        Tavo_Translation translation;
        std::vector<FieldReference> missing;      // exported keys the file lacks, in table order
        std::vector<FieldReference> unnecessary;  // entries of the file that match no key, in file order
        std::size_t matched = 0;                  // keys of the table the file gives
    };
    // UTF-16 code units kept of a value read from a file; the longest text of the table is far shorter.
    static constexpr std::size_t kMaxValueLength = 4000;

    using PropertyGroup = std::pair<const TranslationProperty*, const TranslationGroupAttribute*>;

    static Tavo_Translation CreateDefault();

    // Every key of the table in declaration order, each with the group in force for it.
    static const std::vector<PropertyGroup>& GetTranslationProperties();

    // Everything the file gives, by (key, section), in reading order. Throws IniFormatError.
    static OrderedMap<FieldReference, TranslationField> ReadFields(std::string_view text);
    // Throws IniFormatError.
    static ParseResult Parse(std::string_view text);

    // The table as a language file. Export modifiers add their variants to `translation` itself, so pass a
    // fresh default table.
    static std::string Export(Tavo_Translation& translation);
};

}  // namespace Tavo
