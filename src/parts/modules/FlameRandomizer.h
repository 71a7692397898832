#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace Tavo {

// Flickers a flame by giving it a random scale every frame; stands still while the game is paused.
class FlameRandomizer : public engine::Behaviour {
public:
    engine::Vector2 min;
    engine::Vector2 max;

protected:
    void Update() override;
};

}  // namespace Tavo
