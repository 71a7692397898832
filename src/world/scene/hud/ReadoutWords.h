#pragma once
#include <algorithm>
#include <string>
#include <string_view>

// How the height and speed readouts keep a value on one line: the lines of a label break only at plain
// blanks and line ends, so a value's own blanks are made no-break.
namespace Tavo::World::ReadoutWords {

// A value's own blanks (a unit written apart from its number) as no-break spaces.
inline std::string KeepWhole(std::string value) {
    static constexpr std::string_view kNoBreakSpace = "\u00A0";
    for (std::size_t at = value.find(' '); at != std::string::npos; at = value.find(' ', at))
        value.replace(at, 1, kNoBreakSpace);
    return value;
}

// Calls `visit` with each run of the text between blanks and line ends, where its lines may break.
template <class Visit>
void ForEachWord(std::string_view text, Visit&& visit) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        if (end > start) visit(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace Tavo::World::ReadoutWords
