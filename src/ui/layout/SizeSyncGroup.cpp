/*
 * Collects the followers' wanted sizes each frame into one common size, which SizeFollower reads
 * back as its target.
 */
#include "src/ui/layout/SizeSyncGroup.h"

#include "src/ui/layout/SizeFollower.h"

#include <algorithm>

namespace Tavo {

void SizeSyncGroup::Update() {
    engine::Vector2 max{0, 0};
    bool any = false;
    for (const auto& follower : elements) {
        if (!follower) continue;
        const engine::Vector2 s = follower->currentSize;
        // The axes are compared apart: 100 by 20 and 60 by 50 give 100 by 50.
        max = any ? engine::Vector2{std::max(max.x, s.x), std::max(max.y, s.y)} : s;
        any = true;
    }
    size = any ? max : engine::Vector2{0, 0};
}

}  // namespace Tavo
