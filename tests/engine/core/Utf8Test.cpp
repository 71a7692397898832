/*
 * Checks UTF-8 decoding and encoding, with broken input as the main concern. DecodeAll walks a
 * whole string with TryDecode and puts the replacement character wherever a step fails, so one
 * list of codes shows both what was decoded and how far each failure advanced.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Decoded {
    std::vector<char32_t> codes;
    std::vector<bool> valid;
};

// The loop has no increment of its own: TryDecode moves i, and must do so on failure too, or the
// loop would not end.
Decoded DecodeAll(std::string_view text) {
    Decoded out;
    for (size_t i = 0; i < text.size();) {
        char32_t code = 0;
        out.valid.push_back(engine::Utf8::TryDecode(text, i, code));
        out.codes.push_back(out.valid.back() ? code : engine::Utf8::kReplacement);
    }
    return out;
}

}  // namespace

TEST(Utf8, DecodesValidFormsAndRejectsBrokenOnesOneByteAtATime) {
    struct Row {
        const char* name;
        std::string text;
        std::vector<char32_t> codes;
    };
    const char32_t R = engine::Utf8::kReplacement;
    // The number of R entries shows the step after an error. The encoded surrogate has three bytes
    // and expects three R, one for each byte.
    const std::vector<Row> rows = {
        {"ascii", "Ab", {'A', 'b'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes", "\xF0\x9F\x9A\x80", {0x1F680}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"encoded surrogate", "\xED\xA0\x80", {R, R, R}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"cut off at the end", "a\xE2\x82", {'a', R, R}},
        {"stray continuation", "\x80z", {R, 'z'}},
        {"lead without continuation", "\xC3z", {R, 'z'}},
    };
    for (const Row& row : rows) EXPECT_EQ(DecodeAll(row.text).codes, row.codes) << row.name;
}

TEST(Utf8, AppendRoundTripsAndReplacesWhatCannotBeEncoded) {
    // Values at the edges of the encoded lengths: 0x7FF is the last two-byte code, 0xFFFF the last
    // three-byte one, 0x10000 the first with four.
    for (char32_t code :
         {char32_t{0x41}, char32_t{0x7FF}, char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
        std::string text;
        engine::Utf8::Append(text, code);
        size_t i = 0;
        EXPECT_EQ(engine::Utf8::Decode(text, i), code);
        // Decoding must consume exactly the bytes that Append wrote.
        EXPECT_EQ(i, text.size());
    }
    for (char32_t bad : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
        std::string text;
        engine::Utf8::Append(text, bad);
        // These three bytes are U+FFFD, the replacement character, in UTF-8.
        EXPECT_EQ(text, "\xEF\xBF\xBD") << std::hex << static_cast<unsigned>(bad);
    }
}
