#pragma once
#include "src/app/services/AstronautState.h"
#include "src/app/services/Astronauts.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo {

// The astronaut roster of the open world: where each astronaut is, hiring and dismissing, the crew lists
// of the build and flight scenes and the astronaut part of a flight save. One per build, flight and hub
// scene; `main` is absent in scenes without astronauts, and then nothing counts as collected.
class AstronautManager : public engine::Behaviour {
public:
    static constexpr std::string_view kInvalidName = "Invalid astronaut name";
    static constexpr std::string_view kNameTaken = "Astronaut already exists";

    static inline engine::Ref<AstronautManager> main;

    // Names seated on the rocket being built; a name may sit here twice.
    std::vector<std::string> crew_Build;
    Astronauts state;
    // The roster loads and saves itself (template field); otherwise it travels in its scene's world save.
    bool selfManageSaving = false;

    AstronautState GetAstronautState(std::string_view name) const;
    // The translated state text; `pickingSeat` when the astronaut menu was opened to fill a seat. A value
    // outside the enumeration throws std::out_of_range.
    static std::string GetAstronautStateText(AstronautState state, bool pickingSeat);
    // Whether a live astronaut outside a vehicle of the flight scene has this name.
    static bool HasLiveEva(std::string_view name);
    bool AstronautExists(std::string_view name) const;
    // Adds an available astronaut under the name's letters, digits and spaces; an empty or taken result
    // is refused with a message box and leaves the roster as it was.
    void CreateAstronaut(const std::string& name);
    // Removes every roster entry of that name.
    void FireAstronaut(std::string_view name);
    // Queues `state` to the world's astronauts file and puts it into the cached persistent save.
    void SaveRoster();
    // The shared roster entry of that name; none for a name the roster lacks.
    std::shared_ptr<Astronauts::Data> GetAstronautByName(std::string_view name) const;
    // Seats the name: on the rocket being built in the build scene, in a flying vehicle elsewhere.
    void AddCrew(const std::string& name);
    // Unseats the name: one build seat in the build scene, every flight seat elsewhere.
    void RemoveCrew(std::string_view name);

    // The record a flight-scene save stores, all of it copies (the save worker writes it while the scene
    // goes on): the roster, the seats, the rocks collected, the walkers outside whose entries live and the
    // planted flags.
    Astronauts GetAstronautSave_Game() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace Tavo
