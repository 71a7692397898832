/*
 * Pins down how a height map is sampled, read from text and built from an image. The sampling
 * tests fill the points directly, so they can also use maps too short for the parser to accept.
 * Sample repeats the points with a period of 1 along x, while SampleClamped holds the end values
 * outside 0 to 1.
 */
#include "src/world/terrain/HeightMap.h"

#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

HeightMap Map(std::vector<float> points) {
    HeightMap map;
    map.points = std::move(points);
    return map;
}

TEST(HeightMapSample, WrapsEveryOneAndBelowZero) {
    // Three segments: 0-10, 10-20, 20-30, then back to the first point.
    const HeightMap map = Map({0.0f, 10.0f, 20.0f, 30.0f});
    struct Case {
        double x;
        float expected;
    };
    // The fractional part of x is scaled by the three segments: 1/6 lands at 0.5, halfway from 0
    // to 10, and -1/6 wraps to 5/6, which lands at 2.5 and gives 25.
    const Case cases[] = {
        {0.0, 0.0f},
        {1.0 / 6.0, 5.0f},
        {0.5, 15.0f},
        {1.0, 0.0f},  // 1 is 0 again
        {2.0 + 1.0 / 6.0, 5.0f},
        {-1.0 / 6.0, 25.0f},
        {-1.0, 0.0f},
        {-2.5, 15.0f},
        {1e9 + 0.5, 15.0f},
        {kNaN, 0.0f},
        {kInf, 0.0f},
        {-kInf, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(map.Sample(c.x), c.expected, 1e-4) << "x=" << c.x;
}

TEST(HeightMapSample, StaysOnTheMapFarFromZero) {
    const HeightMap map = Map({3.0f, 7.0f, 5.0f});
    // Doubles near 1e15 are 0.125 apart, so the quarter survives there, but 2^60 + 0.5 rounds back
    // to 2^60. Interpolation cannot leave the span from the lowest point to the highest, and a NaN
    // would fail both comparisons.
    for (double x : {1e15 + 0.25, -1e15 - 0.25, 1e300, -1e300, 0x1p60 + 0.5}) {
        const float value = map.Sample(x);
        EXPECT_GE(value, 3.0f) << "x=" << x;
        EXPECT_LE(value, 7.0f) << "x=" << x;
    }
}

TEST(HeightMapSample, FewPointsAndClampedSampling) {
    EXPECT_EQ(Map({}).Sample(0.3), 0.0f);
    EXPECT_EQ(Map({4.0f}).Sample(0.3), 4.0f);
    EXPECT_EQ(Map({4.0f}).SampleClamped(2.0), 4.0f);
    EXPECT_EQ(HeightMap().points, (std::vector<float>{0.0f, 1.0f})) << "a new map rises from 0 to 1";

    const HeightMap curve = Map({2.0f, 4.0f, 8.0f});
    struct Case {
        double x;
        float expected;
    };
    // With two segments 0.75 lands at 1.5, halfway from 4 to 8. At 1.0 the last point is returned,
    // where Sample would be back at the first.
    const Case cases[] = {{-5.0, 2.0f}, {0.0, 2.0f}, {0.25, 3.0f}, {0.75, 6.0f},
                          {1.0, 8.0f},  {9.0, 8.0f}, {kNaN, 2.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.SampleClamped(c.x), c.expected) << "x=" << c.x;
}

TEST(ParseHeightMap, NumbersAreRunsOfDigitsSignsDotsAndSmallE) {
    struct Case {
        std::string text;
        std::optional<std::vector<float>> expected;
    };
    // A run that is not a number, such as a lone "-" or "1-2", refuses the whole text instead of
    // being skipped. "1 2" fails because its unfinished 2 is dropped, which leaves one number.
    const Case cases[] = {
        {"1,2,3", std::vector<float>{1, 2}},  // the last run reaches the end: dropped
        {"1,2,3,", std::vector<float>{1, 2, 3}},
        {"{\n  \"points\": [\n    0.5,\n    1e-3,\n    -2\n  ]\n}", std::vector<float>{0.5f, 0.001f, -2}},
        {"5. .5 -0 ", std::vector<float>{5, 0.5f, 0}},
        {"1E5;2;", std::vector<float>{1, 5, 2}},  // a capital E ends the run
        {"1e-50 2 ", std::vector<float>{0, 2}},   // underflow reads as 0
        {"1.5e+3 2 ", std::nullopt},              // "+" ends the run at "1.5e"
        {"1 - 3 ", std::nullopt},
        {"1-2 3 ", std::nullopt},
        {"1e50 2 ", std::nullopt},  // past the float range
        {"1.2.3 4 ", std::nullopt},
        {"7 ", std::nullopt},  // one number is not a map
        {"1 2", std::nullopt},
        {"", std::nullopt},
        {"points", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<HeightMap> map = HeightMap::ParseHeightMap(c.text);
        // A mismatch has to stop the test here, because the comparison below dereferences the
        // expected list.
        ASSERT_EQ(map.has_value(), c.expected.has_value()) << "text: " << c.text;
        if (map) {
            EXPECT_EQ(map->points, *c.expected) << "text: " << c.text;
        }
    }
}

// Columns are filled from the bottom row; `opaqueRows` rows fully opaque, then one row of `edgeAlpha`.
void FillColumn(engine::Texture& image, int x, int opaqueRows, std::uint8_t edgeAlpha) {
    for (int y = 0; y < image.height(); ++y) {
        // When opaqueRows equals the image height, no row matches the edge and edgeAlpha has no
        // effect.
        const std::uint8_t alpha = y < opaqueRows ? 255 : (y == opaqueRows ? edgeAlpha : 0);
        image.SetPixel(x, y, {200, 100, 50, alpha});
    }
}

TEST(HeightMapFromImage, ColumnHeightsRightToLeft) {
    engine::Texture image(4, 100);
    FillColumn(image, 0, 10, 128);   // opaque up to row 9, half transparent in row 10
    FillColumn(image, 1, 100, 255);  // opaque all the way up
    FillColumn(image, 2, 0, 0);      // see-through from the bottom
    FillColumn(image, 3, 50, 255);   // row 50 is opaque too, row 51 clear

    // A column's height is its opaque rows from the bottom plus alpha/255 of the row that ends
    // them, over the image height: column 3 gives (50 + 1) / 100 = 0.51. Column x becomes point 3
    // - x.
    const std::optional<HeightMap> map = HeightMap::FromImage(image);
    ASSERT_TRUE(map);
    ASSERT_EQ(map->points.size(), 4u);
    EXPECT_NEAR(map->points[3], 0.105f, 1e-4) << "column 0 is the last point";
    EXPECT_FLOAT_EQ(map->points[3], (10.0f + 128.0f / 255.0f) / 100.0f);
    EXPECT_EQ(map->points[2], 1.0f);
    EXPECT_EQ(map->points[1], 0.0f);
    EXPECT_FLOAT_EQ(map->points[0], 0.51f);
}

TEST(HeightMapFromImage, ImagesNarrowerThanTwoColumnsAreRefused) {
    EXPECT_FALSE(HeightMap::FromImage(engine::Texture(1, 10)));
    EXPECT_TRUE(HeightMap::FromImage(engine::Texture(2, 1)));
}

}  // namespace
}  // namespace Tavo
