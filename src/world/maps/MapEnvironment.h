#pragma once
#include "engine/core/Behaviour.h"

#include <functional>

namespace Tavo {

// The planets' permanent presence on the map. Until the map draws them, the two steps the flight scene's
// start-up calls: the map objects of the planets (before the world loads) and their map holders (after).
class MapEnvironment : public engine::Behaviour {
public:
    std::function<void()> CreateReferences = [] {};
    std::function<void()> CreateEnvironments = [] {};

protected:
    void OnCreate() override;
};

}  // namespace Tavo
