#pragma once
#include <string_view>

namespace Tavo {

// How hard a challenge is; shown by its name in every language.
enum class ChallengeDifficulty : int {
    Easy = 0,
    Medium = 1,
    Hard = 2,
    Extreme = 3,
};

// "Easy", "Medium", "Hard", "Extreme"; empty outside the enumeration.
constexpr std::string_view ChallengeDifficultyName(ChallengeDifficulty difficulty) {
    switch (difficulty) {
        case ChallengeDifficulty::Easy:
            return "Easy";
        case ChallengeDifficulty::Medium:
            return "Medium";
        case ChallengeDifficulty::Hard:
            return "Hard";
        case ChallengeDifficulty::Extreme:
            return "Extreme";
    }
    return {};
}

}  // namespace Tavo
