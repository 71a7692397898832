/*
 * Breaks UTF-8 text into lines, recognizes white space by its raw bytes, and joins lines into one
 * text for a label. Split returns views into the given text, which must outlive them.
 */
#include "src/translations/TextLines.h"

#include "engine/ui/TextLabel.h"

namespace Tavo {

// Yields at least one line, an empty one for empty text; "a\n" gives "a" and "".
std::vector<std::string_view> TextLines::Split(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        // The "\r" is dropped just where a "\n" follows: "a\r\nb\r" gives "a" and "b\r".
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

// `at` must be below the text's size, as the first byte is read unchecked.
std::size_t TextLines::WhiteSpaceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = byte(at);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    const std::size_t left = text.size() - at;
    if (c == 0xC2 && left >= 2 && (byte(at + 1) == 0x85 || byte(at + 1) == 0xA0)) return 2;
    // The remaining characters take three bytes, so one cut off by the end of the text counts as
    // no white space.
    if (left < 3) return 0;
    const unsigned char c1 = byte(at + 1), c2 = byte(at + 2);
    if (c == 0xE1 && c1 == 0x9A && c2 == 0x80) return 3;  // U+1680
    if (c == 0xE2 && c1 == 0x80 && ((c2 >= 0x80 && c2 <= 0x8A) || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF))
        return 3;                                         // U+2000-200A, 2028, 2029, 202F
    if (c == 0xE2 && c1 == 0x81 && c2 == 0x9F) return 3;  // U+205F
    if (c == 0xE3 && c1 == 0x80 && c2 == 0x80) return 3;  // U+3000
    return 0;
}

// The lines "", "a", "", "b" give "a\n\nb".
void TextLines::SetLines(engine::TextLabel& text, std::span<const std::string> lines) {
    std::string joined;
    for (const std::string& line : lines) {
        if (!joined.empty()) joined += '\n';
        joined += line;
    }
    text.SetText(std::move(joined));
}

void TextLines::Clear(engine::TextLabel& text) {
    text.SetText({});
}

}  // namespace Tavo
