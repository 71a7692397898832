#pragma once
#include "src/world/staging/Staging.h"

#include "src/foundation/variables/Obs_Destroyable.h"

#include <utility>

namespace Tavo {

// An observable staging that forgets it when it is destroyed; the same staging is no change.
class Staging_Local : public Variables::Obs_Destroyable<Staging> {
public:
    Staging_Local() = default;
    explicit Staging_Local(engine::Ref<Staging> initial) : Obs_Destroyable(std::move(initial)) {}

protected:
    bool IsEqual(Arg a, Arg b) const override { return a.Get() == b.Get(); }
};

}  // namespace Tavo
