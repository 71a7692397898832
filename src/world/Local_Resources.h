#pragma once
#include "src/world/RocketResources.h"

#include "src/foundation/variables/Obs_Destroyable.h"

#include <utility>

namespace Tavo {

// An observable rocket's resources that forget them when they are destroyed; the same resources are no
// change.
class Local_Resources : public Variables::Obs_Destroyable<RocketResources> {
public:
    Local_Resources() = default;
    explicit Local_Resources(engine::Ref<RocketResources> initial) : Obs_Destroyable(std::move(initial)) {}

protected:
    bool IsEqual(Arg a, Arg b) const override { return a.Get() == b.Get(); }
};

}  // namespace Tavo
