#pragma once
#include <cstdint>

namespace Tavo {

// What creating a part from a save does with a part the career has not unlocked.
enum class PartCreationMode : std::int32_t {
    Allow = 0,           // keep it
    UsePlaceholder = 1,  // keep a placeholder in its place, so the design survives the next save
    Delete = 2,          // drop it
};

}  // namespace Tavo
