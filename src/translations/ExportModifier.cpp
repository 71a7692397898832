/*
 * Derives a variant of a text from the modifier's name, with a fixed fallback for other names. The
 * lower-case path walks the UTF-8 bytes, decodes each well-formed two-byte character, maps its
 * code point and encodes it again. Longer characters pass through byte by byte, so they stay
 * intact.
 */
#include "src/translations/ExportModifier.h"

namespace Tavo {

namespace {

char32_t LowerCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;  // Latin-1 letters, not the sign ×
    // Must come before the pair rule below: 0x130 is even and would become 0x131, the dotless i.
    if (c == 0x130) return U'i';                               // dotted capital I
    if (c >= 0x100 && c <= 0x137 && c % 2 == 0) return c + 1;  // Latin Extended-A, pairs
    // The parity flips here: capitals are odd from 0x139 on, so 0x139 gives 0x13A.
    if (c >= 0x139 && c <= 0x148 && c % 2 == 1) return c + 1;
    if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return c + 1;
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E && c % 2 == 1) return c + 1;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek
    if (c >= 0x400 && c <= 0x40F) return c + 80;                // Cyrillic
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string ExportModifier::Apply(std::string_view text) const {
    if (name_ == "lowercase") return ToLower(text);
    if (name_ == "placeholder") return "Empty sub";
    if (name_ == "multi_s") return std::string(text) + "s";
    return "unknown export";
}

std::string ExportModifier::ToLower(std::string_view text) {
    std::string out;
    // Enough for the whole result: no mapping makes a character longer in UTF-8.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Only one- and two-byte characters have lower-case forms here; everything else (and any invalid
        // byte) is copied as it is.
        if (lead < 0x80) {
            out += static_cast<char>(LowerCase(lead));
            ++i;
        } else if ((lead & 0xE0) == 0xC0 && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            // Bytes C3 89 give (3 << 6) | 9 = 0xC9, which maps to 0xE9 and is written as C3 A9.
            const char32_t c = ((lead & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            AppendUtf8(out, LowerCase(c));
            i += 2;
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

}  // namespace Tavo
