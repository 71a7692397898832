#include "src/ui/util/NameUtils.h"

#include "src/foundation/io/DisplayOrder.h"
#include "src/foundation/io/FilePath.h"
#include "src/foundation/io/FolderPath.h"

#include <utf8proc.h>

#include <algorithm>

namespace Tavo {

namespace {

// Decodes UTF-8 and hands each code point with its bytes; a broken sequence yields U+FFFD for its first
// byte and moves on by one byte.
template <typename Visit>
void ForEachCodePoint(std::string_view text, Visit visit) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t c = 0;
        utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &c);
        if (used <= 0) {
            c = 0xFFFD;
            used = 1;
        }
        visit(c, std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(used)));
        bytes += used;
        left -= used;
    }
}

bool IsLetterOrDigit(utf8proc_int32_t c) {
    switch (utf8proc_category(c)) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
        case UTF8PROC_CATEGORY_ND:
            return true;
        default:
            return false;
    }
}

// Lowered code point by code point with Unicode's simple mapping, the same in every locale: "ÜBER" and
// "über" are one name. A broken byte stays as it is, so two different broken names never become equal.
std::string Lowered(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t c = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &c);
        if (used <= 0) {
            out.push_back(static_cast<char>(*bytes));
            ++bytes;
            --left;
            continue;
        }
        utf8proc_uint8_t encoded[4];
        const utf8proc_ssize_t length = utf8proc_encode_char(utf8proc_tolower(c), encoded);
        out.append(reinterpret_cast<const char*>(encoded), static_cast<size_t>(length));
        bytes += used;
        left -= used;
    }
    return out;
}

}  // namespace

bool NameUtils::IsValidName(std::string_view name) {
    bool found = false;
    ForEachCodePoint(name,
                     [&found](utf8proc_int32_t c, std::string_view) { found = found || IsLetterOrDigit(c); });
    return found;  // false when empty, all spaces, only symbols or a lone combining mark
}

std::string NameUtils::LettersDigitsAndSpaces(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    ForEachCodePoint(text, [&kept](utf8proc_int32_t c, std::string_view bytes) {
        if (c == ' ' || IsLetterOrDigit(c)) kept.append(bytes);
    });
    return kept;
}

std::string NameUtils::ValidOrDefault(std::string_view name, std::string_view defaultName) {
    return FilePath::SanitizeFileName(IsValidName(name) ? name : defaultName);
}

std::string NameUtils::MakeUnique(std::string_view name, const std::vector<std::string>& taken) {
    std::vector<std::string> loweredTaken;
    loweredTaken.reserve(taken.size());
    for (const std::string& entry : taken) loweredTaken.push_back(Lowered(entry));
    std::string candidate(name);
    int n = 1;
    while (std::find(loweredTaken.begin(), loweredTaken.end(), Lowered(candidate)) != loweredTaken.end())
        candidate = std::string(name) + " " + std::to_string(n++);
    return candidate;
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
