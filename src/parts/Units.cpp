/*
 * Builds texts in two stages: FormatNumber rounds a value and writes its digits, then the caller
 * puts them into a sentence frame or adds a unit, mostly from the current text table. Rounding
 * happens before any digits are written, so fixed and shortest forms agree on the value.
 * Kilometres from an int, temperatures and durations skip that path: they work on whole numbers
 * and cut toward zero. Nothing is kept between calls; the text table is the one piece of shared
 * state, fetched anew on each use.
 */
#include "src/parts/Units.h"

#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace Tavo {

namespace {

// Compares with zero rather than one because fmod keeps the sign: -3 gives -1, which is odd too.
bool IsOdd(double whole) {
    return std::fmod(whole, 2.0) != 0.0;
}

std::string WithValue(const TranslationField& field, std::string_view value) {
    return field.InjectText(value, "value");
}

void WithValue(const TranslationField& field, std::string_view value, std::string& out) {
    field.InjectTextInto(out, value, "value");
}

Tavo_Translation& Texts() {
    return TranslationState::current();
}

}  // namespace

// Scales, rounds to a whole number and scales back. An exact half goes to the even side: 0.125 at
// 2 places is 12.5, whole part 12 is even, result 0.12; 0.375 is 37.5, 37 is odd, result 0.38. The
// negative branch mirrors this, so -0.125 gives -0.12. NaN and infinities fail the half test and
// pass through unchanged.
double Units::RoundToDecimals(double value, int decimals) {
    const double scale = static_cast<float>(std::pow(10.0f, static_cast<float>(decimals)));
    const double s = value * scale;
    double whole = std::trunc(s);
    double rounded;
    if (s >= 0.0)
        rounded = s - whole == 0.5 ? whole + (IsOdd(whole) ? 1.0 : 0.0) : std::floor(s + 0.5);
    else
        rounded = s - whole == -0.5 ? whole - (IsOdd(whole) ? 1.0 : 0.0) : std::ceil(s - 0.5);
    return rounded / scale;
}

std::string Units::FormatNumber(double value, int decimals, bool fixed) {
    // Adding zero turns a rounded -0 into 0, so a tiny negative value never shows as "-0".
    const double rounded = RoundToDecimals(value, decimals) + 0.0;
    // The shortest form relies on the rounding above: 0.1f widens to about 0.1000000015, which
    // would be written with all its digits, but at 2 places it becomes 10 / 100 and prints as 0.1.
    return fixed ? fmt::format("{:.{}f}", rounded, decimals) : fmt::format("{}", rounded);
}

std::string Units::FormatMass(float tonnes, bool fixed, int decimals) {
    std::string out;
    FormatMass(tonnes, fixed, decimals, out);
    return out;
}

void Units::FormatMass(float tonnes, bool fixed, int decimals, std::string& out) {
    WithValue(Texts().Mass(), FormatNumber(tonnes, decimals, fixed), out);
}

std::string Units::FormatThrust(float thrust) {
    std::string out;
    FormatThrust(thrust, out);
    return out;
}

// Not fixed, so 12.50 reads 12.5, whereas the thrust-to-weight ratio keeps both decimals and its
// width stays steadier as it changes.
void Units::FormatThrust(float thrust, std::string& out) {
    WithValue(Texts().Thrust(), FormatNumber(thrust, 2, false), out);
}

std::string Units::FormatThrustToWeight(float ratio) {
    std::string out;
    FormatThrustToWeight(ratio, out);
    return out;
}

void Units::FormatThrustToWeight(float ratio, std::string& out) {
    WithValue(Texts().Thrust_To_Weight_Ratio(), FormatNumber(ratio, 2, true), out);
}

std::string Units::FormatSeparationForce(float force, bool fixed) {
    return WithValue(Texts().Separation_Force(), FormatNumber(force, 1, fixed));
}

std::string Units::FormatMagnetForce(float force, bool fixed) {
    return WithValue(Texts().Magnet_Force(), FormatNumber(force, 1, fixed));
}

std::string Units::FormatEfficiency(float efficiency) {
    return WithValue(Texts().Efficiency(), FormatNumber(efficiency, 1, false));
}

std::string Units::FormatBurnTime(float seconds, bool fixed) {
    return WithValue(Texts().Burn_Time(), FormatNumber(seconds, 1, fixed));
}

std::string Units::FormatDistance(double metres, bool decimals) {
    const int places = decimals ? 1 : 0;
    // The unit is chosen by magnitude, so -12345 is shown in kilometres just like 12345, and an
    // infinity of either sign takes the escape text before any number is formatted.
    const double size = std::fabs(metres);
    if (std::isinf(size)) return Texts().Escape();
    if (size < 1000.0) return FormatNumber(metres, places, true) + Texts().Meter_Unit().ToText();
    // Between 1 and 10 km a decimal would only be noise: whole metres.
    if (size < 10000.0) return FormatNumber(metres, 0, true) + Texts().Meter_Unit().ToText();
    // From 10 km on: 12345 gives 12.3 with decimals and 12 without.
    return FormatNumber(metres / 1000.0, places, true) + Texts().Km_Unit().ToText();
}

std::string Units::FormatKilometers(int metres) {
    // Integer division drops the remainder: 1999 gives 1.
    return fmt::format("{}", metres / 1000) + Texts().Km_Unit().ToText();
}

std::string Units::FormatSpeed(double metresPerSecond, bool decimals, bool adaptive) {
    // Adaptive matters only together with decimals: 9.5 then reads 9.50 and 12.34 reads 12.3.
    // Without decimals the speed is whole, whatever its size.
    const int places = decimals && adaptive ? (metresPerSecond < 10.0 ? 2 : 1) : (decimals ? 1 : 0);
    return FormatNumber(metresPerSecond, places, true) + Texts().Meter_Per_Second_Unit().ToText();
}

std::string Units::FormatPercent(double fraction, bool) {
    const double p = fraction * 100.0;
    // Switches at 9.5 because that is where rounding to a whole number gives 10; one step lower,
    // 9.46 still reads 9.5%.
    if (p >= 9.5) return FormatNumber(p, 0, false) + "%";
    if (p >= 0.1) return FormatNumber(p, 1, true) + "%";
    // A tiny share above zero is raised to 0.1% so that it doesn't look like nothing. Zero,
    // negative values and NaN fall through to 0%.
    if (p > 0.0) return "0.1%";
    return "0%";
}

std::string Units::FormatTemperature(float degrees) {
    // NaN is replaced first, since clamping would let it through and casting it to an integer is
    // undefined. The clamp runs in double because a float can't hold the largest 32-bit integer
    // exactly and would round it up past the range.
    double value = std::isnan(degrees) ? 0.0 : static_cast<double>(degrees);
    value = std::clamp(value, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                       static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    return fmt::format("{}°C", static_cast<std::int32_t>(value));
}

std::string Units::FormatMoney(double millions) {
    // Zero would otherwise come out as a row of zero groups.
    if (millions == 0.0) return "$0";
    // Three fixed decimals are the thousands group, so the decimal point can become a comma: 1.5
    // gives 1.500, then $1,500,000. Amounts are thus rounded to whole thousands of dollars.
    std::string number = FormatNumber(millions, 3, true);
    std::replace(number.begin(), number.end(), '.', ',');
    return "$" + number + ",000";
}

std::string Units::FormatLastPlayed(Span span) {
    const double seconds = span.count();
    if (seconds < 30.0) return Texts().Just_Played();
    // Seconds are shown only below five minutes: 200 s gives 3 minutes and 20 seconds, while 400 s
    // gives just 6 minutes.
    return WithValue(Texts().Last_Played(), FormatDuration(seconds, seconds < 5.0 * 60.0));
}

std::string Units::FormatTimePlayed(Span span) {
    // Two frames are nested: 5400 s becomes 1.5 in the hour text, and that result goes into the
    // sentence.
    const std::string hours = WithValue(Texts().Hour_Short(), FormatNumber(span.count() / 3600.0, 1, false));
    return WithValue(Texts().Time_Played(), hours);
}

std::string Units::FormatDuration(double seconds, bool smallUnits) {
    // Whole seconds carry every piece; spans beyond a few million years and NaN are not worth a text
    // and would make the cast undefined.
    constexpr double kLongest = 1e14;
    const std::int64_t total =
        std::isnan(seconds) ? 0 : static_cast<std::int64_t>(std::clamp(seconds, -kLongest, kLongest));
    // These are totals, not remainders; the pieces below reduce them. 93784 s holds 1 day, 26
    // hours and 1563 minutes, shown as 1 day, 2 hours, 3 minutes and, with small units, 4 seconds.
    const std::int64_t totalMinutes = total / 60;
    const std::int64_t totalHours = total / 3600;
    const std::int64_t totalDays = total / 86400;

    std::string text;
    const auto piece = [&text](const TranslationField& field, std::int64_t value) {
        text += WithValue(field, fmt::format("{}", value));
        text += ' ';
    };
    Tavo_Translation& texts = Texts();
    if (totalDays >= 1) piece(texts.Day_Short(), totalDays);
    if (totalHours >= 1) piece(texts.Hour_Short(), totalHours % 24);
    // Once a larger unit is present the smaller ones follow even at zero, so 3600 s reads 1 hour 0
    // minutes. Without small units the minutes always appear, so 45 s reads 0 minutes; with them,
    // anything under one second gives an empty text.
    if (!smallUnits || totalMinutes >= 1) piece(texts.Minute_Short(), totalMinutes % 60);
    if (smallUnits && total >= 1) piece(texts.Second_Short(), total % 60);
    // Each piece ends in a space; the last one is removed.
    if (!text.empty()) text.pop_back();
    return text;
}

}  // namespace Tavo
