/*
 * Applies the enabled limits one after another, minimum first: width 40 with minimum 50 and
 * maximum 30 becomes 50, then 30.
 */
#include "src/ui/widgets/SizeClamp.h"

#include <algorithm>

namespace Tavo {

engine::Vector2 SizeClamp::ApplyClamp(engine::Vector2 size) const {
    if (minWidth.enabled) size.x = std::max(size.x, minWidth.value);
    if (maxWidth.enabled) size.x = std::min(size.x, maxWidth.value);
    if (minHeight.enabled) size.y = std::max(size.y, minHeight.value);
    if (maxHeight.enabled) size.y = std::min(size.y, maxHeight.value);
    return size;
}

}  // namespace Tavo
