// Language files: read into a whole text table. What the file gives lands in the table (every variant of
// a matching key, cut to the value bound), or is listed as matching no key; every other exported key is
// listed as missing. The English table written out reads back whole; that is checked once, as it does
// not depend on the input.
#include "fuzz/FuzzSupport.h"

#include "src/translations/IniFormatError.h"
#include "src/translations/TranslationGroupAttribute.h"
#include "src/translations/TranslationProperty.h"
#include "src/translations/TranslationSerializer.h"
#include "src/translations/UnexportedAttribute.h"

#include "engine/core/Utf8.h"

#include <optional>
#include <string>
#include <unordered_set>

using namespace Tavo;

namespace {

void CheckTheExportOnce() {
    static const bool checked = [] {
        Tavo_Translation english = TranslationSerializer::CreateDefault();
        const TranslationSerializer::ParseResult again =
            TranslationSerializer::Parse(TranslationSerializer::Export(english));
        FuzzCheck(again.missing.empty(), "the written English file has every key");
        FuzzCheck(again.unnecessary.empty(), "the written English file has no entry that matches no key");
        return true;
    }();
    (void)checked;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    CheckTheExportOnce();
    std::optional<OrderedMap<FieldReference, TranslationField>> fields;
    std::optional<TranslationSerializer::ParseResult> parsed;
    try {
        fields.emplace(TranslationSerializer::ReadFields(text));
        parsed.emplace(TranslationSerializer::Parse(text));
    } catch (const IniFormatError&) {
        return 0;
    }
    const OrderedMap<FieldReference, TranslationField>& given = *fields;
    TranslationSerializer::ParseResult& read = *parsed;

    std::unordered_set<FieldReference> unnecessary(read.unnecessary.begin(), read.unnecessary.end());
    std::unordered_set<FieldReference> missing(read.missing.begin(), read.missing.end());
    FuzzCheck(unnecessary.size() == read.unnecessary.size(), "an entry listed twice as matching no key");
    std::size_t matched = 0;
    for (const auto& [property, group] : TranslationSerializer::GetTranslationProperties()) {
        const FieldReference reference(property->name, group->group);
        const TranslationField* file = given.Find(reference);
        if (file) {
            ++matched;
            FuzzCheck(!missing.count(reference), "a key the file gives is listed as missing");
            FuzzCheck(property->GetValue(read.translation).GetVariants() == file->GetVariants(),
                      "the table holds exactly the variants the file gives for a key");
        } else {
            FuzzCheck((missing.count(reference) == 1) != property->Has<UnexportedAttribute>(),
                      "an exported key the file lacks is listed as missing, an unexported one is not");
        }
    }
    FuzzCheck(matched == read.matched, "the count of keys the file gives");
    FuzzCheck(matched + unnecessary.size() == given.size(),
              "every entry of the file matches a key or is listed");
    for (const auto& [reference, field] : given)
        for (const auto& [number, value] : field.GetVariants())
            FuzzCheck(
                engine::Utf8::Utf16Prefix(value, TranslationSerializer::kMaxValueLength) == value.size(),
                "a value longer than the bound");
    return 0;
}
