#pragma once
#include "engine/core/Behaviour.h"

#include <functional>

namespace Tavo::World::Drag {

class HeatModuleBase;

// Heating and cooling of one vehicle's warm objects. For now only the exhaust-heating entry point, which
// does nothing until vehicle heating is built.
class HeatManager : public engine::Behaviour {
public:
    // One physics step of engine exhaust touching `module`.
    std::function<void(HeatModuleBase& module)> HeatPart = [](HeatModuleBase&) {};
};

}  // namespace Tavo::World::Drag
