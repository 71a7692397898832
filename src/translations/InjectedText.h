#pragma once
#include <string>
#include <string_view>

namespace Tavo {

class TranslationField;

// A text being filled in: each substitution replaces placeholders in place and returns the same object,
// so they chain (`Load_Failed().Inject(Blueprint(), "filetype").InjectText(path, "filepath")`).
// Placeholders are "%name%" for a plain value or variant 0, and "%name{n}%" for variant n of an entry.
class InjectedText {
public:
    explicit InjectedText(std::string text) : text_(std::move(text)) {}

    // Every "%name%" becomes `value`. Inserted text is not searched again.
    InjectedText& InjectText(std::string_view value, std::string_view name);
    // The same on a caller's text, so that a text redone every frame keeps its storage.
    static void InjectInto(std::string& text, std::string_view value, std::string_view name);
    // Every "%name{n}%" becomes variant n of `field` (variant 0 when it has no variant n), then every
    // "%name%" its text. Braces holding no number ("%name{}%", or one too large) are left as they are.
    InjectedText& Inject(const TranslationField& field, std::string_view name);

    const std::string& GetText() const { return text_; }
    operator std::string() const { return text_; }

private:
    std::string text_;
};

}  // namespace Tavo
