/*
 * Shares out length among the active children of a row or column, with `axis` choosing the
 * direction so that both use the same code. Measuring adds up the children's preferred sizes;
 * applying sets the group's own rectangle, works out the room inside it, picks a length per child
 * by the distribution mode and passes it down through SetSize. Spacing and padding are read from
 * the toolkit group when there is one, so that the sums agree with the positions it sets.
 */
#include "src/ui/layout/LayoutGroupElement.h"

#include "src/ui/util/PointsBounds.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/layout/LayoutGroup.h"

#include <algorithm>

namespace Tavo {

namespace {

float& On(engine::Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float On(const engine::Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

void LayoutGroupElement::OnCreate() {
    for (auto& element : elements)
        if (element) element->SetParent(this);
}

void LayoutGroupElement::AddElement(LayoutElement* element) {
    elements.push_back(element);
    element->SetParent(this);
}

void LayoutGroupElement::RemoveElement(LayoutElement* element) {
    // Takes out the first match only; an element not in the list changes nothing. The remaining
    // children keep their sizes until the next layout pass.
    auto it =
        std::find_if(elements.begin(), elements.end(), [&](const auto& e) { return e.Get() == element; });
    if (it != elements.end()) elements.erase(it);
}

void LayoutGroupElement::RemoveElement(int index) {
    if (index >= 0 && index < ElementCount()) elements.erase(elements.begin() + index);
}

float LayoutGroupElement::Spacing() const {
    return layoutGroup ? layoutGroup->spacing() : spacing;
}

engine::RectOffset LayoutGroupElement::Padding() const {
    return layoutGroup ? layoutGroup->padding() : padding;
}

std::vector<LayoutElement*> LayoutGroupElement::ActiveChildren() const {
    std::vector<LayoutElement*> active;
    // Looks at the child's own active flag, not the hierarchy's, so a tree under a hidden ancestor
    // is still measured with its children.
    for (const auto& element : elements)
        if (element && element->sceneObject()->activeSelf()) active.push_back(element.Get());
    return active;
}

engine::Vector2 LayoutGroupElement::AvailableForChildren(engine::Vector2 size, int axis) {
    const std::vector<LayoutElement*> children = ActiveChildren();
    const float n = static_cast<float>(children.size());
    // Three children with spacing 10 have two gaps, 20 in all; the floor at 0 keeps an empty group
    // from getting a negative gap.
    const float gaps = Spacing() * std::max(n - 1, 0.0f);
    const engine::RectOffset pad = Padding();
    engine::Vector2 room{size.x - (axis == 0 ? gaps : 0) - static_cast<float>(pad.left + pad.right),
                         size.y - (axis == 1 ? gaps : 0) - static_cast<float>(pad.top + pad.bottom)};
    if (!takeAllAvailableSpace) {
        engine::Vector2 sum{0, 0};
        for (LayoutElement* child : children) sum += child->GetPreferredSize();
        // Without `takeAllAvailableSpace` the children never get more room than they ask for
        // together, and the surplus stays unused.
        room = {std::min(room.x, sum.x), std::min(room.y, sum.y)};
    }
    return AddFlexWeights(room, -1);
}

engine::Vector2 LayoutGroupElement::PreferredAlong(int axis) {
    const int cross = 1 - axis;
    const engine::RectOffset pad = Padding();
    std::vector<engine::Vector2> sizes;
    float length = 0;
    for (LayoutElement* child : ActiveChildren()) {
        const engine::Vector2 s = child->GetPreferredSize();
        sizes.push_back(s);
        // Every child adds one spacing and the result takes one back: lengths 100 and 50 with
        // spacing 10 sum to 170, then give 160 plus padding.
        length += On(s, axis) + Spacing();
    }
    const float padAlong = static_cast<float>(axis == 0 ? pad.left + pad.right : pad.top + pad.bottom);
    const float padCross = static_cast<float>(axis == 0 ? pad.top + pad.bottom : pad.left + pad.right);
    engine::Vector2 result;
    On(result, axis) = length + padAlong - Spacing();
    On(result, cross) = On(PointsBounds::Combine(RectSize(), sizes, sizeMode), cross) + padCross;
    return result;
}

void LayoutGroupElement::ApplyAlong(engine::Vector2 size, int axis) {
    const int cross = 1 - axis;
    const engine::Vector2 own = PointsBounds::TakeByFlags(RectSize(), size, applySelfSizeX, applySelfSizeY);
    SetRectSize(own);
    // Measured from `own`, not from the size passed in, so the children fit the rectangle that was
    // really set.
    const engine::Vector2 room = AvailableForChildren(own, axis);
    const float along = On(room, axis);
    const std::vector<LayoutElement*> children = ActiveChildren();
    const size_t n = children.size();
    std::vector<float> lengths(n, 0);
    std::vector<float> preferred(n, 0);
    // Read once before any child is resized, so the weights stay the same through both sizing
    // passes of a column.
    for (size_t i = 0; i < n; ++i) preferred[i] = On(children[i]->GetPreferredSize(), axis);

    auto sizeOf = [&](float length) {
        engine::Vector2 s;
        On(s, axis) = length;
        On(s, cross) = On(room, cross);
        return s;
    };
    switch (spaceDistributionMode) {
        // Earlier children come first: preferred 60, 50 and 40 in a length of 120 become 60, 50
        // and 10.
        case SpaceDistributionMode::TakeAvailable: {
            float rest = along;
            for (size_t i = 0; i < n; ++i) {
                lengths[i] = std::min(preferred[i], rest);
                rest -= lengths[i];
            }
            break;
        }
        case SpaceDistributionMode::DistributeEvenly:
            // Preferred lengths are ignored here. An empty group never reaches the division, as
            // the loop does not run.
            for (size_t i = 0; i < n; ++i) lengths[i] = along / static_cast<float>(n);
            break;
        case SpaceDistributionMode::DistributeByUse: {
            float total = 0;
            for (float p : preferred) total += p;
            // Keeps the shares below from dividing by zero when no child asks for any length.
            if (total == 0) total = 1;
            // The column first gives each child its proportional share, then the final size.
            if (axis == 1)
                for (size_t i = 0; i < n; ++i) children[i]->SetSize(sizeOf(along * (preferred[i] / total)));
            // Surplus is split equally, shortage in proportion. Preferred 100 and 50 in a length
            // of 210 become 130 and 80; in a length of 90 they become 60 and 30.
            for (size_t i = 0; i < n; ++i)
                lengths[i] = along > total ? (along - total) / static_cast<float>(n) + preferred[i]
                                           : along * (preferred[i] / total);
            break;
        }
    }
    for (size_t i = 0; i < n; ++i) children[i]->SetSize(sizeOf(lengths[i]));
    if (layoutGroup) {
        // Toggled only after the children have their final sizes, since the group positions them
        // by those sizes.
        layoutGroup->SetEnabled(false);
        layoutGroup->SetEnabled(true);
    }
}

void LayoutGroupElement::ActAsRoot() {
    // The root has no parent to give it a size, so it takes its own preferred one; SetSize removes
    // the extra that GetPreferredSize added.
    SetSize(GetPreferredSize());
}

}  // namespace Tavo
