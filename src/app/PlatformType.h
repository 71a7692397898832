#pragma once
#include <string_view>

namespace Tavo {

// The platform the game is built for. Its name ends every scene name ("Home_Mobile").
enum class PlatformType { Mobile = 0, PC = 1 };

// This build: a phone game, here running in a desktop window.
inline constexpr PlatformType kPlatform = PlatformType::Mobile;

constexpr std::string_view PlatformName(PlatformType platform) {
    return platform == PlatformType::PC ? "PC" : "Mobile";
}

}  // namespace Tavo
