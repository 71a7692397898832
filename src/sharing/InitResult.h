#pragma once

namespace Tavo {

enum class InitResult { Failed = 0, Success = 1 };

}  // namespace Tavo
