#pragma once
#include <optional>
#include <string_view>

namespace Tavo {

// The orbit a vehicle is in, as the flight log records it (stored by name). `None`: landed or no valid
// orbit.
enum class State_Orbit : int {
    None = 0,
    Sub = 1,  // suborbital
    Low = 2,
    Trans = 3,  // transfer
    High = 4,
    Esc = 5,  // escape
};

// "None", "Sub", "Low", "Trans", "High", "Esc"; empty for a value outside the enumeration.
constexpr std::string_view State_OrbitName(State_Orbit state) {
    switch (state) {
        case State_Orbit::None:
            return "None";
        case State_Orbit::Sub:
            return "Sub";
        case State_Orbit::Low:
            return "Low";
        case State_Orbit::Trans:
            return "Trans";
        case State_Orbit::High:
            return "High";
        case State_Orbit::Esc:
            return "Esc";
    }
    return {};
}

// The state of an exact name; none for anything else.
constexpr std::optional<State_Orbit> State_OrbitFromName(std::string_view name) {
    for (int i = 0; i <= static_cast<int>(State_Orbit::Esc); ++i)
        if (State_OrbitName(static_cast<State_Orbit>(i)) == name) return static_cast<State_Orbit>(i);
    return std::nullopt;
}

}  // namespace Tavo
