#include "engine/render/text/Font.h"
#include "engine/render/text/TextLayout.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using engine::TextLayout;
using engine::TextSettings;
using engine::Vector2;

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = engine::Font::defaultFont();
        ASSERT_TRUE(font) << "DejaVu Sans is needed (fonts-dejavu-core)";
        settings.font = font;
        settings.fontSize = 20;
        lineHeight = font->GetMetrics(20).lineHeight;
        ASSERT_GT(lineHeight, 20.0f);
    }

    float Width(std::string_view text) const { return TextLayout::Measure(text, settings).x; }

    std::shared_ptr<engine::Font> font;
    TextSettings settings;
    float lineHeight = 0;
};

TEST_F(TextLayoutTest, OneLineIsItsAdvancesWideAndOneLineHigh) {
    const Vector2 size = TextLayout::Measure("Kestrel", settings);
    EXPECT_GT(size.x, 40.0f);
    EXPECT_FLOAT_EQ(size.y, lineHeight);
    EXPECT_LT(Width("Kes"), size.x);
    // Trailing blanks take no room; leading ones do.
    EXPECT_FLOAT_EQ(Width("Kestrel   "), size.x);
    EXPECT_GT(Width("  Kestrel"), size.x);
}

// Wrapping breaks at the last space that keeps a line inside the width, drops that space, and a word
// wider than the whole width breaks inside itself.
TEST_F(TextLayoutTest, WrappedLineMeasuresItsLongestLineAndAllLines) {
    const float twoWords = Width("alpha beta");
    const float threeWords = Width("alpha beta gamma");
    const float widestWord = std::max({Width("alpha"), Width("beta"), Width("gamma")});
    struct Case {
        const char* text;
        float wrapWidth;
        int lines;
        float width;  // negative: only bounded by the wrap width
    };
    const Case cases[] = {
        {"alpha beta gamma", threeWords, 1, threeWords},
        {"alpha beta gamma", threeWords - 1, 2, twoWords},
        {"alpha beta gamma", twoWords, 2, twoWords},
        {"alpha beta gamma", widestWord + 1, 3, widestWord},
        {"alpha\nbeta gamma", threeWords, 2, Width("beta gamma")},
        {"alpha\n\nbeta", threeWords, 3, Width("alpha")},
        {"abcdefghijklmnop", Width("abcdefgh"), 2, -1},
    };
    for (const Case& c : cases) {
        const Vector2 size = TextLayout::Measure(c.text, settings, c.wrapWidth);
        EXPECT_FLOAT_EQ(size.y, c.lines * lineHeight) << c.text << " in " << c.wrapWidth;
        if (c.width >= 0)
            EXPECT_FLOAT_EQ(size.x, c.width) << c.text << " in " << c.wrapWidth;
        else
            EXPECT_LE(size.x, c.wrapWidth) << c.text;
    }
    // Without a width nothing wraps.
    EXPECT_FLOAT_EQ(TextLayout::Measure("alpha beta gamma", settings).y, lineHeight);
}

TEST_F(TextLayoutTest, RichTextTagsTakeNoRoomAndChangeSizeAndColour) {
    EXPECT_FLOAT_EQ(Width("a<color=#FF0000FF>b</color>c"), Width("abc"));
    EXPECT_FLOAT_EQ(Width("<color=white>abc</color>"), Width("abc"));
    // Bigger text on a line makes the line taller.
    const Vector2 big = TextLayout::Measure("a<size=40>b</size>c", settings);
    EXPECT_FLOAT_EQ(big.y, font->GetMetrics(40).lineHeight);
    EXPECT_GT(big.x, Width("abc"));

    const TextLayout layout = TextLayout::Build("a<color=#00FF0080>b</color>c", settings, {0, 0, 500, 100});
    ASSERT_EQ(layout.quads().size(), 3u);
    EXPECT_EQ(layout.quads()[0].color, engine::Color::White());
    EXPECT_EQ(layout.quads()[1].color, engine::Color(0, 1, 0, 128 / 255.0f));
    EXPECT_EQ(layout.quads()[2].color, engine::Color::White());
}

TEST_F(TextLayoutTest, MalformedOrUnknownTagsAreShownAsText) {
    const char* literal[] = {"<b>x</b>", "<size=>x",  "<size=-3>x", "<color=#12>x",
                             "a < b",    "</color>x", "<size=20"};
    for (const char* text : literal) {
        EXPECT_EQ(TextLayout::StripTags(text), text) << text;
        EXPECT_GT(Width(text), Width("x")) << text;
    }
    settings.richText = false;
    EXPECT_GT(Width("<color=red>x</color>"), Width("x") * 3);
}

// Tags are short, so a "<" looks only that far for its ">": a long text full of "<" is read once, not once
// per "<". A tag body of more than 64 bytes is text.
TEST_F(TextLayoutTest, ATagLongerThanAnyRealOneIsShownAsText) {
    const std::string padded = "<size=" + std::string(57, '0') + "20>x";  // a body of 64 bytes
    EXPECT_EQ(TextLayout::StripTags(padded), "x");
    const std::string tooLong = "<size=" + std::string(58, '0') + "20>x";
    EXPECT_EQ(TextLayout::StripTags(tooLong), tooLong);
    const std::string many(100000, '<');
    EXPECT_EQ(TextLayout::StripTags(many + "<color=red>x"), many + "x");
}

// DejaVu Sans has no Chinese: the character comes from the first fallback font that has one, drawn on
// DejaVu's own pages; with no fallback it is the replacement glyph, marked missing.
TEST_F(TextLayoutTest, AGlyphTheFontLacksComesFromTheFirstFallbackThatHasIt) {
    const auto droid = engine::Font::FromFile("Droid Sans Fallback",
                                              "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf");
    ASSERT_TRUE(droid) << "Droid Sans Fallback is needed (fonts-droid-fallback)";
    ASSERT_FALSE(font->Provides(U'隼'));
    ASSERT_TRUE(droid->Provides(U'隼'));
    engine::Font::SetFallbacks({});
    EXPECT_TRUE(font->GetGlyph(U'隼', 21).missing);

    const auto other = engine::Font::FromFile("Other", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    engine::Font::SetFallbacks({font, other, droid});
    const engine::Font::Glyph& borrowed = font->GetGlyph(U'隼', 22);
    EXPECT_FALSE(borrowed.missing);
    EXPECT_TRUE(borrowed.drawn);
    EXPECT_GT(borrowed.height, 14.0f) << "a whole character, not a dot";
    EXPECT_NEAR(borrowed.advance, droid->GetGlyph(U'隼', 22).advance, 0.5f);
    EXPECT_FALSE(font->GetGlyph(U'A', 22).missing);
    EXPECT_TRUE(font->GetGlyph(0x10FFFD, 22).missing) << "a private character no font has";
    const TextLayout layout = TextLayout::Build("a隼", settings, {0, 0, 500, 100});
    ASSERT_EQ(layout.quads().size(), 2u);
    EXPECT_LT(layout.quads()[0].page, static_cast<int>(font->pages().size()));
    EXPECT_LT(layout.quads()[1].page, static_cast<int>(font->pages().size())) << "drawn on DejaVu's pages";
    engine::Font::SetFallbacks({});
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    const engine::Rect box(100, 200, 400, 300);
    auto bounds = [&](engine::TextAlignment a) {
        settings.alignment = a;
        const TextLayout layout = TextLayout::Build("Hi", settings, box);
        engine::Rect r = layout.quads().front().rect;
        float xMin = r.xMin(), xMax = r.xMax(), yMin = r.yMin(), yMax = r.yMax();
        for (const auto& q : layout.quads()) {
            xMin = std::min(xMin, q.rect.xMin());
            xMax = std::max(xMax, q.rect.xMax());
            yMin = std::min(yMin, q.rect.yMin());
            yMax = std::max(yMax, q.rect.yMax());
        }
        return engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    };
    const engine::Rect upperLeft = bounds(engine::TextAlignment::UpperLeft);
    EXPECT_NEAR(upperLeft.xMin(), box.xMin(), 3.0f);
    EXPECT_LE(upperLeft.yMax(), box.yMax());
    EXPECT_GT(upperLeft.yMin(), box.yMax() - lineHeight);
    const engine::Rect centre = bounds(engine::TextAlignment::MiddleCenter);
    EXPECT_NEAR(centre.center().x, box.center().x, 3.0f);
    EXPECT_NEAR(centre.center().y, box.center().y, lineHeight * 0.5f);
    const engine::Rect lowerRight = bounds(engine::TextAlignment::LowerRight);
    EXPECT_NEAR(lowerRight.xMax(), box.xMax(), 3.0f);
    EXPECT_GE(lowerRight.yMin(), box.yMin());
}

TEST_F(TextLayoutTest, GlyphsLandOnTheFontPagesAndStaySharpWhenScaled) {
    const TextLayout layout = TextLayout::Build("Ω é 漢", settings, {0, 0, 500, 100});
    ASSERT_GE(layout.quads().size(), 3u);
    for (const auto& q : layout.quads()) {
        ASSERT_LT(static_cast<size_t>(q.page), font->pages().size());
        const auto& page = *font->pages()[static_cast<size_t>(q.page)];
        // The glyph's box on the page has ink in it.
        int inked = 0;
        for (int y = 0; y < static_cast<int>(q.uv.height * page.height()); ++y)
            for (int x = 0; x < static_cast<int>(q.uv.width * page.width()); ++x)
                inked += page.GetPixel(static_cast<int>(q.uv.x * page.width()) + x,
                                       static_cast<int>(q.uv.y * page.height()) + y)
                             .a > 128;
        EXPECT_GT(inked, 0);
    }
    // A canvas scale rasterises larger glyphs but lays out in the same units.
    settings.pixelScale = 3;
    const float unscaled = Width("Kestrel");
    EXPECT_NEAR(TextLayout::Measure("Kestrel", settings).x, unscaled, unscaled * 0.05f);
}

TEST_F(TextLayoutTest, EmptyAndBrokenTextIsHarmless) {
    EXPECT_EQ(TextLayout::Measure("", settings), Vector2(0, 0));
    EXPECT_EQ(TextLayout::Build("", settings, {0, 0, 10, 10}).lineCount(), 0);
    const std::string broken = "a\xC3\x28z\xF0\x9F";  // a bad continuation and a cut-off sequence
    EXPECT_GT(Width(broken), Width("az"));
    EXPECT_EQ(TextLayout::Measure("abc", settings, 0).y, 3 * lineHeight);  // one character a line
    EXPECT_EQ(TextLayout::Measure("abc", settings, std::numeric_limits<float>::quiet_NaN()).y, lineHeight);
}

// One layout rebuilt again and again, as a label redrawn every frame does, holds each time exactly what a
// fresh build of that text gives: nothing of a longer, wrapped, tagged or broken text before it stays.
TEST_F(TextLayoutTest, ARebuiltLayoutHoldsOnlyItsNewText) {
    struct Case {
        const char* text;
        bool wrap;
    };
    const Case cases[] = {
        {"A long line that wraps over several lines of the box", true},
        {"<size=40>Big</size> and <color=#FF0000FF>red</color>", false},
        {"one\ntwo\nthree", false},
        {"Hi", false},
        {"", false},
        {"<size=oops>x", false},
        {"Hi", true},
    };
    const engine::Rect box{0, 0, 120, 300};
    TextLayout reused;
    for (const Case& c : cases) {
        settings.wrap = c.wrap;
        reused.Rebuild(c.text, settings, box);
        const TextLayout fresh = TextLayout::Build(c.text, settings, box);
        EXPECT_EQ(reused.lineCount(), fresh.lineCount()) << c.text;
        EXPECT_EQ(reused.size(), fresh.size()) << c.text;
        ASSERT_EQ(reused.quads().size(), fresh.quads().size()) << c.text;
        for (std::size_t i = 0; i < fresh.quads().size(); ++i) {
            EXPECT_EQ(reused.quads()[i].rect, fresh.quads()[i].rect) << c.text << " quad " << i;
            EXPECT_EQ(reused.quads()[i].color, fresh.quads()[i].color) << c.text << " quad " << i;
        }
        EXPECT_EQ(TextLayout::Measure(c.text, settings, c.wrap ? box.width : INFINITY), fresh.size()) << c.text;
    }
}
