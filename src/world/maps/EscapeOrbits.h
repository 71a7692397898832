#pragma once
#include <array>
#include <memory>

namespace Tavo {

class Orbit;

// An escape from a planet's sphere of influence: the escape orbit around the planet, then the orbit around
// its parent from the exit point on.
using EscapeOrbits = std::array<std::shared_ptr<Orbit>, 2>;

}  // namespace Tavo
