#pragma once
#include <optional>
#include <string_view>

namespace Tavo {

// The atmosphere layer a vehicle is in, as the flight log records it (stored by name).
enum class State_Atmosphere : int {
    Lower = 0,
    Upper = 1,
    Outside = 2,
};

// "Lower", "Upper", "Outside"; empty for a value outside the enumeration.
constexpr std::string_view State_AtmosphereName(State_Atmosphere state) {
    switch (state) {
        case State_Atmosphere::Lower:
            return "Lower";
        case State_Atmosphere::Upper:
            return "Upper";
        case State_Atmosphere::Outside:
            return "Outside";
    }
    return {};
}

// The layer of an exact name; none for anything else.
constexpr std::optional<State_Atmosphere> State_AtmosphereFromName(std::string_view name) {
    for (int i = 0; i <= static_cast<int>(State_Atmosphere::Outside); ++i)
        if (State_AtmosphereName(static_cast<State_Atmosphere>(i)) == name)
            return static_cast<State_Atmosphere>(i);
    return std::nullopt;
}

}  // namespace Tavo
