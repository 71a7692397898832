#pragma once
#include "src/ui/layout/ClampToScreen.h"
#include "src/ui/layout/CycleCount.h"
#include "src/ui/layout/FlexWeights.h"
#include "src/ui/layout/FlexWeights2.h"
#include "src/ui/layout/LayoutUpdateTarget.h"
#include "src/ui/layout/OptionalComponent.h"
#include "src/ui/layout/SizesItself.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

namespace Tavo {

// A node of the game's layout engine. Preferred sizes are asked bottom-up, final sizes given top-down
// from the root; a change anywhere re-lays the whole tree from its root (UpdateHierarchy).
class LayoutElement : public engine::Behaviour, public SizesItself {
public:
    engine::Ref<LayoutElement> parent;  // empty for a root
    bool updatingHierarchy = false;
    bool cycling = false;

    OptionalComponent<FlexWeights> flexWeights{this};
    OptionalComponent<FlexWeights2> flexWeights2{this};
    OptionalComponent<LayoutUpdateTarget> layoutUpdateTarget{this};
    OptionalComponent<CycleCount> cycleCount{this};
    OptionalComponent<ClampToScreen> clampToScreen{this};

    // Lays out the tree below as its root; kinds that cannot be roots log an error.
    virtual void ActAsRoot();
    // A root lays its tree out now, as it would at its start.
    void SizeNow() override;
    virtual engine::Vector2 ComputePreferredSize() = 0;
    virtual void ApplySize(engine::Vector2 size) = 0;

    engine::Vector2 GetPreferredSize();
    void SetSize(engine::Vector2 size);
    void UpdateHierarchy();
    void SetParent(LayoutElement* element) { parent = element; }

    engine::RectTransform* Rect() const;
    void SetRectSize(engine::Vector2 size);
    engine::Vector2 RectSize() const;
    engine::Vector2 AddFlexWeights(engine::Vector2 size, float sign);
    engine::Vector2 AddFlexWeights2(engine::Vector2 size, float sign);
    // SizeClamp, then ClampToScreen; fails with "NaN!" on a size that is not a number.
    engine::Vector2 ApplyClamps(engine::Vector2 size);

protected:
    void OnStart() override;
    // UpdateHierarchy with `guard` set for its duration, so the element's own change checks don't re-enter.
    void UpdateHierarchyGuarded(bool& guard);
};

}  // namespace Tavo
