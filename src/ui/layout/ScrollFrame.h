#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutSource.h"

namespace Tavo {

// Sizes a panel, or the masked frame in it, around scrolled content (a ScrollElement on `content`): as
// tall as the content and `padding`, but never taller than the room on the screen (the height of `room`
// less `reserved`, what the rest of the panel and a margin take) and never shorter than `minHeight`. A
// long list or text thus keeps its panel on the screen and scrolls inside it.
class ScrollFrame : public engine::Behaviour, public engine::LayoutSource {
public:
    // Template fields.
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> room;
    float reserved = 0;   // canvas units of the room's height the frame leaves to the rest
    float minHeight = 0;  // canvas units; the room wins when there is less
    float padding = 0;    // canvas units of this object's height around the frame of the content

    // The tallest the frame may be now.
    float MaxHeight() const;

    float minSize(Axis) const override { return -1; }
    float preferredSize(Axis axis) const override;
    float flexibleSize(Axis) const override { return -1; }
    int layoutPriority() const override { return 1; }

protected:
    void OnEnable() override;
    // The content's layout stops at the frame: when the content or the room changed size, the panel is
    // laid out again. Buttons built in a frame take their synced width only at their start, a frame after
    // the panel first measured them, so the width counts as well as the height.
    void LateUpdate() override;

private:
    float ContentHeight() const;

    float lastContent_ = -1;
    float lastContentWidth_ = -1;
    float lastRoom_ = -1;
};

}  // namespace Tavo
