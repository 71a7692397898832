#pragma once
#include "src/input/RaycastTarget.h"

#include "engine/core/Behaviour.h"

#include <vector>

namespace Tavo {

// A plain screen obstacle for the direction arrows, listed while enabled.
class Raycastable : public engine::Behaviour, public RaycastTarget {
public:
    static inline std::vector<Raycastable*> raycastables;  // in enabling order

    bool skipRaycast = false;

    bool SkipRaycast() const override { return skipRaycast; }
    engine::RectTransform* GetRect() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tavo
