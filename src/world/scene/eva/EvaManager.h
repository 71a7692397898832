#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tavo {
struct Astronauts;
class Location;
class MoveModule;
}  // namespace Tavo

namespace Tavo::World {

class Astronaut_EVA;
class PlantedFlag;
class PlayerController;

// The flight scene's astronauts outside a vehicle and its planted flags: it makes and removes them and
// keeps their lists. `main` is present only while the flight scene is loaded.
class EvaManager : public engine::Behaviour {
public:
    // A flag goes this far (m of arc) behind the astronaut who plants it.
    static constexpr float kFlagBehind = 1.1f;
    // The astronaut must stand within this of the ground where the flag would go.
    static constexpr double kPlantReach = 5.0;  // m
    // No flag closer than this to the planting astronaut.
    static constexpr double kFlagSpacing = 30.0;  // m

    static inline engine::Ref<EvaManager> main;

    engine::Ref<Astronaut_EVA> astronautTemplate;
    engine::Ref<PlantedFlag> flagTemplate;
    // The screen's fade to black while an astronaut dies: transparent at 0, black at 1.
    engine::Ref<MoveModule> fadeToBlack;

    std::vector<engine::Ref<Astronaut_EVA>> eva;
    // In the order they became active; a flag's index here is its save index.
    std::vector<engine::Ref<PlantedFlag>> flags;

    // A new astronaut outside, on rails at `location`; rotation in degrees, fuel percent 0 to 1. Its
    // roster record is the roster's entry of that name (none when the roster lacks it).
    Astronaut_EVA* SpawnEVA(const std::string& astronautName, const Location& location, float rotation,
                            float angularVelocity, bool ragdoll, double fuelPercent, float temperature);
    // Removes the astronaut; `kill` also marks its roster entry dead.
    static void DestroyEVA(Astronaut_EVA& astronaut, bool kill);

    // The HUD's plant-flag button: the astronaut who is the player plants a flag behind itself, on the
    // ground and away from the other flags; a refusal tells why.
    void PlantFlag();
    PlantedFlag* SpawnFlag(const Location& location, int direction);
    static void DestroyFlag(PlantedFlag& flag);

    // Whether a live astronaut outside has this roster name.
    bool HasLiveWalker(std::string_view name) const;
    // Adds the walkers whose roster entries live and every planted flag to a save being made.
    void AddToSave(Astronauts& save) const;

    // The current player when it is an astronaut outside; else null.
    static Astronaut_EVA* PlayerAstronaut();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    // A death fade ends black; whoever takes over next (a revert, a load, another craft) sees again.
    void ClearFadeForNewPlayer();
    engine::Ref<PlayerController> watchedController_;
};

}  // namespace Tavo::World
