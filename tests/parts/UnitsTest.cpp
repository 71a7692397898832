/*
 * Checks the exact texts that Units gives for numbers, money, distances, speeds, times and the
 * like, along with the rounding beneath them. One table of cases is run twice, first under the
 * locale as it stands and then under one that writes commas for decimals, and must read the same
 * both times. A further test swaps in another translation and sees the texts follow it. The locale
 * and the current translation are shared by the whole process, so a test that changes one must put
 * it back before it ends, or later tests would compare against the wrong texts.
 */
#include "src/parts/Units.h"

#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"

#include <chrono>
#include <cmath>
#include <clocale>
#include <functional>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using Tavo::Units;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A device language that writes 1.234,5.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The escape is a char of value 3, not the digit '3', which would ask for groups of 51 in
    // ASCII. The last size given repeats, so a stream using this facet writes 1234567 as
    // 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// Every case the players' texts depend on, with the built-in English.
struct Case {
    const char* what;
    // Called inside the test's loop, so the text is made under the locale and translation in force
    // at that moment, not when the table is built.
    std::function<std::string()> format;
    const char* want;
};

// Amounts of money are given in millions: 1.5 reads $1,500,000, and 1500 reads $1500,000,000
// because the digits above the millions get no separator. Kilometres and temperatures drop their
// fraction toward zero, so -1500 m is -1km and -12.7 is -12°C. Temperatures beyond the range of a
// 32-bit int stop at its ends, and one that is not a number reads 0.
std::vector<Case> Cases() {
    using namespace std::chrono_literals;
    // The inputs for ties, such as 0.125 and 240.25, are exact in binary, so they truly lie
    // halfway and show that halves go to the even digit: 0.12 and 240.2. A value like 0.15 would
    // already lie to one side and prove nothing.
    return {
        {"number, fixed", [] { return Units::FormatNumber(12.5, 2, true); }, "12.50"},
        {"number, shortest", [] { return Units::FormatNumber(12.5, 2, false); }, "12.5"},
        {"number, whole", [] { return Units::FormatNumber(2, 2, false); }, "2"},
        {"number, no grouping", [] { return Units::FormatNumber(1234567.25, 2, true); }, "1234567.25"},
        {"number, no grouping, shortest", [] { return Units::FormatNumber(98765.4, 1, false); }, "98765.4"},
        {"number, halves to even", [] { return Units::FormatNumber(0.125, 2, true); }, "0.12"},
        {"number, negative", [] { return Units::FormatNumber(-3.75, 1, true); }, "-3.8"},
        {"number, rounded to zero", [] { return Units::FormatNumber(-0.001, 1, true); }, "0.0"},
        {"number, float", [] { return Units::FormatNumber(0.1f, 3, true); }, "0.100"},
        {"mass", [] { return Units::FormatMass(1.25f, true, 2); }, "Mass: 1.25t"},
        {"mass, not fixed", [] { return Units::FormatMass(3.0f, false, 2); }, "Mass: 3t"},
        {"thrust", [] { return Units::FormatThrust(40.0f); }, "Thrust: 40t"},
        {"thrust to weight", [] { return Units::FormatThrustToWeight(1.5f); }, "Thrust / Weight: 1.50"},
        {"separation force", [] { return Units::FormatSeparationForce(2.0f, true); },
         "Separation force: 2.0kN"},
        {"magnet force", [] { return Units::FormatMagnetForce(2.0f, false); }, "Magnet force: 2kN"},
        {"efficiency", [] { return Units::FormatEfficiency(240.25f); }, "Efficiency: 240.2 Isp"},
        {"burn time", [] { return Units::FormatBurnTime(62.0f, true); }, "Burn Time: 62.0s"},
        {"money", [] { return Units::FormatMoney(1.5); }, "$1,500,000"},
        {"money, a quarter", [] { return Units::FormatMoney(0.25); }, "$0,250,000"},
        {"money, zero", [] { return Units::FormatMoney(0); }, "$0"},
        {"money, billions", [] { return Units::FormatMoney(1500); }, "$1500,000,000"},
        {"distance, below 1 km", [] { return Units::FormatDistance(999.44, true); }, "999.4m"},
        {"distance, below 1 km, no decimals", [] { return Units::FormatDistance(999.44, false); }, "999m"},
        {"distance, whole metres to 10 km", [] { return Units::FormatDistance(1234.56, true); }, "1235m"},
        {"distance, kilometres", [] { return Units::FormatDistance(12345, false); }, "12km"},
        {"distance, kilometres with decimals", [] { return Units::FormatDistance(12345, true); }, "12.3km"},
        {"distance, negative", [] { return Units::FormatDistance(-50.25, true); }, "-50.2m"},
        {"distance, infinite", [] { return Units::FormatDistance(kInfinity, true); }, "Escape"},
        {"distance, minus infinite", [] { return Units::FormatDistance(-kInfinity, false); }, "Escape"},
        {"kilometres", [] { return Units::FormatKilometers(12999); }, "12km"},
        {"kilometres, toward zero", [] { return Units::FormatKilometers(-1500); }, "-1km"},
        {"speed, adaptive", [] { return Units::FormatSpeed(9.876, true, true); }, "9.88m/s"},
        {"speed, adaptive, fast", [] { return Units::FormatSpeed(12.34, true, true); }, "12.3m/s"},
        {"speed, decimals", [] { return Units::FormatSpeed(9.876, true, false); }, "9.9m/s"},
        {"speed, whole", [] { return Units::FormatSpeed(9.876, false, false); }, "10m/s"},
        {"speed, adaptive without decimals", [] { return Units::FormatSpeed(9.876, false, true); }, "10m/s"},
        {"percent, half", [] { return Units::FormatPercent(0.5); }, "50%"},
        {"percent, small", [] { return Units::FormatPercent(0.0123); }, "1.2%"},
        {"percent, tiny", [] { return Units::FormatPercent(0.0005); }, "0.1%"},
        {"percent, zero", [] { return Units::FormatPercent(0); }, "0%"},
        {"percent, negative", [] { return Units::FormatPercent(-0.2); }, "0%"},
        {"percent, at 9.5", [] { return Units::FormatPercent(0.095); }, "10%"},
        {"percent, float", [] { return Units::FormatPercent(0.25f); }, "25%"},
        {"temperature", [] { return Units::FormatTemperature(-12.7f); }, "-12°C"},
        {"temperature, warm", [] { return Units::FormatTemperature(1650.9f); }, "1650°C"},
        {"temperature, untracked",
         [] { return Units::FormatTemperature(-std::numeric_limits<float>::infinity()); }, "-2147483648°C"},
        {"temperature, not a number",
         [] { return Units::FormatTemperature(std::numeric_limits<float>::quiet_NaN()); }, "0°C"},
        {"temperature, out of range", [] { return Units::FormatTemperature(1e12f); }, "2147483647°C"},
        {"last played, just now", [] { return Units::FormatLastPlayed(20s); }, "Last played: A moment ago"},
        {"last played, seconds", [] { return Units::FormatLastPlayed(45s); }, "Last played: 45s ago"},
        {"last played, minutes and seconds", [] { return Units::FormatLastPlayed(150s); },
         "Last played: 2m 30s ago"},
        {"last played, hours", [] { return Units::FormatLastPlayed(2h + 5min + 9s); },
         "Last played: 2h 5m ago"},
        {"last played, days", [] { return Units::FormatLastPlayed(24h * 3 + 2h + 10min); },
         "Last played: 3d 2h 10m ago"},
        {"duration, days", [] { return Units::FormatDuration(3 * 86400 + 2 * 3600 + 600, false); },
         "3d 2h 10m"},
        {"duration, whole hours", [] { return Units::FormatDuration(7200, false); }, "2h 0m"},
        {"duration, small units", [] { return Units::FormatDuration(150, true); }, "2m 30s"},
        {"duration, nothing yet", [] { return Units::FormatDuration(0.5, true); }, ""},
        {"duration, under a minute", [] { return Units::FormatDuration(59.9, false); }, "0m"},
        {"duration, not a number",
         [] { return Units::FormatDuration(std::numeric_limits<double>::quiet_NaN(), false); }, "0m"},
        {"time played", [] { return Units::FormatTimePlayed(std::chrono::duration<double>(12.46 * 3600)); },
         "Playtime: 12.5h"},
        {"time played, a half to even",
         [] { return Units::FormatTimePlayed(std::chrono::duration<double>(0.25 * 3600)); },
         "Playtime: 0.2h"},
    };
}

}  // namespace

TEST(Units, RoundToDecimals) {
    struct Row {
        double value;
        int decimals;
        double want;
    };
    // At one decimal 1.25 lies between 1.2 and 1.3 and goes to the even 1.2, while 1.35 goes to
    // 1.4. The row with 1e300 rules out rounding by way of an integer type, which could not hold
    // it.
    const Row rows[] = {
        {2.5, 0, 2},    {3.5, 0, 4},      {-2.5, 0, -2}, {-3.5, 0, -4}, {2.4999, 0, 2}, {1.25, 1, 1.2},
        {1.35, 1, 1.4}, {-1.25, 1, -1.2}, {2.6, 0, 3},   {-2.6, 0, -3}, {0, 3, 0},      {1e300, 0, 1e300},
    };
    // The comparison allows a few units in the last place, as a result like 1.2 has no exact
    // binary form.
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(Units::RoundToDecimals(r.value, r.decimals), r.want)
            << r.value << ", " << r.decimals;
    // Kept out of the table because NaN equals nothing, itself included, so an equality check
    // would fail even on the right result.
    EXPECT_TRUE(std::isnan(Units::RoundToDecimals(std::numeric_limits<double>::quiet_NaN(), 2)));
}

// Needs the default translation to be current, as the expected texts are the English ones.
TEST(Units, TextsWithTheBuiltInEnglish) {
    for (const Case& c : Cases()) EXPECT_EQ(c.format(), c.want) << c.what;
}

TEST(Units, TextsAreTheSameUnderACommaDecimalLocale) {
    // The new locale owns the facet and deletes it, so there is no delete here. A locale built
    // this way has no name, so setting it can't be counted on to change the C locale too; that is
    // set separately below.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    // Where the machine has such a C locale, printf-style formatting would change too.
    const bool cLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    // A failed EXPECT lets the test go on, so the locales are put back below even when a case
    // fails.
    for (const Case& c : Cases()) EXPECT_EQ(c.format(), c.want) << c.what << (cLocale ? " (de_DE)" : "");
    std::setlocale(LC_ALL, "C");
    std::locale::global(previous);
}

TEST(Units, UnitsAndFramesFollowTheCurrentTranslation) {
    Tavo::Tavo_Translation table;
    // The unit is joined straight onto the number, so the space before the word has to be part of
    // the text.
    table.Km_Unit().SetVariant(0, " Kilometer");
    // Only the number takes the place of %value%; the space and the t come from this frame, which
    // gives "Masse: 1.5 t" for 1.5.
    table.Mass().SetVariant(0, "Masse: %value% t");
    table.Escape().SetVariant(0, "Flucht");
    Tavo::TranslationState::SetTranslation(Tavo::TranslationState::kNonDefault, std::move(table));
    EXPECT_EQ(Units::FormatDistance(12345, false), "12 Kilometer");
    EXPECT_EQ(Units::FormatMass(1.5f, true, 1), "Masse: 1.5 t");
    EXPECT_EQ(Units::FormatDistance(kInfinity, false), "Flucht");
    Tavo::TranslationState::SetTranslation(Tavo::TranslationState::kDefault, Tavo::Tavo_Translation());
    // The same call as before the switch back now gives the English unit, so no text or unit from
    // the other translation is kept between calls.
    EXPECT_EQ(Units::FormatDistance(12345, false), "12km");
}
