#pragma once
#include "src/world/Arrowkeys.h"

#include "src/foundation/variables/Obs_Destroyable.h"

#include <utility>

namespace Tavo {

// Observable arrow-key inputs that forget them when they are destroyed; the same inputs are no change.
class Arrowkeys_Local : public Variables::Obs_Destroyable<Arrowkeys> {
public:
    Arrowkeys_Local() = default;
    explicit Arrowkeys_Local(engine::Ref<Arrowkeys> initial) : Obs_Destroyable(std::move(initial)) {}

protected:
    bool IsEqual(Arg a, Arg b) const override { return a.Get() == b.Get(); }
};

}  // namespace Tavo
