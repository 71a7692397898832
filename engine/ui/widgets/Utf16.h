#pragma once
#include <string>
#include <string_view>

// UTF-8 text as UTF-16 code units and back: the toolkit counts characters (limits, caret positions) in
// UTF-16 code units, so a character outside the Basic Multilingual Plane counts as two.
namespace engine::Utf16 {

// Broken UTF-8 sequences become U+FFFD.
std::u16string FromUtf8(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view utf16);

inline bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
inline bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The nearest index at or before `index` that does not split a surrogate pair.
inline size_t Boundary(std::u16string_view text, size_t index) {
    if (index > 0 && index < text.size() && IsLowSurrogate(text[index]) && IsHighSurrogate(text[index - 1]))
        return index - 1;
    return index;
}

}  // namespace engine::Utf16
