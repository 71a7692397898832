#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Tavo {

// Locale-independent default text of a number: the shortest digits that read back to the same value,
// in plain notation for decimal exponents -4..14 and as "1.5E+20" / "1E-05" outside; "NaN",
// "Infinity", "-Infinity"; negative zero is "-0".
namespace NumberText {
std::string Shortest(double value);
std::string Shortest(float value);
// The general format with 7 significant digits that 32-bit numbers were written with: trailing zeros
// dropped, exponent form ("1E-05", "1.234568E+07") below 1e-4 and from 1e7 up (after rounding).
std::string General7(float value);
// The whole text as a decimal integer ("-12"); none for anything else, blanks included.
std::optional<int> ReadInt(std::string_view text);
}  // namespace NumberText

}  // namespace Tavo
