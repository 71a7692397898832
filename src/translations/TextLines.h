#pragma once
#include <string_view>
#include <vector>

namespace Tavo {

// The lines of a text as language files and lists count them: broken at "\n" and "\r\n", while a lone
// "\r" stays inside its line. A text ending in a break has an empty last line.
class TextLines {
public:
    static std::vector<std::string_view> Split(std::string_view text);
};

}  // namespace Tavo
