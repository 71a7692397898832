#pragma once

namespace Tavo {

// How the sizes of several children combine into one.
enum class SizeSyncMode { AverageChildSize = 0, MaxChildSize = 1, NoSizeChange = 2 };

}  // namespace Tavo
