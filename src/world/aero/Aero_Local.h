#pragma once
#include "src/foundation/variables/Obs.h"

#include "engine/core/Ref.h"

#include <utility>

namespace Tavo::World::Drag {

class Aero;

// An observable vehicle aerodynamics component. Identity decides: the same one, or two absent ones, is no
// change, and a destroyed one counts as absent.
class Aero_Local : public Variables::Obs<engine::Ref<Aero>> {
public:
    Aero_Local() = default;
    explicit Aero_Local(engine::Ref<Aero> initial) : Obs(std::move(initial)) {}

protected:
    bool IsEqual(Arg a, Arg b) const override { return a.Get() == b.Get(); }
};

}  // namespace Tavo::World::Drag
