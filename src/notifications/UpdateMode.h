#pragma once

namespace Tavo {

// Which button the update popup shows.
enum class UpdateMode { Update = 0, Play = 1 };

}  // namespace Tavo
