#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/layout/ContentFitMode.h"
#include "engine/ui/layout/LayoutController.h"
#include "engine/ui/RectChangeListener.h"

namespace engine {

class RectTransform;

// Sizes its own rectangle to the preferred size of what is on it (a text label's text, a layout group's
// children) on the axes set to fit, keeping the anchors. It runs in every layout rebuild of its object
// and asks for one whenever something could change that size.
class ContentFitter final : public Behaviour, public LayoutController, public RectChangeListener {
public:
    using FitMode = ContentFitMode;

    FitMode horizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode mode);
    FitMode verticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode mode);

    void SetLayout(Axis axis) override;
    bool sizesOwnObject() const override { return true; }
    // A size set from outside is taken back at the next update.
    void OnRectTransformChanged() override { SetDirty(); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    friend class UIFields;
    void SetDirty();

    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace engine
