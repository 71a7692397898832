#pragma once
#include <optional>
#include <string_view>

namespace Tavo {

// The world difficulty. Saved as its number in world settings; planet files key their per-level
// overrides by the name.
enum class DifficultyLevel : int {
    Normal = 0,
    Hard = 1,
    Realistic = 2,
};

// "Normal", "Hard", "Realistic"; empty for a value outside the enumeration.
constexpr std::string_view DifficultyLevelName(DifficultyLevel level) {
    switch (level) {
        case DifficultyLevel::Normal:
            return "Normal";
        case DifficultyLevel::Hard:
            return "Hard";
        case DifficultyLevel::Realistic:
            return "Realistic";
    }
    return {};
}

// The level of an exact name; none for anything else.
constexpr std::optional<DifficultyLevel> DifficultyLevelFromName(std::string_view name) {
    for (DifficultyLevel level : {DifficultyLevel::Normal, DifficultyLevel::Hard, DifficultyLevel::Realistic})
        if (DifficultyLevelName(level) == name) return level;
    return std::nullopt;
}

}  // namespace Tavo
