/*
 * Converts text in a single pass each way, FromUtf8 splitting characters above 0xFFFF into
 * surrogate pairs and ToUtf8 joining them again.
 */
#include "engine/ui/widgets/Utf16.h"

#include "engine/core/Utf8.h"

namespace engine::Utf16 {
namespace {}  // namespace

std::u16string FromUtf8(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = Utf8::Decode(utf8, i);
        if (c >= 0x10000) {
            // The 20 bits left are split ten and ten: U+1F600 gives v = 0xF600, so the units are
            // 0xD83D and 0xDE00.
            const char32_t v = c - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        // The length test guards the read of the next unit, so a high surrogate at the very end
        // gets the replacement instead.
        if (IsHighSurrogate(u) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            Utf8::Append(out,
                         0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            Utf8::Append(out, Utf8::kReplacement);
        } else {
            Utf8::Append(out, u);
        }
    }
    return out;
}

}  // namespace engine::Utf16
