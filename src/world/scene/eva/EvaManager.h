#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Tavo {
class Location;
class MoveModule;
}

namespace Tavo::World {

class Astronaut_EVA;
class PlantedFlag;

// The flight scene's astronauts outside a vehicle and its planted flags; `main` is present only while the
// flight scene is loaded. For now the lists and the entry points, which make and remove nothing until
// astronauts and flags are built.
class EvaManager : public engine::Behaviour {
public:
    static inline engine::Ref<EvaManager> main;

    std::vector<engine::Ref<Astronaut_EVA>> eva;
    // In the order they became active; a flag's index here is its save index.
    std::vector<engine::Ref<PlantedFlag>> flags;
    // The screen's fade to black while an astronaut dies.
    engine::Ref<MoveModule> fadeToBlack;

    // A new astronaut outside; rotation in degrees, fuel percent 0 to 1.
    std::function<Astronaut_EVA*(const std::string& astronautName, const Location& location, float rotation,
                                 float angularVelocity, bool ragdoll, double fuelPercent, float temperature)>
        SpawnEVA = [](const std::string&, const Location&, float, float, bool, double,
                      float) -> Astronaut_EVA* { return nullptr; };
    std::function<PlantedFlag*(const Location& location, int direction)> SpawnFlag =
        [](const Location&, int) -> PlantedFlag* { return nullptr; };
    // Removes the astronaut; `kill` also marks its roster record dead.
    static inline std::function<void(Astronaut_EVA& astronaut, bool kill)> DestroyEVA = [](Astronaut_EVA&,
                                                                                           bool) {};
    static inline std::function<void(PlantedFlag& flag)> DestroyFlag = [](PlantedFlag&) {};
    // The HUD's plant-flag button: the EVA player plants a flag behind itself.
    void PlantFlag() {}

protected:
    void OnCreate() override { main = this; }
};

}  // namespace Tavo::World
