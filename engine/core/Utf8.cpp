/*
 * Converts between UTF-8 bytes and code points. Decoding sorts the lead byte by its high bits,
 * gathers six bits from each following byte, then checks the range of the result; encoding does
 * the reverse. Utf16Prefix walks the text through Decode, so a broken byte counts there as one
 * unit, as U+FFFD would.
 */
#include "engine/core/Utf8.h"

namespace engine::Utf8 {

// `i` must be below text.size(), since the lead byte is read without a check.
bool TryDecode(std::string_view text, size_t& i, char32_t& code) {
    const auto byte = [&text](size_t k) {
        // A plain char may be signed, and bytes from 0x80 up would then widen to huge values.
        return static_cast<char32_t>(static_cast<unsigned char>(text[k]));
    };
    const char32_t lead = byte(i);
    if (lead < 0x80) {
        code = lead;
        ++i;
        return true;
    }
    size_t extra = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        ++i;
        return false;
    }
    // The last byte needed is at i + extra: a three-byte form at index 4 needs index 6, so a size
    // of 7 is enough.
    if (i + extra >= text.size()) {
        ++i;
        return false;
    }
    for (size_t k = 1; k <= extra; ++k) {
        const char32_t next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        // E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    static constexpr char32_t kLowest[] = {0, 0x80, 0x800, 0x10000};  // below these a form is overlong
    // C0 80 has the right shape but gives 0, below 0x80, and is refused.
    if (value < kLowest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return false;
    }
    code = value;
    i += extra + 1;
    return true;
}

size_t Utf16Prefix(std::string_view text, size_t units) {
    size_t i = 0, count = 0;
    while (i < text.size()) {
        size_t next = i;
        const size_t width = Decode(text, next) > 0xFFFF ? 2 : 1;
        if (count + width > units) break;
        count += width;
        i = next;
    }
    return i;
}

void Append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // 0xE9 becomes C3 A9: the top bits give 3, the low six 0x29.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace engine::Utf8
