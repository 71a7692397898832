#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TextLabel;
}

namespace Tavo {

// The lines of a text as language files and lists count them: broken at "\n" and "\r\n", while a lone
// "\r" stays inside its line. A text ending in a break has an empty last line.
class TextLines {
public:
    static std::vector<std::string_view> Split(std::string_view text);
    // Bytes of the UTF-8 character at `at` when it is white space (the Unicode White_Space set, as
    // hand-edited files may hold no-break or ideographic spaces), else 0.
    static std::size_t WhiteSpaceAt(std::string_view text, std::size_t at);

    // Fills the label with the lines, a break before each one once the text is no longer empty (so an
    // empty first line adds nothing).
    static void SetLines(engine::TextLabel& text, std::span<const std::string> lines);
    static void Clear(engine::TextLabel& text);
};

}  // namespace Tavo
