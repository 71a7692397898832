#pragma once
#include "src/world/maps/I_Warp.h"
#include "src/world/maps/WarpChoice.h"

namespace Tavo {

// Warps towards the navigation's burn point.
class BurnPointWarp : public WarpChoice, public I_Warp {
public:
    bool roughBurnPoint = false;  // the window's flag when the warp began

    BurnPointWarp(engine::Ref<SelectableObject> object, bool rough)
        : WarpChoice(object), roughBurnPoint(rough) {}

    SelectableObject* WarpedObject() const override { return obj.Get(); }
};

}  // namespace Tavo
