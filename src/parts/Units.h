#pragma once
#include <chrono>
#include <string>

namespace Tavo {

// Turns numbers into the texts players read, the same on every device: "." as decimal separator, "-" as
// minus sign, no digit grouping, whatever the device language. Units and sentence frames come from the
// current text table, so they follow the chosen language.
class Units {
public:
    using Span = std::chrono::duration<double>;

    // Rounds to `decimals` places, halves to the even neighbour.
    static double RoundToDecimals(double value, int decimals);
    // `decimals` >= 0. Fixed keeps trailing zeros (12.50); otherwise the shortest form (12.5, 2).
    static std::string FormatNumber(double value, int decimals, bool fixed);

    static std::string FormatMass(float tonnes, bool fixed, int decimals);
    static std::string FormatThrust(float thrust);
    static std::string FormatThrustToWeight(float ratio);
    // The same texts into `out`, reusing its storage (readouts redone every frame).
    static void FormatMass(float tonnes, bool fixed, int decimals, std::string& out);
    static void FormatThrust(float thrust, std::string& out);
    static void FormatThrustToWeight(float ratio, std::string& out);
    static std::string FormatSeparationForce(float force, bool fixed);
    static std::string FormatMagnetForce(float force, bool fixed);
    static std::string FormatEfficiency(float efficiency);
    static std::string FormatBurnTime(float seconds, bool fixed);
    // Metres below 10 km, kilometres above; "Escape" for an infinite distance.
    static std::string FormatDistance(double metres, bool decimals);
    static std::string FormatKilometers(int metres);
    // Adaptive gives slow speeds a second decimal.
    static std::string FormatSpeed(double metresPerSecond, bool decimals, bool adaptive);
    // Decimals follow the size of the value; `fixed` changes nothing.
    static std::string FormatPercent(double fraction, bool fixed = false);
    // Whole degrees toward zero. Values beyond the 32-bit range are written at its ends and NaN as 0, so
    // an untracked (-infinite) temperature still gives a text.
    static std::string FormatTemperature(float degrees);
    // Millions written out in dollars with "," between the groups of three.
    static std::string FormatMoney(double millions);
    static std::string FormatLastPlayed(Span span);
    static std::string FormatTimePlayed(Span span);
    // Days, hours, minutes and, with small units, seconds; see the rules in the source.
    static std::string FormatDuration(double seconds, bool smallUnits);
};

}  // namespace Tavo
