#pragma once
#include <string_view>

namespace Tavo {

// The version of this build of the game, stamped into saves and the translation example.
inline constexpr std::string_view kAppVersion = "0.9.0";
// This build's number; remote data meant for one build names it.
inline constexpr int kBuildNumber = 1;

}  // namespace Tavo
