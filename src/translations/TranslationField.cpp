/*
 * Keeps a field's variants as a short list of number and text pairs, searched from the front.
 * Reads fall back from the wanted variant to variant 0, and from there to a shared empty string
 * with a warning. The inject functions start from a copy of the text and leave the replacing to
 * InjectedText, so the field stays as it was.
 */
#include "src/translations/TranslationField.h"
#include "src/translations/InjectedText.h"
#include "src/translations/TranslationVariable.h"

#include "engine/core/Log.h"

namespace Tavo {

namespace {

// Returns a static string because GetVariant hands out a reference. A field holding variants 1 and
// 2 is logged with "1, 2"; the warning repeats on each such read.
const std::string& MissingMainText(const std::vector<TranslationField::Variant>& variants) {
    static const std::string kEmpty;
    std::string numbers;
    for (const auto& [number, text] : variants)
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(number);
    engine::Log::Warning("Translation text has no variant 0 (it has " +
                         (numbers.empty() ? std::string("none") : numbers) + "); shown as empty");
    return kEmpty;
}

}  // namespace

TranslationField TranslationField::FromText(std::string text) {
    TranslationField field;
    field.variants_.emplace_back(0, std::move(text));
    return field;
}

// The break depends on the index and not on the text being empty, so the lines "" and "a" give
// "\na". No lines give an empty variant 0.
TranslationField TranslationField::FromLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return FromText(std::move(text));
}

// An empty list gives a field without variant 0, which reads as missing.
TranslationField TranslationField::FromVariants(const std::vector<std::string>& variants) {
    TranslationField field;
    field.variants_.reserve(variants.size());
    for (std::size_t i = 0; i < variants.size(); ++i)
        field.variants_.emplace_back(static_cast<int>(i), variants[i]);
    return field;
}

const std::string* TranslationField::Find(int n) const {
    for (const auto& [number, text] : variants_)
        if (number == n) return &text;
    return nullptr;
}

// With variants 0 and 2, asking for 2 gives variant 2 and asking for 1 gives variant 0. The
// reference holds until the variants are changed.
const std::string& TranslationField::GetVariant(int n) const {
    if (const std::string* text = Find(n)) return *text;
    if (const std::string* text = Find(0)) return *text;
    return MissingMainText(variants_);
}

// Replacing in place keeps the variant's position, which is also its position on export.
void TranslationField::SetVariant(int n, std::string text) {
    for (auto& [number, existing] : variants_) {
        if (number == n) {
            existing = std::move(text);
            return;
        }
    }
    variants_.emplace_back(n, std::move(text));
}

bool TranslationField::HasVariant(int n) const {
    return Find(n) != nullptr;
}

std::string TranslationField::ToText() const {
    if (const std::string* text = Find(0)) return *text;
    return MissingMainText(variants_);
}

InjectedText TranslationField::ToInjected(int n) const {
    return InjectedText(GetVariant(n));
}

InjectedText TranslationField::InjectText(std::string_view value, std::string_view name) const {
    InjectedText text = ToInjected(0);
    text.InjectText(value, name);
    return text;
}

// `value` must not point into `out`, whose content is overwritten before the value is used.
void TranslationField::InjectTextInto(std::string& out, std::string_view value, std::string_view name) const {
    out.assign(GetVariant(0));
    InjectedText::InjectInto(out, value, name);
}

InjectedText TranslationField::Inject(const TranslationField& other, std::string_view name) const {
    InjectedText text = ToInjected(0);
    text.Inject(other, name);
    return text;
}

InjectedText TranslationField::InjectVariable(const TranslationVariable& variable,
                                              std::string_view name) const {
    // A variable whose key the table lacks has no field; its text then reads as "".
    const TranslationField* field = variable.Field();
    // The two branches differ in kind, so the result is a temporary copy of the field, which lives
    // until the return statement is done.
    return Inject(field ? *field : TranslationField::FromText(""), name);
}

}  // namespace Tavo
