/*
 * Checks that Base64 encoding gives the standard text and that decoding accepts nothing but that
 * exact form. Decode returns an empty optional for refused text.
 */
#include "src/foundation/io/Base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Tavo {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string text;
    };
    // "f" is 01100110: its bits split into 011001 (Z) and 10 padded to 100000 (g), and two equals
    // signs fill the group. 0xFB 0xFF splits into 62, 63 and 60, hence "+/8=".
    const Case cases[] = {
        {Bytes(""), ""},
        {Bytes("f"), "Zg=="},
        {Bytes("fo"), "Zm8="},
        {Bytes("foo"), "Zm9v"},
        {Bytes("foob"), "Zm9vYg=="},
        {Bytes("fooba"), "Zm9vYmE="},
        {Bytes("foobar"), "Zm9vYmFy"},
        // The two letters past the digits, and bytes above 127.
        {{0xFB, 0xFF}, "+/8="},
        {{0x00, 0x00, 0x00}, "AAAA"},
        {{0xFF, 0xFF, 0xFF, 0xFF}, "/////w=="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        EXPECT_EQ(Base64::Decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64, EveryByteValueAtEveryOffsetComesBack) {
    std::vector<std::uint8_t> bytes;
    // 256 leaves a remainder of 1 when divided by 3, so each round shifts every value by one place
    // within its group of three.
    for (int round = 0; round < 3; ++round)
        for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<std::uint8_t>(value));
    // Lengths 766..768 end on each of the three group shapes.
    for (std::size_t cut = 0; cut < 3; ++cut) {
        // Dropping 0, 1 or 2 bytes leaves 768, 767 or 766, which end in a full group, two bytes
        // and one byte.
        const std::vector<std::uint8_t> piece(bytes.begin() + static_cast<std::ptrdiff_t>(cut), bytes.end());
        const std::string text = Base64::Encode(piece);
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(Base64::Decode(text), piece) << cut;
    }
}

TEST(Base64, RefusesAnythingButCanonicalText) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Apart from the first, the texts are four or eight bytes long, so length alone can't refuse
    // them. In "Zh==" the h is 100001, and its last four bits belong to no byte and must be zero.
    const Case cases[] = {
        {"Zg=", "not a multiple of four"},
        {"Zm9\n", "a line break"},
        {"Zm 9", "a blank"},
        {"Zm-v", "the URL alphabet"},
        {"Zm_v", "the URL alphabet"},
        {"Z\xC3\xA4=", "not ASCII"},
        {"Z===", "one digit can't carry a byte"},
        {"====", "padding alone"},
        {"Zg==Zm9v", "padding before the end"},
        {"Zm=v", "padding inside a group"},
        {"Zh==", "spare bits set after one byte"},
        {"Zm9=", "spare bits set after two bytes"},
    };
    for (const Case& c : cases) EXPECT_FALSE(Base64::Decode(c.text).has_value()) << c.why;
}

}  // namespace
}  // namespace Tavo
