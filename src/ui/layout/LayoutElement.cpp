/*
 * Wraps the measuring and sizing that each subclass supplies with the shared margins, clamps and
 * repeat passes. A change climbs through the parents to the root, which lays its tree out again
 * from the top; as the calls return, each element on that path rebuilds its own rectangle, root
 * first. Two flags, `updatingHierarchy` and `cycling`, keep these passes from re-entering
 * themselves.
 */
#include "src/ui/layout/LayoutElement.h"

#include "src/ui/widgets/SizeClamp.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include <cmath>
#include <stdexcept>

namespace Tavo {

void LayoutElement::ActAsRoot() {
    engine::Log::Error(sceneObject()->name() + " cannot be root");
}

void LayoutElement::SizeNow() {
    if (!parent && isActiveAndEnabled()) ActAsRoot();
}

void LayoutElement::OnStart() {
    // Relies on containers having set `parent` in OnCreate; an element without one by now starts
    // its own tree.
    if (!parent) ActAsRoot();
}

engine::RectTransform* LayoutElement::Rect() const {
    return engine::RectTransform::Of(transform());
}

void LayoutElement::SetRectSize(engine::Vector2 size) {
    engine::RectTransform* rect = Rect();
    if (!rect) return;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
}

engine::Vector2 LayoutElement::RectSize() const {
    engine::RectTransform* rect = Rect();
    return rect ? rect->rect().size() : engine::Vector2{0, 0};
}

engine::Vector2 LayoutElement::AddFlexWeights(engine::Vector2 size, float sign) {
    FlexWeights* w = flexWeights.Value();
    return w ? engine::Vector2{size.x + sign * w->horizontal, size.y + sign * w->vertical} : size;
}

engine::Vector2 LayoutElement::AddFlexWeights2(engine::Vector2 size, float sign) {
    FlexWeights2* w = flexWeights2.Value();
    return w ? engine::Vector2{size.x + sign * w->horizontal, size.y + sign * w->vertical} : size;
}

engine::Vector2 LayoutElement::ApplyClamps(engine::Vector2 size) {
    if (auto* clamp = GetComponent<SizeClamp>()) size = clamp->ApplyClamp(size);
    if (ClampToScreen* screen = clampToScreen.Value()) size = screen->ClampSize(size);
    // Checked after both clamps, so a NaN from measuring or clamping stops here instead of
    // reaching a rectangle.
    if (std::isnan(size.x) || std::isnan(size.y)) throw std::runtime_error("NaN!");
    return size;
}

engine::Vector2 LayoutElement::GetPreferredSize() {
    return ApplyClamps(AddFlexWeights2(ComputePreferredSize(), 1));
}

void LayoutElement::SetSize(engine::Vector2 size) {
    // Mirrors GetPreferredSize: with a horizontal extra of 20, a computed width of 100 is reported
    // as 120, and when 120 is given back ApplySize receives 100.
    size = AddFlexWeights2(size, -1);
    ApplySize(ApplyClamps(size));
    CycleCount* cycles = cycleCount.Value();
    // The passes below go through the root and can come back to SetSize on this same element;
    // `cycling` lets that inner call apply its size without starting another round of passes.
    if (!cycles || cycling) return;
    cycling = true;
    for (int i = 0; i < cycles->cycleCount; ++i) {
        engine::UI::RebuildLayoutNow(Rect());
        UpdateHierarchy();
    }
    cycling = false;
}

void LayoutElement::UpdateHierarchyGuarded(bool& guard) {
    guard = true;
    try {
        UpdateHierarchy();
    } catch (...) {
        guard = false;
        throw;
    }
    guard = false;
}

void LayoutElement::UpdateHierarchy() {
    // Layout work may ask for an update of an element that is already updating; the request is
    // dropped, which ends the recursion.
    if (updatingHierarchy) return;
    updatingHierarchy = true;
    try {
        if (LayoutElement* up = parent.Get())
            up->UpdateHierarchy();
        else
            ActAsRoot();
    } catch (...) {
        updatingHierarchy = false;  // a failed pass must not lock the element out of later ones
        throw;
    }
    // Runs after the parent chain has returned, so the rebuild sees the sizes this pass has just
    // given.
    engine::UI::RebuildLayoutNow(Rect());
    if (LayoutUpdateTarget* target = layoutUpdateTarget.Value(); target && target->toUpdate) {
        engine::UI::RebuildLayoutNow(target->toUpdate.Get());
        engine::SceneObject* object = target->toUpdate->sceneObject();
        // The target's object ends active, whatever its state before.
        object->SetActive(false);
        object->SetActive(true);
    }
    updatingHierarchy = false;
}

}  // namespace Tavo
