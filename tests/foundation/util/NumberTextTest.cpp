/*
 * Pins the exact text produced for floating-point values, through tables that compare strings.
 * Both forms use an exponent below 0.0001, but differ at the large end: the shortest form changes
 * at 1E+15, the seven-digit form at 1E+07.
 */
#include "src/foundation/util/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace Tavo {
namespace {

TEST(NumberText, ShortestRoundTrip) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {-0.0, "-0"},
        {1, "1"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {123456789012345.6, "123456789012345.6"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {1e300, "1E+300"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    // Comparing text keeps the NaN row and the sign of -0.0 testable: as numbers, NaN equals
    // nothing and -0.0 equals 0.
    for (const Case& c : cases) EXPECT_EQ(NumberText::Shortest(c.value), c.text) << c.text;
    // The float must not be widened first: as a double, 0.1f has the shortest digits
    // 0.10000000149011612.
    EXPECT_EQ(NumberText::Shortest(0.1f), "0.1") << "a float's own shortest digits";
}

TEST(NumberText, GeneralSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {2.5f, "2.5"},
        {1.23456789f, "1.234568"},
        {12345678.0f, "1.234568E+07"},
        {9999999.0f, "9999999"},
        {10000000.0f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.00005f, "5E-05"},
        {-0.1f, "-0.1"},
        {100.0f, "100"},
        {0.0f, "0"},
        {1.0f / 3.0f, "0.3333333"},
        {123.45f, "123.45"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText::General7(c.value), c.text) << c.text;
}

}  // namespace
}  // namespace Tavo
