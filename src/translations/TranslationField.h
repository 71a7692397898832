#pragma once
#include "src/translations/InjectedText.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tavo {

class TranslationVariable;

// One entry of the text table: a text with numbered variants for the grammatical forms a language needs
// (variant 0 is the main text; others hold lower case, articles, plurals, possessives). Numbers need not
// be consecutive and keep the order in which they were first set.
class TranslationField {
public:
    using Variant = std::pair<int, std::string>;

    TranslationField() = default;

    static TranslationField FromText(std::string text);
    // The lines joined with "\n" as variant 0.
    static TranslationField FromLines(const std::vector<std::string>& lines);
    // Element i becomes variant i.
    static TranslationField FromVariants(const std::vector<std::string>& variants);

    // Variant n, or variant 0 when the field has no variant n.
    const std::string& GetVariant(int n) const;
    // Replaces variant n in place, or adds it last.
    void SetVariant(int n, std::string text);
    bool HasVariant(int n) const;
    const std::vector<Variant>& GetVariants() const { return variants_; }
    // Replaces every variant at once.
    void SetVariants(std::vector<Variant> variants) { variants_ = std::move(variants); }

    // Variant 0. A field without one (a language file may give only other variants) reads as "", with a
    // warning in the log, so a screen never fails over a gap in a translation.
    std::string ToText() const;
    operator std::string() const { return ToText(); }

    InjectedText ToInjected(int n) const;
    // "%name%" in variant 0 replaced by `value`.
    InjectedText InjectText(std::string_view value, std::string_view name) const;
    // The same text written into `out`, reusing its storage.
    void InjectTextInto(std::string& out, std::string_view value, std::string_view name) const;
    // "%name{n}%" in variant 0 replaced by variant n of `other`, then "%name%" by its text.
    InjectedText Inject(const TranslationField& other, std::string_view name) const;
    InjectedText InjectVariable(const TranslationVariable& variable, std::string_view name) const;

    friend bool operator==(const TranslationField&, const TranslationField&) = default;

private:
    const std::string* Find(int n) const;

    std::vector<Variant> variants_;  // few per field, so a list beats a map
};

}  // namespace Tavo
