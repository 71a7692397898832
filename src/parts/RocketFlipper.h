#pragma once
#include "src/world/Rocket.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

// Mirrors a whole rocket about its middle, for a scene control that offers it.
class RocketFlipper : public engine::Behaviour, public Rocket::I_Rocket {
public:
    engine::Ref<Rocket> rocket;

    void SetRocket(Rocket* owner) override { rocket = owner; }
    // Mirrors every part about the vertical line through the centre of the parts' bounds (on the 0.25
    // grid); nothing without a rocket or bounds.
    void Flip();
};

}  // namespace Tavo
