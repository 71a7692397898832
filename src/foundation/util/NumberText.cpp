/*
 * Formats floating-point numbers as text and reads integers back, through the <charconv> routines.
 * Both formatters handle NaN and the infinities first, let std::to_chars write a scientific form,
 * and pass that to Layout, which alone chooses between plain and exponent notation.
 */
#include "src/foundation/util/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace Tavo::NumberText {
namespace {

// Lays out the digits and exponent of a scientific form: plain for exponents in [minPlain, maxPlain),
// "dE+xx" outside.
std::string Layout(const std::string& sci, int minPlain, int maxPlain) {
    // sci is "[-]d[.ddd]e[+-]xx".
    const std::size_t ePos = sci.find('e');
    const bool negative = sci[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (sci[i] != '.') digits += sci[i];
    int exponent = 0;
    // from_chars accepts a leading '-' but not a '+', so only the plus is stepped over.
    std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    // Trailing zeros of the digits carry nothing (the shortest form has none; a fixed precision may).
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= minPlain && exponent < maxPlain) {
        // Digits "15" with exponent -3 get two zeros after the point: "0.0015".
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
            // The digits end at or before the units place: "12" with exponent 3 is padded to
            // "1200".
            out += digits;
            out.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
        } else {
            // The point falls inside the digits: "1234" with exponent 1 becomes "12.34".
            out += digits.substr(0, static_cast<std::size_t>(exponent) + 1);
            out += '.';
            out += digits.substr(static_cast<std::size_t>(exponent) + 1);
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(exponent);
    // The exponent has at least two digits, as in "1E-05".
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

template <class T>
bool Special(T value, std::string& out) {
    if (std::isnan(value)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out = value > 0 ? "Infinity" : "-Infinity";
        return true;
    }
    return false;
}

template <class T>
std::string FormatShortest(T value) {
    std::string out;
    // Must come before Layout, which relies on finding an 'e' followed by an exponent; the text of
    // NaN or an infinity has none.
    if (Special(value, out)) return out;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return Layout(std::string(buffer, result.ptr), -4, 15);
}

}  // namespace

std::string Shortest(double value) {
    return FormatShortest(value);
}
std::string Shortest(float value) {
    return FormatShortest(value);
}

std::string General7(float value) {
    std::string out;
    if (Special(value, out)) return out;
    char buffer[64];
    // Seven significant digits, rounded from the exact value.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::scientific, 6);
    // 0.5f arrives as "5.000000e-01"; Layout drops the padding zeros and gives "0.5".
    return Layout(std::string(buffer, result.ptr), -4, 7);
}

std::optional<int> ReadInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12a" parses as 12 but stops short of the end, and a number too large for int sets the
    // error; both give none.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace Tavo::NumberText
