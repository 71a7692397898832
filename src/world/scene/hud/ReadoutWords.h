#pragma once
#include <algorithm>
#include <string>
#include <string_view>

// How the height and speed readouts keep a value on one line: the lines of a label break only at plain
// blanks and line ends, so a value's own blanks are made no-break.
namespace Tavo::World::ReadoutWords {

inline constexpr std::string_view kNoBreakSpace = "\u00A0";

// A value's own blanks (a unit written apart from its number) as no-break spaces.
inline std::string KeepWhole(std::string value) {
    for (std::size_t at = value.find(' '); at != std::string::npos; at = value.find(' ', at))
        value.replace(at, 1, kNoBreakSpace);
    return value;
}

// Appends `piece` with its blanks no-break and each run of line ends as one.
inline void AppendWhole(std::string_view piece, std::string& out) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (piece[i] == ' ')
            out += kNoBreakSpace;
        else if (piece[i] != '\n' || out.empty() || out.back() != '\n')
            out += piece[i];
    }
}

// Appends `piece` with each run of line ends as one, its blanks left to break at.
inline void AppendBreakable(std::string_view piece, std::string& out) {
    for (const char c : piece)
        if (c != '\n' || out.empty() || out.back() != '\n') out += c;
}

// The readout `text` holding `value` as its column shows it: its label over its value. A blank line
// between them goes (the column spaces the readouts apart instead), the label (unless `labelWhole` is
// off, for a column too narrow to hold it readably on one line) and whatever follows the value each stay
// on one line, and the place left to break is between the label and the value, so the readout reads on
// one line where the column is wide enough for it. Reuses `out`'s storage.
inline void LabelOverValue(std::string_view text, std::string_view value, std::string& out,
                           bool labelWhole = true) {
    out.clear();
    const std::size_t at = value.empty() ? std::string_view::npos : text.rfind(value);
    if (at == std::string_view::npos) return AppendBreakable(text, out);
    std::string_view label = text.substr(0, at);
    bool lineEnd = false;
    while (!label.empty() && (label.back() == ' ' || label.back() == '\n')) {
        lineEnd = lineEnd || label.back() == '\n';
        label.remove_suffix(1);
    }
    if (labelWhole)
        AppendWhole(label, out);
    else
        AppendBreakable(label, out);
    if (!label.empty()) out += lineEnd ? '\n' : ' ';
    out += value;
    AppendWhole(text.substr(at + value.size()), out);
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
