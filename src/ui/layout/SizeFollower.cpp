/*
 * Computes a wanted size from reference rectangles and writes it, or the group's common size, to
 * its own rectangle. UpdateUI does the work at creation, on each frame and when the offset or
 * minimum changes. `currentSize` keeps the follower's own wish even in a group: SizeSyncGroup
 * takes its maximum from these wishes, and could not shrink again if they held the common size.
 */
#include "src/ui/layout/SizeFollower.h"

#include "src/foundation/variables/Vector2_Local.h"
#include "src/ui/layout/SizeSyncGroup.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include <algorithm>

namespace Tavo {

namespace {

bool Same(engine::Vector2 a, engine::Vector2 b) {
    return (a - b).SqrMagnitude() < Variables::Vector2_Local::kEqualSqrDistance;
}

}  // namespace

engine::RectTransform* SizeFollower::OwnRect() {
    if (!rect_) rect_ = engine::RectTransform::Of(transform());
    return rect_.Get();
}

void SizeFollower::OnCreate() {
    if (engine::RectTransform* rect = OwnRect()) currentSize = rect->sizeDelta();
    UpdateUI();
}

void SizeFollower::SetOffset(engine::Vector2 value) {
    // A change within the tolerance of Same is not stored at all.
    if (Same(value, offset_)) return;
    offset_ = value;
    UpdateUI();
}

void SizeFollower::SetMinimumSize(engine::Vector2 value) {
    if (Same(value, minimumSize_)) return;
    minimumSize_ = value;
    UpdateUI();
}

engine::Vector2 SizeFollower::ComputeSize() {
    engine::RectTransform* rect = OwnRect();
    const engine::Vector2 current = rect ? rect->sizeDelta() : engine::Vector2{0, 0};
    auto largest = [](const std::vector<Reference>& refs, bool x) {
        float best = 0;
        bool any = false;
        for (const Reference& r : refs) {
            if (!r.reference) continue;
            const engine::Vector2 s = r.reference->sizeDelta();
            const float v = (x ? s.x : s.y) * r.scale;
            // The first live reference is taken as it is, so sizes of -30 and -10 give -10, not 0.
            best = any ? std::max(best, v) : v;
            any = true;
        }
        return best;
    };
    // A width of 100 at scale 1.5 with offset 10 gives 160. An axis without references keeps its
    // current size if the other axis has some; with none on either, it is 0 and the minimum
    // decides.
    float width = !horizontalReferences.empty() ? largest(horizontalReferences, true) + offset_.x
                  : !verticalReferences.empty() ? current.x
                                                : 0;
    float height = !verticalReferences.empty()     ? largest(verticalReferences, false) + offset_.y
                   : !horizontalReferences.empty() ? current.y
                                                   : 0;
    return {std::max(width, minimumSize_.x), std::max(height, minimumSize_.y)};
}

void SizeFollower::UpdateUI() {
    engine::RectTransform* rect = OwnRect();
    if (!rect) return;
    currentSize = ComputeSize();
    // The group's size dates from its last Update, so a new wish reaches the rectangle only after
    // the group has run.
    const engine::Vector2 target = syncGroup ? syncGroup->size : currentSize;
    const engine::Vector2 now = rect->sizeDelta();
    // Work is skipped only when the rectangle matches both the target and the follower's own wish.
    if (Same(now, target) && Same(now, currentSize)) return;
    rect->SetSizeDelta(target);
    engine::UI::UpdateAllCanvases();
    for (const auto& layout : layoutsToUpdate)
        if (layout) engine::UI::RebuildLayoutNow(layout.Get());
}

}  // namespace Tavo
