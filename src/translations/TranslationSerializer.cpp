/*
 * Converts between language files and the text table. Parse gathers the file's values into fields
 * with ReadFields, then walks the table's keys to put the given texts over the English ones and to
 * collect what is missing or unnecessary. Export walks the same keys twice, first adding the
 * variants made by modifiers, then filling an IniParser that is turned into text. Both directions
 * use the key's group as its section, taken from GetTranslationProperties.
 */
#include "src/translations/TranslationSerializer.h"
#include "src/translations/ExportModifier.h"
#include "src/translations/IniParser.h"
#include "src/translations/RegexMatcher.h"
#include "src/translations/TranslationGroupAttribute.h"
#include "src/translations/TranslationProperty.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <charconv>
#include <unordered_set>

namespace Tavo {

Tavo_Translation TranslationSerializer::CreateDefault() {
    return Tavo_Translation();
}

const std::vector<TranslationSerializer::PropertyGroup>& TranslationSerializer::GetTranslationProperties() {
    // Stands in for keys declared before the first group. Static, because the list keeps its
    // address.
    static const TranslationGroupAttribute kNone{"None", {}, false};
    static const std::vector<PropertyGroup> pairs = [] {
        std::vector<PropertyGroup> list;
        const TranslationGroupAttribute* group = &kNone;
        for (const TranslationProperty& property : Tavo_Translation::Properties()) {
            // A key without a group marker stays in the group opened last, so declaration order
            // decides its section.
            if (const auto* opened = property.Get<TranslationGroupAttribute>()) group = opened;
            list.emplace_back(&property, group);
        }
        return list;
    }();
    return pairs;
}

// "Cat" and "Cat{0}" both mean variant 0 of Cat, "Cat{1}" means variant 1, and "a{1}{2}" means
// variant 2 of "a{1}".
OrderedMap<FieldReference, TranslationField> TranslationSerializer::ReadFields(std::string_view text) {
    const IniParser ini(text);
    // Greedy: only the last braces around digits count, and whatever follows them is ignored.
    RegexMatcher numbered("(?<name>.*){(?<number>\\d*)}");
    OrderedMap<FieldReference, TranslationField> fields;
    for (const auto& [sectionName, section] : ini.data().sections()) {
        for (const auto& [key, value] : section->values()) {
            FieldReference reference(key, sectionName);
            int number = 0;
            if (numbered.Match(key)) {
                reference.name = numbered.GetGroup("name").value_or("");
                const std::string digits = numbered.GetGroup("number").value_or("");
                // On failure `number` would stay 0, so without the check below "Key{}" would pass
                // for the main text.
                const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), number);
                // Empty braces, or a number too large for a variant.
                if (digits.empty() || parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size())
                    continue;
            }
            std::string text = value.value;
            // A value far longer than any text of the table would only stall whatever lays it out.
            if (const std::size_t kept = engine::Utf8::Utf16Prefix(text, kMaxValueLength);
                kept < text.size()) {
                engine::Log::Warning("Language file: the value of " + sectionName + " / " + key +
                                     " is cut to " + std::to_string(kMaxValueLength) + " characters");
                // `kept` is a length in bytes, which can exceed the character limit when the text
                // isn't plain ASCII.
                text.resize(kept);
            }
            // Variants of one key gather in one field, so "Cat{0}" and "Cat{1}" share it. The
            // second lookup after Set fetches the stored field to write into.
            TranslationField* field = fields.Find(reference);
            if (!field) {
                fields.Set(reference, TranslationField());
                field = fields.Find(reference);
            }
            // When a number is given twice, the later value wins.
            field->SetVariant(number, std::move(text));
        }
    }
    return fields;
}

TranslationSerializer::ParseResult TranslationSerializer::Parse(std::string_view text) {
    const OrderedMap<FieldReference, TranslationField> given = ReadFields(text);
    // Starts as the complete English table, so keys the file lacks keep their built-in text.
    ParseResult result{CreateDefault(), {}, {}, 0};
    std::unordered_set<FieldReference> matched;
    for (const auto& [property, group] : GetTranslationProperties()) {
        const FieldReference reference(property->name, group->group);
        if (const TranslationField* field = given.Find(reference)) {
            matched.insert(reference);
            // The file's variants replace all of the default's: a variant it leaves out falls back to 0.
            property->GetValue(result.translation).SetVariants(field->GetVariants());
        } else if (!property->Has<UnexportedAttribute>()) {
            // Keys marked as unexported aren't reported as missing, yet a file that gives one
            // still has its text used.
            result.missing.push_back(reference);
        }
    }
    // What is left matches no key of the table in that section, for instance a misspelt name.
    for (const auto& [reference, field] : given)
        if (!matched.count(reference)) result.unnecessary.push_back(reference);
    result.matched = matched.size();
    return result;
}

// The variants added here stay in the caller's table, and a second export of it would add them
// again, so pass a table not exported before.
std::string TranslationSerializer::Export(Tavo_Translation& translation) {
    for (const auto& [property, group] : GetTranslationProperties()) {
        if (group->modifiers.empty()) continue;
        TranslationField& field = property->GetValue(translation);
        for (const std::string& name : group->modifiers) {
            // With variants 0 and 1 present, two modifiers become 2 and 3. This counts on numbers
            // running from 0 without gaps, as they do in a fresh table.
            const int next = static_cast<int>(field.GetVariants().size());
            // Each modifier works on the main text, not on the result of the one before.
            field.SetVariant(next, ExportModifier(name).Apply(field.GetVariant(0)));
        }
    }

    // Writing waits until all modifiers are applied, since the number of variants decides the form
    // of the key.
    IniParser ini;
    for (const auto& [property, group] : GetTranslationProperties()) {
        if (property->Has<UnexportedAttribute>()) continue;
        const TranslationField& field = property->GetValue(translation);
        // A single variant without markers is written as "Cat"; two are written as "Cat{0}" and
        // "Cat{1}".
        const bool numberedKey =
            field.GetVariants().size() > 1 || group->numberedKeys || property->Has<NumberedKeysAttribute>();
        bool first = true;
        for (const auto& [number, text] : field.GetVariants()) {
            IniSection& section = ini.GetSection(group->group);
            IniValue value(text);
            // Comment and blank lines go with the first variant alone, so they aren't repeated for
            // each numbered key. A field without variants writes nothing.
            if (first) {
                if (const auto* comment = property->Get<CommentAttribute>()) {
                    if (comment->forSection)
                        section.comment = comment->text;
                    else if (comment->after)
                        value.commentAfter = comment->text;
                    else
                        value.commentBefore = comment->text;
                }
                if (const auto* blank = property->Get<BlankLinesAttribute>(); blank && !blank->forSection)
                    value.blankLinesBefore = blank->amount;
                first = false;
            }
            section.SetValue(
                numberedKey ? property->name + "{" + std::to_string(number) + "}" : property->name,
                std::move(value));
        }
    }
    return ini.ToText();
}

}  // namespace Tavo
