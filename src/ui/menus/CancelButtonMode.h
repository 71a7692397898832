#pragma once

namespace Tavo {

// The extra button of an options menu.
enum class CancelButtonMode { None = 0, Cancel = 1, Close = 2 };

}  // namespace Tavo
