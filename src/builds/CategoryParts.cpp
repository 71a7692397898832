/*
 * Looks for one listed entry; an empty category gives false.
 */
#include "src/builds/CategoryParts.h"

#include <algorithm>

namespace Tavo {

bool CategoryParts::AnyListed() const {
    return std::any_of(parts.begin(), parts.end(), [](const Entry& entry) { return entry.listed; });
}

}  // namespace Tavo
