#pragma once
#include <optional>
#include <string_view>

namespace Tavo {

// The kind of a flight-history event record; item 0 of every record is its name.
enum class EventType : int {
    Landed = 0,
    Height = 1,
    Orbit = 2,
    Atmosphere = 3,
    Reentry = 4,
    Planet = 5,
    LeftCapsule = 6,
    Flag = 7,
    CollectRock = 8,
    Crash = 9,
};

// The stored name; empty for a value outside the enumeration.
constexpr std::string_view EventTypeName(EventType type) {
    switch (type) {
        case EventType::Landed:
            return "Landed";
        case EventType::Height:
            return "Height";
        case EventType::Orbit:
            return "Orbit";
        case EventType::Atmosphere:
            return "Atmosphere";
        case EventType::Reentry:
            return "Reentry";
        case EventType::Planet:
            return "Planet";
        case EventType::LeftCapsule:
            return "LeftCapsule";
        case EventType::Flag:
            return "Flag";
        case EventType::CollectRock:
            return "CollectRock";
        case EventType::Crash:
            return "Crash";
    }
    return {};
}

// The type of an exact name; none for anything else.
constexpr std::optional<EventType> EventTypeFromName(std::string_view name) {
    for (int i = 0; i <= static_cast<int>(EventType::Crash); ++i)
        if (EventTypeName(static_cast<EventType>(i)) == name) return static_cast<EventType>(i);
    return std::nullopt;
}

}  // namespace Tavo
