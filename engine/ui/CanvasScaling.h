#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;

// Scales the canvas on its object so the interface keeps its proportions on every screen: a screen of
// the reference resolution gets scale 1. `matchWidthOrHeight` blends (logarithmically) between fitting
// the width (0) and fitting the height (1). While it is disabled the canvas keeps its own scale factor.
class CanvasScaling final : public Behaviour {
public:
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);  // clamped to [0, 1]

    // 2 ^ lerp(log2(screen.x / reference.x), log2(screen.y / reference.y), match). 0 when a size is not
    // positive (nothing sensible to scale to: the canvas keeps its last scale).
    static float ScaleFactor(Vector2 screenPixels, Vector2 reference, float match);
    float ScaleFactorFor(Vector2 screenPixels) const {
        return ScaleFactor(screenPixels, referenceResolution_, match_);
    }

protected:
    void OnEnable() override { RefreshCanvas(); }
    void OnDisable() override { RefreshCanvas(); }

private:
    friend class UIFields;
    void RefreshCanvas();

    Vector2 referenceResolution_{800, 600};
    float match_ = 0;
};

}  // namespace engine
