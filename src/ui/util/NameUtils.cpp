#include "src/ui/util/NameUtils.h"

#include "engine/core/AsciiCase.h"

#include "src/foundation/io/DisplayOrder.h"
#include "src/foundation/io/FilePath.h"
#include "src/foundation/io/FolderPath.h"

#include <cstdint>

namespace Tavo {

namespace {

// Decodes UTF-8; a broken sequence yields U+FFFD and moves on by one byte.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            c = (c << 6) | (static_cast<std::uint8_t>(text[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Letters and decimal digits: exact for ASCII and Latin-1; beyond that every code point outside the
// punctuation, symbol, space and control blocks counts (a close reading of the Unicode letter classes
// without shipping the whole table).
bool IsLetterOrDigit(char32_t c) {
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (c < 0x100) return (c >= 0xC0 && c != 0xD7 && c != 0xF7) || c == 0xAA || c == 0xB5 || c == 0xBA;
    if (c >= 0x2000 && c <= 0x2BFF) return false;    // punctuation, symbols, arrows, shapes
    if (c >= 0x3000 && c <= 0x303F) return false;    // CJK punctuation
    if (c >= 0xD800 && c <= 0xF8FF) return false;    // surrogates, private use
    if (c >= 0xFE00 && c <= 0xFE6F) return false;    // variation selectors, small forms
    if (c >= 0xFF00 && c <= 0xFF0F) return false;    // full-width punctuation
    if (c >= 0x1F000 && c <= 0x1FAFF) return false;  // emoji and pictographs
    return c != 0xFFFD && c != 0xFEFF;
}

}  // namespace

bool NameUtils::IsValidName(std::string_view name) {
    for (char32_t c : CodePoints(name))
        if (IsLetterOrDigit(c)) return true;
    return false;  // empty, all spaces or only symbols
}

std::string NameUtils::ValidOrDefault(std::string_view name, std::string_view defaultName) {
    return FilePath::SanitizeFileName(IsValidName(name) ? name : defaultName);
}

std::string NameUtils::MakeUnique(std::string_view name, const std::vector<std::string>& taken) {
    std::string candidate(name);
    int n = 1;
    for (;;) {
        bool clash = false;
        const std::string lowered = engine::AsciiCase::Lower(candidate);
        for (const std::string& entry : taken)
            if (engine::AsciiCase::Lower(entry) == lowered) {
                clash = true;
                break;
            }
        if (!clash) return candidate;
        candidate = std::string(name) + " " + std::to_string(n++);
    }
}

std::string NameUtils::GetUniqueName(std::string_view name, const FolderPath& folder) {
    const std::string clean = FilePath::SanitizeFileName(name);
    std::vector<std::string> taken;
    for (const FilePath& file : folder.GetFiles(false)) taken.push_back(file.FileNameWithoutExtension());
    for (const FolderPath& sub : folder.GetFolders(false)) taken.push_back(sub.FolderName());
    return MakeUnique(clean, taken);
}

std::string NameUtils::GetUniqueName(std::string_view name, const DisplayOrder& order) {
    return MakeUnique(name, order.GetOrderedNames());
}

}  // namespace Tavo
