#pragma once

namespace Tavo {

enum class LoginResult { SocialFailed = 0, ServerFailed = 1, Success = 2 };

}  // namespace Tavo
