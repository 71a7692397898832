/*
 * Lays children out in two steps per axis. CalculateLayoutInput adds up what the active children
 * need into totals_, and SetLayout then shares the group's real size among them using those
 * totals. The horizontal step comes first and gathers children_, which the later steps reuse.
 * Outside a rebuild, setters and enabling only queue one, while MarkChangedChildren compares each
 * enabled group's child signature with the one stored at its last layout.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/layout/LayoutSizes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include <algorithm>

namespace engine {
namespace {

// Holds plain pointers and owns nothing, so a group has to leave the list before it goes away;
// OnDisable and OnDestroy both see to that.
std::vector<LayoutGroup*>& enabledGroups() {
    static std::vector<LayoutGroup*> groups;
    return groups;
}

float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

RectTransform::Axis AxisOf(int axis) {
    return axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
}

}  // namespace

void LayoutGroup::SetAxis(Axis axis) {
    axis_ = axis;
    SetDirty();
}
void LayoutGroup::SetPadding(RectOffset padding) {
    padding_ = padding;
    SetDirty();
}
void LayoutGroup::SetSpacing(float spacing) {
    spacing_ = spacing;
    SetDirty();
}
void LayoutGroup::SetChildAlignment(TextAlignment alignment) {
    childAlignment_ = alignment;
    SetDirty();
}
void LayoutGroup::SetChildControlSize(bool width, bool height) {
    controlWidth_ = width;
    controlHeight_ = height;
    SetDirty();
}
void LayoutGroup::SetChildForceExpand(bool width, bool height) {
    expandWidth_ = width;
    expandHeight_ = height;
    SetDirty();
}

void LayoutGroup::OnEnable() {
    enabledGroups().push_back(this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    std::erase(enabledGroups(), this);
    SetDirty();
}

void LayoutGroup::OnDestroy() {
    // Harmless if OnDisable has already removed the group, as erasing an absent value does
    // nothing.
    std::erase(enabledGroups(), this);
}

void LayoutGroup::SetDirty() {
    if (RectTransform* rect = RectTransform::Of(*sceneObject())) UI::MarkLayoutForRebuild(rect);
}

void LayoutGroup::MarkChangedChildren() {
    // Marking queues rebuilds only; the list of groups stays as it is.
    for (LayoutGroup* group : enabledGroups())
        if (group->ChildrenSignature() != group->signature_) group->SetDirty();
}

// Active children without a rectangle count here too, though CollectChildren skips them. With no
// children the result is the non-zero start value, so a group never laid out, whose signature_ is
// 0, still differs and gets queued.
std::uint64_t LayoutGroup::ChildrenSignature() const {
    // FNV-1a over the active children in order: cheap enough to ask every frame.
    std::uint64_t hash = 14695981039346656037ull;
    const SceneObject& self = *sceneObject();
    for (size_t i = 0; i < self.childCount(); ++i) {
        const SceneObject* child = self.GetChild(i);
        if (!child->activeInHierarchy()) continue;
        hash ^= reinterpret_cast<std::uintptr_t>(child);
        hash *= 1099511628211ull;
    }
    return hash;
}

void LayoutGroup::CollectChildren() {
    children_.clear();
    const SceneObject& self = *sceneObject();
    for (size_t i = 0; i < self.childCount(); ++i) {
        const SceneObject* child = self.GetChild(i);
        if (!child->activeInHierarchy()) continue;
        if (RectTransform* rect = RectTransform::Of(*child)) children_.push_back(rect);
    }
    // Stored together with the list, so later comparisons are against the children this layout
    // really used.
    signature_ = ChildrenSignature();
}

// Reads the alignment as a grid of three columns numbered row by row, giving 0, 0.5 or 1 on each
// axis. Value 5 is column 2, row 1: 1 across and 0.5 down.
float LayoutGroup::AlignmentOn(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float required =
        requiredWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = Along(RectTransform::Of(*sceneObject())->rect().size(), axis);
    // For 200 of room, padding of 10 on each side and 100 required, the surplus is 80, so centred
    // content starts at 10 + 40 = 50. A negative surplus moves the start back past the padding.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOn(axis);
}

namespace {

struct ChildSizes {
    float min;
    float preferred;
    float flexible;
};

ChildSizes SizesOf(const RectTransform& child, int axis, bool controlSize, bool forceExpand) {
    ChildSizes s{};
    if (controlSize) {
        const LayoutSizes l = LayoutSizes::Of(child, AxisOf(axis));
        s = {l.min, l.preferred, l.flexible};
    } else {
        // Not sized by the group: the child's own size stands.
        s.min = s.preferred = Along(child.rect().size(), axis);
    }
    // A child that already asks for a larger share keeps it.
    if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

}  // namespace

void LayoutGroup::CalculateLayoutInput(Axis axisToCalculate) {
    // Only the horizontal pass gathers, so it must run before the vertical one, which would
    // otherwise use an old list.
    if (axisToCalculate == Axis::Horizontal) CollectChildren();
    const int axis = Index(axisToCalculate);
    // True on the axis across the group's direction: the width of a column or the height of a row.
    // There the largest child counts; along the direction the children add up.
    const bool alongOther = (axis_ == Axis::Vertical) != (axis == 1);
    const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    Totals t{padding, padding, 0};
    for (const RectTransform* child : children_) {
        const ChildSizes s = SizesOf(*child, axis, axis == 0 ? controlWidth_ : controlHeight_,
                                     axis == 0 ? expandWidth_ : expandHeight_);
        if (alongOther) {
            t.min = std::max(s.min + padding, t.min);
            t.preferred = std::max(s.preferred + padding, t.preferred);
            t.flexible = std::max(s.flexible, t.flexible);
        } else {
            t.min += s.min + spacing_;
            t.preferred += s.preferred + spacing_;
            t.flexible += s.flexible;
        }
    }
    // The loop added spacing after every child, one too many. Three children of 50 with spacing 10
    // and padding 20 in total come to 200, less 10, so 190.
    if (!alongOther && !children_.empty()) {
        t.min -= spacing_;
        t.preferred -= spacing_;
    }
    // Keeps preferred from falling below min, so the division in SetLayout has a positive divisor.
    t.preferred = std::max(t.min, t.preferred);
    totals_[axis] = t;
}

void LayoutGroup::SetLayout(Axis axisToSet) {
    const int axis = Index(axisToSet);
    RectTransform* self = RectTransform::Of(*sceneObject());
    if (!self) return;
    const float size = Along(self->rect().size(), axis);
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const bool expand = axis == 0 ? expandWidth_ : expandHeight_;
    const float alignment = AlignmentOn(axis);
    const bool alongOther = (axis_ == Axis::Vertical) != (axis == 1);
    const RectTransform::Edge edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
    const auto place = [&](RectTransform* child, float position, float cellSize, const ChildSizes&) {
        if (control) {
            child->SetInsetAndSizeFromParentEdge(edge, position, cellSize);
        } else {
            // An uncontrolled child keeps its size and is shifted within its cell: 60 wide in a
            // cell of 100, centred, it moves by 20.
            const float own = Along(child->rect().size(), axis);
            child->SetInsetAndSizeFromParentEdge(edge, position + (cellSize - own) * alignment, own);
        }
    };

    if (alongOther) {
        const float inner =
            size - static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
        for (RectTransform* child : children_) {
            const ChildSizes s = SizesOf(*child, axis, control, expand);
            // Not std::clamp: the upper bound can fall below the child's minimum, and the minimum wins.
            const float upper = s.flexible > 0 ? size : s.preferred;
            // With 180 inside the padding and a child preferring 100, a flexible child gets 180
            // and an inflexible one 100.
            const float required = std::max(std::min(inner, upper), s.min);
            place(child, StartOffset(axis, required), required, s);
        }
        return;
    }

    // Needs CalculateLayoutInput to have run for this axis in the same rebuild.
    const Totals& t = totals_[axis];
    float position = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float perFlexible = 0;
    const float surplus = size - t.preferred;
    if (surplus > 0) {
        // With no flexible child to take the spare room, the whole run of children is moved by the
        // alignment instead.
        if (t.flexible == 0)
            position = StartOffset(axis, t.preferred - static_cast<float>(axis == 0 ? padding_.horizontal()
                                                                                    : padding_.vertical()));
        else if (t.flexible > 0)
            perFlexible = surplus / t.flexible;
    }
    // Between the minimum and the preferred sizes when there is less room than all would like.
    float minToPreferred = 0;
    // Size 150 between a minimum of 100 and a preferred 200 gives 0.5, so a child of 40 to 80 gets
    // 60. Below the minimum it stays 0 and the children run past the edge.
    if (t.min != t.preferred) minToPreferred = std::clamp((size - t.min) / (t.preferred - t.min), 0.0f, 1.0f);
    for (RectTransform* child : children_) {
        const ChildSizes s = SizesOf(*child, axis, control, expand);
        // At most one of the two additions grows the cell beyond preferred: a surplus of 100 over
        // a flexible total of 2 adds 50 per share, on top of full preferred sizes.
        const float cell = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * perFlexible;
        place(child, position, cell, s);
        position += cell + spacing_;
    }
}

}  // namespace engine
