#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/text/TextAlignment.h"
#include "engine/ui/layout/LayoutController.h"
#include "engine/ui/layout/LayoutSource.h"
#include "engine/ui/RectChangeListener.h"
#include "engine/ui/layout/RectOffset.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <vector>

namespace engine {

// Places the active children of its object in a row (horizontal) or a column (vertical, top down), with
// padding inside the edges and spacing between children. Along each axis it either sets the children's
// sizes from their layout sizes (control child size) or leaves them and only places them; force expand
// gives every child a flexible share of at least 1, so spare room is spread over them. Children narrower
// than their cell sit in it by the child alignment. The group reports the space its children need as its
// own layout sizes, so a content fitter on the same object can fit it.
class LayoutGroup final : public Behaviour,
                          public LayoutSource,
                          public LayoutController,
                          public RectChangeListener {
public:
    using Axis = RectTransform::Axis;

    LayoutGroup() = default;
    explicit LayoutGroup(Axis axis) : axis_(axis) {}

    // Horizontal: a row, first child at the left. Vertical: a column, first child at the top.
    Axis axis() const { return axis_; }
    void SetAxis(Axis axis);
    const RectOffset& padding() const { return padding_; }
    void SetPadding(RectOffset padding);
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    TextAlignment childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAlignment alignment);
    bool childControlWidth() const { return controlWidth_; }
    bool childControlHeight() const { return controlHeight_; }
    void SetChildControlSize(bool width, bool height);
    bool childForceExpandWidth() const { return expandWidth_; }
    bool childForceExpandHeight() const { return expandHeight_; }
    void SetChildForceExpand(bool width, bool height);

    // LayoutSource: what the children need, as worked out in the last CalculateLayoutInput.
    void CalculateLayoutInput(Axis axis) override;
    float minSize(Axis axis) const override { return totals_[Index(axis)].min; }
    float preferredSize(Axis axis) const override { return totals_[Index(axis)].preferred; }
    float flexibleSize(Axis axis) const override { return totals_[Index(axis)].flexible; }

    void SetLayout(Axis axis) override;
    void OnRectTransformChanged() override { SetDirty(); }

    // Queues a rebuild for every enabled group whose set of active children changed since it was last
    // laid out (children added, removed, activated or reordered).
    static void MarkChangedChildren();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UIFields;
    struct Totals {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
    };
    static int Index(Axis axis) { return axis == Axis::Horizontal ? 0 : 1; }
    void SetDirty();
    void CollectChildren();
    std::uint64_t ChildrenSignature() const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float AlignmentOn(int axis) const;

    Axis axis_ = Axis::Vertical;
    RectOffset padding_;
    float spacing_ = 0;
    TextAlignment childAlignment_ = TextAlignment::UpperLeft;
    bool controlWidth_ = true;
    bool controlHeight_ = true;
    bool expandWidth_ = true;
    bool expandHeight_ = true;

    std::vector<RectTransform*> children_;  // valid during one rebuild
    Totals totals_[2];
    std::uint64_t signature_ = 0;
};

}  // namespace engine
