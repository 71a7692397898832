#pragma once
#include "src/world/Player.h"

#include "src/foundation/variables/Obs_Destroyable.h"

#include <utility>

namespace Tavo {

// An observable player that forgets it when it is destroyed; the same player, or two absent ones, is no
// change.
class Player_Local : public Variables::Obs_Destroyable<Player> {
public:
    Player_Local() = default;
    explicit Player_Local(engine::Ref<Player> initial) : Obs_Destroyable(std::move(initial)) {}

protected:
    bool IsEqual(Arg a, Arg b) const override { return a.Get() == b.Get(); }
};

}  // namespace Tavo
