#pragma once
#include "src/world/Throttle.h"

#include "src/foundation/variables/Obs_Destroyable.h"

#include <utility>

namespace Tavo {

// An observable throttle that forgets it when it is destroyed; the same throttle is no change.
class Throttle_Local : public Variables::Obs_Destroyable<Throttle> {
public:
    Throttle_Local() = default;
    explicit Throttle_Local(engine::Ref<Throttle> initial) : Obs_Destroyable(std::move(initial)) {}

protected:
    bool IsEqual(Arg a, Arg b) const override { return a.Get() == b.Get(); }
};

}  // namespace Tavo
