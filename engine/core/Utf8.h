#pragma once
#include <string>
#include <string_view>

// UTF-8 code points in and out of std::string, shared by text layout, text entry, paths and expressions.
namespace engine::Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Reads the code point at `i` and moves past it. A broken, overlong, surrogate or out-of-range sequence
// gives false and moves one byte, so the caller can skip or replace it.
bool TryDecode(std::string_view text, size_t& i, char32_t& code);

// As TryDecode, with a broken sequence reading as U+FFFD.
inline char32_t Decode(std::string_view text, size_t& i) {
    char32_t code = kReplacement;
    return TryDecode(text, i, code) ? code : kReplacement;
}

// Bytes of the longest start of `text` that holds at most `units` UTF-16 code units (a character beyond
// the Basic Multilingual Plane counts two, and is left out whole rather than split).
size_t Utf16Prefix(std::string_view text, size_t units);

// Code points beyond U+10FFFF and lone surrogates are written as U+FFFD.
void Append(std::string& out, char32_t code);

}  // namespace engine::Utf8
