#include "src/translations/InjectedText.h"
#include "src/translations/RegexMatcher.h"
#include "src/translations/TranslationField.h"

#include <charconv>

namespace Tavo {

InjectedText& InjectedText::InjectText(std::string_view value, std::string_view name) {
    InjectInto(text_, value, name);
    return *this;
}

void InjectedText::InjectInto(std::string& text, std::string_view value, std::string_view name) {
    std::string placeholder;
    placeholder.reserve(name.size() + 2);
    placeholder += '%';
    placeholder.append(name);
    placeholder += '%';
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

InjectedText& InjectedText::Inject(const TranslationField& field, std::string_view name) {
    // The name is text of the caller's, not a pattern.
    RegexMatcher matcher("%" + RegexMatcher::Escape(name) + "\\{(?<number>\\d*?)\\}%");
    // Searching on after each replacement, never from the start again: a placeholder left alone, or one
    // that the inserted variant holds itself, would otherwise be found forever.
    std::size_t from = 0;
    while (matcher.Match(text_, from)) {
        const std::size_t start = matcher.MatchStart();
        const std::size_t end = matcher.MatchEnd();
        const std::string digits = matcher.GetGroup("number").value_or("");
        int number = 0;
        const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (digits.empty() || parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size()) {
            from = end;
            continue;
        }
        const std::string& variant = field.GetVariant(number);
        text_.replace(start, end - start, variant);
        from = start + variant.size();
    }
    return InjectText(field.ToText(), name);
}

}  // namespace Tavo
