/*
 * Checks the font size chosen so that the widest word fits a HUD column. A ColumnFontFit remembers
 * earlier calls, so the order of the calls within a test matters: the size drops at once for a
 * wider text but comes back only for a clearly shorter one, or after Reset.
 */
#include "src/world/scene/hud/ColumnFontFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo::World {
namespace {

// Widths of the widest word at font size 1, near what the default font gives the readouts.
constexpr float kSpeed4 = 4.69f;   // "999.9m/s"
constexpr float kSpeed5 = 5.33f;   // "1000.0m/s"
constexpr float kSea = 3.64f;      // "Height:"
constexpr float kTerrain = 4.69f;  // "(Terrain):"
constexpr float kShort = 2.8f;     // "0.0m/s"
constexpr float kFull = 34;
constexpr float kWidth = 150;

float FitTo(ColumnFontFit& fit, float ems) {
    // Width grows in proportion to size: 5.33 at size 34 is about 181, over the column's 150, so
    // the size has to fall to about 28.
    return fit.Fit(kFull, kWidth, [ems](float size) { return ems * size; });
}

TEST(ColumnFontFit, LeavesRoomForAValueOfTheSameShapeThatMeasuresAFractionWider) {
    for (const float ems : {kSpeed4, kSpeed5, kTerrain}) {
        SCOPED_TRACE(ems);
        ColumnFontFit fit;
        const float size = FitTo(fit, ems);
        EXPECT_LT(size, kFull);
        // Kerning or a font whose digits differ: the same digits' count measuring 1% wider.
        EXPECT_LE(ems * 1.01f * size, kWidth);
        EXPECT_GE(ems * size, kWidth * 0.9f) << "shrunk no further than the room needs";
    }
}

TEST(ColumnFontFit, KeepsOneSizeWhileTheTextsSwingOverABoundary) {
    struct Case {
        const char* what;
        float a, b;
    };
    const Case cases[] = {{"a speed crossing 1000 m/s", kSpeed5, kSpeed4},
                          {"the same, first under it", kSpeed4, kSpeed5},
                          {"the height's label switching wordings", kSea, kTerrain}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColumnFontFit fit;
        FitTo(fit, c.a);
        // By now both texts have been seen, so the size suits the wider one, whichever came first.
        // The loop compares exactly, as even a small change would show as flicker.
        const float settled = FitTo(fit, c.b);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(FitTo(fit, c.a), settled);
            EXPECT_EQ(FitTo(fit, c.b), settled);
        }
        EXPECT_LE(std::max(c.a, c.b) * settled, kWidth) << "the wider text fits at the one size";
    }
}

TEST(ColumnFontFit, ShrinksAtOnceAndGrowsBackOnlyOnceTheTextsAreClearlyShorter) {
    ColumnFontFit fit;
    EXPECT_EQ(FitTo(fit, kShort), kFull) << "short texts keep the full size";
    const float shrunk = FitTo(fit, kSpeed5);
    EXPECT_LE(kSpeed5 * shrunk, kWidth) << "a longer text shrinks the very frame it shows";
    // On its own this text could be larger, about 150 / 4.69 = 32, but that gain is too small to
    // let the size grow.
    EXPECT_EQ(FitTo(fit, kSpeed4), shrunk);
    // At full size this text takes 2.8 * 34, about 95 of the 150, short enough to grow back.
    EXPECT_EQ(FitTo(fit, kShort), kFull) << "back on the pad";

    // A new column width starts over from the full size.
    const float before = FitTo(fit, kSpeed5);
    fit.Reset();
    // At twice the width the text needs about 159 of 300, so nothing but a remembered size could
    // keep it under the full one.
    EXPECT_EQ(fit.Fit(kFull, kWidth * 2, [](float size) { return kSpeed4 * size; }), kFull);
    EXPECT_LT(before, kFull);
}

}  // namespace
}  // namespace Tavo::World
