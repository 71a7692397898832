/*
 * Reports a preferred height that follows the content between a minimum and the room on the
 * screen. LateUpdate watches the measures behind that answer and marks the layout for a rebuild
 * when one changes, which leads the layout to ask again.
 */
#include "src/ui/layout/ScrollFrame.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UI.h"
#include "engine/ui/layout/LayoutSizes.h"

#include <algorithm>

namespace Tavo {

float ScrollFrame::MaxHeight() const {
    const engine::RectTransform* area = room.Get();
    // With no room set, the upper limit equals minHeight, so preferredSize gives exactly
    // minHeight.
    if (!area) return minHeight;
    return std::max(0.0f, area->rect().height - reserved);
}

float ScrollFrame::ContentHeight() const {
    const engine::RectTransform* scrolled = content.Get();
    return scrolled ? engine::LayoutSizes::Of(*scrolled, Axis::Vertical).preferred : 0;
}

float ScrollFrame::preferredSize(Axis axis) const {
    const engine::RectTransform* scrolled = content.Get();
    if (!scrolled) return -1;
    if (axis == Axis::Horizontal) return engine::LayoutSizes::Of(*scrolled, Axis::Horizontal).preferred;
    // Content of 900 with padding 20 wants 920, but room 800 less 100 reserved allows 700. The
    // outer minimum lets the room win over minHeight.
    return std::min(std::max(ContentHeight() + padding, minHeight), MaxHeight());
}

void ScrollFrame::OnEnable() {
    // Missing content or room measures 0, not -1, so even then the first LateUpdate after enabling
    // asks for a layout.
    lastContent_ = lastContentWidth_ = lastRoom_ = -1;
}

void ScrollFrame::LateUpdate() {
    const float contentHeight = ContentHeight();
    const float contentWidth = content ? engine::LayoutSizes::Of(*content, Axis::Horizontal).preferred : 0;
    const float roomHeight = room ? room->rect().height : 0;
    if (contentHeight == lastContent_ && contentWidth == lastContentWidth_ && roomHeight == lastRoom_) return;
    lastContent_ = contentHeight;
    lastContentWidth_ = contentWidth;
    lastRoom_ = roomHeight;
    engine::UI::MarkLayoutForRebuild(engine::RectTransform::Of(*sceneObject()));
}

}  // namespace Tavo
