/*
 * Covers Color as a value type: parsing HTML notation, writing it back, blending, channel
 * arithmetic and comparison. Text goes through 8-bit channels, where 0 to 255 maps to 0 to 1, so
 * the round-trip test ties FromRGBA32, ToHtmlRGBA and TryParseHtml together. Clamping happens when
 * writing HTML and in Lerp's factor, but not in arithmetic, whose results may leave the range 0 to
 * 1.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace engine {

// GoogleTest finds this through the namespace of Color, so it must stay in `engine`, outside the
// unnamed namespace. Failure messages then show the channels instead of raw bytes.
static void PrintTo(Color c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(ColorTest, TryParseHtmlAcceptsHexAndNames) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Each digit of the short form is doubled: "#f80" means FF, 88, 00, which is 255, 136, 0.
    // Without an alpha pair the colour is opaque; in "#FF800080" the last pair gives alpha 128.
    // Names and hex digits ignore case.
    const Case cases[] = {
        {"#FFF", Color::White()},
        {"#000", Color::Black()},
        {"#f80", Color::FromRGBA32(255, 136, 0)},
        {"#1aB", Color::FromRGBA32(0x11, 0xAA, 0xBB)},
        {"#FF8000", Color::FromRGBA32(255, 128, 0)},
        {"#ff8000", Color::FromRGBA32(255, 128, 0)},
        {"#0a1B2c", Color::FromRGBA32(0x0A, 0x1B, 0x2C)},
        {"#FF800080", Color::FromRGBA32(255, 128, 0, 128)},
        {"#00000000", Color::Clear()},
        {"#FFFFFFFF", Color::White()},
        {"white", Color::White()},
        {"WHITE", Color::White()},
        {"Black", Color::Black()},
        {"red", Color::Red()},
        {"green", Color::Green()},
        {"blue", Color::Blue()},
        {"yellow", Color(1, 1, 0)},
        {"cyan", Color(0, 1, 1)},
        {"MaGeNtA", Color(1, 0, 1)},
        {"grey", Color::Gray()},
        {"gray", Color::Gray()},
        {"clear", Color::Clear()},
    };
    for (const Case& c : cases) {
        // Preset to a colour that no case expects, so a success that leaves the output unwritten
        // fails.
        Color out{0.25f, 0.25f, 0.25f, 0.25f};
        ASSERT_TRUE(Color::TryParseHtml(c.text, out)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(ColorTest, TryParseHtmlRejectsMalformedInputAndLeavesOutputAlone) {
    // Only 3, 6 or 8 hex digits after '#' are valid. Signs, "0x" and surrounding spaces are
    // refused too, although common number parsers would accept some of them.
    const char* cases[] = {
        "",        "#",         "#F",     "#FF",  "#FFFF", "#FFFFF", "#FFFFFFF", "#FFFFFFFFF",  "#GGG",
        "#12345G", "#1234567G", "FF0000", "FFF",  "##FFF", " #FFF",  "#FFF ",    "red ",        " red",
        "reds",    "re",        "purple", "#-12", "#+FF",  "#0x1",   "white\n",  "#ffffff00ff",
    };
    // All four channels differ, so even a partial write before the failure would show.
    const Color sentinel{0.25f, 0.5f, 0.75f, 0.125f};
    for (const char* text : cases) {
        Color out = sentinel;
        EXPECT_FALSE(Color::TryParseHtml(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, sentinel) << '"' << text << '"';
    }
    // An embedded NUL is part of the view, not a terminator.
    Color out = sentinel;
    EXPECT_FALSE(Color::TryParseHtml(std::string_view("red\0", 4), out));
    EXPECT_FALSE(Color::TryParseHtml(std::string_view("#FFF\0", 5), out));
    EXPECT_EQ(out, sentinel);
}

TEST(ColorTest, ToHtmlRgbaRoundsAndClamps) {
    struct Case {
        Color color;
        const char* html;
    };
    // A channel is clamped, multiplied by 255 and rounded: 0.2 gives 51, hex 33. In the last row
    // 0.49 rounds down to 00 and 254.51 up to FF. NaN must become 00, as converting it to an
    // integer has no defined result.
    const Case cases[] = {
        {Color::White(), "FFFFFFFF"},
        {Color::Clear(), "00000000"},
        {Color(1, 0.5f, 0, 1), "FF8000FF"},  // 127.5 rounds up
        {Color(0.2f, 0.4f, 0.6f, 0.8f), "336699CC"},
        {Color(-1, 2, 0, 100), "00FF00FF"},
        {Color(kNaN, 0, 0, 1), "000000FF"},
        {Color(1.0f / 255.0f, 0.49f / 255.0f, 254.51f / 255.0f, 1), "0100FFFF"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.color.ToHtmlRGBA(), c.html) << ::testing::PrintToString(c.color);
}

TEST(ColorTest, EightBitValuesSurviveHtmlRoundTrip) {
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        // The channels run differently so that swapped ones show up: v = 200 gives C8, 37, C8, 64.
        // Red and blue are equal, so the tables above have to catch a swap of those two.
        const Color c =
            Color::FromRGBA32(b, static_cast<std::uint8_t>(255 - v), b, static_cast<std::uint8_t>(v / 2));
        const std::string html = c.ToHtmlRGBA();
        // Eight digits and the terminating NUL.
        char expected[9];
        std::snprintf(expected, sizeof expected, "%02X%02X%02X%02X", v, 255 - v, v, v / 2);
        ASSERT_EQ(html, expected) << "v=" << v;
        Color parsed;
        ASSERT_TRUE(Color::TryParseHtml("#" + html, parsed)) << html;
        // Exact equality: the parser must produce the very same floats as FromRGBA32 for the same
        // bytes.
        EXPECT_EQ(parsed, c) << html;
    }
}

TEST(ColorTest, LerpClampsAndCoversAlpha) {
    const Color from{0.1f, 0.2f, 0.3f, 0.0f};
    const Color to{0.9f, 0.7f, 0.3f, 1.0f};
    struct Case {
        float t;
        Color expected;
    };
    // The factor is clamped, so -2 acts as 0 and 7 as 1. The comparison is exact, so the ends must
    // come out without rounding error.
    const Case cases[] = {{-2.0f, from}, {0.0f, from}, {1.0f, to}, {7.0f, to}};
    for (const Case& c : cases) EXPECT_EQ(Color::Lerp(from, to, c.t), c.expected) << "t=" << c.t;
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color::Gray());
    // Clear has zero in all its channels, so red fades along with alpha: 1 + (0 - 1) * 0.25 =
    // 0.75.
    const Color fade = Color::Lerp(Color::White(), Color::Clear(), 0.25f);
    EXPECT_FLOAT_EQ(fade.a, 0.75f);
    EXPECT_FLOAT_EQ(fade.r, 0.75f);
}

TEST(ColorTest, ArithmeticIsPerChannel) {
    // Alpha defaults to 1 when left out.
    EXPECT_EQ(Color(1, 0.5f, 0.25f), Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(Color(1, 0.5f, 0.25f, 0.5f) * Color(0.5f, 0.5f, 2, 0.5f), Color(0.5f, 0.25f, 0.5f, 0.25f));
    // Scaling includes alpha and does not clamp, so 2 is a valid channel value here.
    EXPECT_EQ(Color(0.5f, 1, 0, 1) * 2.0f, Color(1, 2, 0, 2));
    EXPECT_EQ(2.0f * Color(0.5f, 1, 0, 1), Color(1, 2, 0, 2));
    EXPECT_EQ(Color(1, 2, 0, 2) / 2.0f, Color(0.5f, 1, 0, 1));
    EXPECT_EQ(Color::White() - Color::Red(), Color(0, 1, 1, 0));
    // Alpha is added as well: 1 + 1 = 2, just as the subtraction above leaves 0.
    EXPECT_EQ(Color::Red() + Color::Green(), Color(1, 1, 0, 2));
}

TEST(ColorTest, EqualityIsExact) {
    const Color c{0.3f, 0.6f, 0.9f, 1.0f};
    EXPECT_EQ(c, c);
    // nextafter gives the neighbouring float, the smallest possible difference, and it must
    // already count as unequal.
    EXPECT_NE(c, Color(std::nextafter(0.3f, 1.0f), 0.6f, 0.9f, 1.0f));
    EXPECT_NE(c, Color(0.3f, 0.6f, 0.9f, std::nextafter(1.0f, 0.0f)));
    // As with plain floats, a colour holding NaN is not equal to an identical one.
    EXPECT_NE(Color(kNaN, 0, 0), Color(kNaN, 0, 0));
    // 51 / 255 has to give exactly the float 0.2f.
    EXPECT_EQ(Color::FromRGBA32(255, 0, 51, 0), Color(1, 0, 0.2f, 0));
}

}  // namespace
}  // namespace engine
