#pragma once
#include <string>

namespace Tavo::World {

// A kind of particle the world emits (dust, gas), a data record found by its asset name so part modules
// can name one. Holds only its name until the world's particle systems come.
class WorldParticles {
public:
    std::string name;
};

}  // namespace Tavo::World
