/*
 * Converts bytes to Base64 text and back by packing three bytes, or four characters, into one
 * 24-bit number. Both directions rest on the one alphabet string: Encode indexes it directly,
 * Decode looks characters up in a reverse table built from it at compile time. Full groups go
 * through a loop, and a shorter last group with its padding is handled apart.
 */
#include "src/foundation/io/Base64.h"

#include <array>

namespace Tavo {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xFF;

// Inverts the alphabet: 'A' maps to 0, '/' to 63 and every byte outside it to kInvalid. That
// includes '=', so padding in a wrong place is refused like any foreign character.
constexpr std::array<std::uint8_t, 256> MakeValues() {
    std::array<std::uint8_t, 256> values{};
    values.fill(kInvalid);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    return values;
}
constexpr std::array<std::uint8_t, 256> kValues = MakeValues();

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    // Rounds up to whole groups and prefills with "=", so the tail only overwrites characters it
    // has data for: 4 bytes give (4 + 2) / 3 * 4 = 8 characters, the last two left as padding.
    std::string text((bytes.size() + 2) / 3 * 4, '=');
    char* out = text.data();
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        *out++ = kAlphabet[(group >> 18) & 63];
        *out++ = kAlphabet[(group >> 12) & 63];
        *out++ = kAlphabet[(group >> 6) & 63];
        *out++ = kAlphabet[group & 63];
    }
    const std::size_t left = bytes.size() - i;
    if (left > 0) {
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (left == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
        *out++ = kAlphabet[(group >> 18) & 63];
        *out++ = kAlphabet[(group >> 12) & 63];
        if (left == 2) *out = kAlphabet[(group >> 6) & 63];  // the rest stays "="
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3 - padding);
    const std::size_t whole = text.size() - (padding > 0 ? 4 : 0);  // groups without padding
    for (std::size_t i = 0; i < whole; i += 4) {
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::uint8_t value = kValues[static_cast<unsigned char>(text[i + k])];
            if (value == kInvalid) return std::nullopt;
            group = (group << 6) | value;
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        bytes.push_back(static_cast<std::uint8_t>(group));
    }
    if (padding > 0) {
        const std::string_view last = text.substr(whole);
        const std::size_t digits = 4 - padding;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < digits; ++k) {
            const std::uint8_t value = kValues[static_cast<unsigned char>(last[k])];
            if (value == kInvalid) return std::nullopt;
            group = (group << 6) | value;
        }
        // Two digits carry one byte and four spare bits, three carry two bytes and two spare bits.
        if (digits == 2) {
            // "QQ==" gives 16 and 16, so group is 1040: the low four bits are zero and 1040 >> 4
            // is 65. "QR==" gives 1041 and is refused.
            if ((group & 0xF) != 0) return std::nullopt;
            bytes.push_back(static_cast<std::uint8_t>(group >> 4));
        } else {
            if ((group & 0x3) != 0) return std::nullopt;
            bytes.push_back(static_cast<std::uint8_t>(group >> 10));
            bytes.push_back(static_cast<std::uint8_t>(group >> 2));
        }
    }
    return bytes;
}

}  // namespace Tavo
