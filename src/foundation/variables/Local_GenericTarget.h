#pragma once
#include "src/foundation/variables/Obs_Destroyable.h"
#include "src/foundation/util/DestroyableBehaviour.h"

namespace Tavo::Variables {

// An observable world object that forgets it when it is destroyed. The same object, or two absent ones,
// is no change; a destroyed object counts as absent.
class Local_GenericTarget : public Obs_Destroyable<DestroyableBehaviour> {
public:
    Local_GenericTarget() = default;
    explicit Local_GenericTarget(engine::Ref<DestroyableBehaviour> initial)
        : Obs_Destroyable(std::move(initial)) {}

protected:
    bool IsEqual(Arg a, Arg b) const override { return a.Get() == b.Get(); }
};

}  // namespace Tavo::Variables
