#pragma once
#include <string_view>

namespace Tavo {

// The version of this build of the game, stamped into saves and the translation example.
inline constexpr std::string_view kAppVersion = "1.5.3";

}  // namespace Tavo
