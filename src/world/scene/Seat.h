#pragma once
#include "src/foundation/variables/String_Reference.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"

#include <string>

namespace Tavo {

namespace World {
class Astronaut_Resources;
}

// One crew seat: it holds a roster astronaut by name, saved with the part.
class Seat {
public:
    Variables::String_Reference astronaut;            // empty while the seat is free
    engine::Vector2 hatchPosition;                    // module space: where the astronaut gets out and in
    bool externalSeat = false;                        // the astronaut sits outside, in its suit
    engine::Ref<engine::SceneObject> astronautModel;  // shown while an external seat is taken
    // An external seat keeps its astronaut's fuel and temperature here while seated.
    engine::Ref<World::Astronaut_Resources> resources;

    // The seated astronaut's name; empty while free (no text counts as empty).
    std::string Name() const { return astronaut.Value().value_or(std::string{}); }
    bool HasAstronaut() const { return !Name().empty(); }
};

}  // namespace Tavo
