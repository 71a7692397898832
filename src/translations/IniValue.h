#pragma once
#include <optional>
#include <string>

namespace Tavo {

// One entry of an INI section: its text and the comments and spacing read around it, which the writer
// lays out again. Every value is text; lines of a multi-line value are joined with "\n".
struct IniValue {
    IniValue() = default;
    explicit IniValue(std::string text) : value(std::move(text)) {}

    std::string value;
    std::optional<std::string> commentBefore;  // comment lines above the entry, each ended by "\n"
    std::optional<std::string> commentAfter;   // the comment on the entry's own line
    int blankLinesBefore = 0;                  // blank lines since the previous entry or section header

    friend bool operator==(const IniValue&, const IniValue&) = default;
};

}  // namespace Tavo
