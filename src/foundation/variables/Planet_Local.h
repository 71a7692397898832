#pragma once
#include "src/foundation/variables/Obs.h"
#include "engine/core/Ref.h"

namespace Tavo {
class Planet;
}

namespace Tavo::Variables {

// An observable planet. Identity decides: the same planet, or two absent ones, is no change, and a
// destroyed planet counts as absent.
class Planet_Local : public Obs<engine::Ref<Planet>> {
public:
    Planet_Local() = default;
    explicit Planet_Local(engine::Ref<Planet> initial) : Obs(std::move(initial)) {}

protected:
    bool IsEqual(Arg a, Arg b) const override { return a.Get() == b.Get(); }
};

}  // namespace Tavo::Variables
