#pragma once
#include "src/world/Aero.h"

#include "engine/core/Ref.h"

namespace Tavo {
class Rocket;
}

namespace Tavo::World::Drag {

// A rocket's aerodynamics.
class Aero_Rocket : public Aero {
public:
    engine::Ref<Rocket> rocket;
};

}  // namespace Tavo::World::Drag
