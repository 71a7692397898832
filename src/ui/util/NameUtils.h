#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Tavo {

class DisplayOrder;
class FolderPath;

// Rules for the names players give saved things.
class NameUtils {
public:
    // At least one letter or decimal digit, in the Unicode sense.
    static bool IsValidName(std::string_view name);
    // Only the letters, decimal digits (of every script) and plain spaces of the text, in order; broken
    // UTF-8 is dropped.
    static std::string LettersDigitsAndSpaces(std::string_view text);
    static std::string ValidOrDefault(std::string_view name, std::string_view defaultName);
    // Against the folder's file names (without extension) and sub-folder names.
    static std::string GetUniqueName(std::string_view name, const FolderPath& folder);
    static std::string GetUniqueName(std::string_view name, const DisplayOrder& order);
    // Name, then "name 1", "name 2", ... until none of `taken` equals it ignoring case.
    static std::string MakeUnique(std::string_view name, const std::vector<std::string>& taken);
};

}  // namespace Tavo
