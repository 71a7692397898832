#pragma once
#include "src/app/services/AstronautState.h"
#include "src/app/services/Astronauts.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo {

// The astronaut roster of the open world; `main` is absent in scenes without astronauts, and then nothing
// counts as collected.
class AstronautManager : public engine::Component {
public:
    static inline engine::Ref<AstronautManager> main;

    // Whether a live astronaut outside a vehicle of the flight scene has this name. The flight scene's
    // EVA manager answers it once it starts; the roster cannot see the world's objects.
    static inline std::function<bool(std::string_view name)> HasLiveEva = [](std::string_view) {
        return false;
    };
    // Adds the flight scene's live walkers and planted flags to a save being made; the same EVA manager
    // sets it.
    static inline std::function<void(Astronauts& save)> AddSpaceWalksToSave = [](Astronauts&) {};

    // Names seated on the rocket being built; a name may sit here twice.
    std::vector<std::string> crew_Build;
    Astronauts state;
    // The roster loads and saves itself; otherwise it travels in its scene's world save.
    bool selfManageSaving = false;

    AstronautState GetAstronautState(std::string_view name) const;
    // The translated state text; `pickingSeat` when the astronaut menu was opened to fill a seat.
    static std::string GetAstronautStateText(AstronautState state, bool pickingSeat);
    bool AstronautExists(std::string_view name) const;
    // Adds an available astronaut of the cleaned name; refuses an empty or taken one with a message.
    void CreateAstronaut(const std::string& name);
    // Removes every roster entry of that name.
    void FireAstronaut(std::string_view name);
    // Writes `state` as the world's astronauts file and into the cached persistent save.
    void SaveRoster();
    // The shared roster entry of that name; none for a name the roster lacks.
    std::shared_ptr<Astronauts::Data> GetAstronautByName(std::string_view name) const;
    // Seats the name: on the rocket being built in the build scene, in a flying vehicle elsewhere.
    void AddCrew(const std::string& name);
    // Unseats the name: one build seat in the build scene, every flight seat elsewhere.
    void RemoveCrew(std::string_view name);

    // The record a flight-scene save stores: the roster and seats shared, the rocks collected, the
    // astronauts outside whose entries live and the planted flags.
    Astronauts GetAstronautSave_Game() const;

protected:
    void OnCreate() override;
};

}  // namespace Tavo
