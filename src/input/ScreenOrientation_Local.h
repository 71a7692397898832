#pragma once
#include "src/foundation/variables/Obs.h"

#include "engine/render/ScreenOrientation.h"

namespace Tavo::Variables {

// An observable screen orientation; equal when the numbers are.
class ScreenOrientation_Local : public Obs<engine::ScreenOrientation> {
public:
    ScreenOrientation_Local() = default;
    explicit ScreenOrientation_Local(engine::ScreenOrientation initial) : Obs(initial) {}

protected:
    bool IsEqual(Arg a, Arg b) const override { return static_cast<int>(a) == static_cast<int>(b); }
};

}  // namespace Tavo::Variables
