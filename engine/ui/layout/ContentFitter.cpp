/*
 * Applies the preferred size to the fitter's own rectangle on each fitted axis, and queues a
 * rebuild when a mode changes.
 */
#include "engine/ui/layout/ContentFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/layout/LayoutSizes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace engine {

void ContentFitter::SetHorizontalFit(FitMode mode) {
    horizontal_ = mode;
    SetDirty();
}

void ContentFitter::SetVerticalFit(FitMode mode) {
    vertical_ = mode;
    SetDirty();
}

void ContentFitter::SetDirty() {
    if (RectTransform* rect = RectTransform::Of(*sceneObject())) UI::MarkLayoutForRebuild(rect);
}

void ContentFitter::SetLayout(Axis axis) {
    const FitMode mode = axis == Axis::Horizontal ? horizontal_ : vertical_;
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rect = RectTransform::Of(*sceneObject());
    if (!rect) return;
    // Relies on the layout sources having been asked for this axis earlier in the rebuild;
    // otherwise the preferred size would be out of date.
    rect->SetSizeWithCurrentAnchors(axis, LayoutSizes::Of(*rect, axis).preferred);
}

}  // namespace engine
