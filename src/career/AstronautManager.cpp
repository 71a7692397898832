#include "src/career/AstronautManager.h"

#include "src/app/services/BuildManager.h"
#include "src/app/services/GameManager.h"

#include <algorithm>

namespace Tavo {

AstronautState AstronautManager::GetAstronautState(std::string_view name) const {
    if (BuildManager::main && std::ranges::find(crew_Build, name) != crew_Build.end())
        return AstronautState::CrewBuild;
    if (std::ranges::any_of(state.crew_World, [&](const auto& crew) { return crew.astronautName == name; }))
        return AstronautState::CrewWorld;
    // The flight scene knows its walkers live; elsewhere only the saved list tells.
    const bool outside =
        GameManager::main
            ? HasLiveEva(name)
            : std::ranges::any_of(state.eva, [&](const auto& eva) { return eva.astronautName == name; });
    if (outside) return AstronautState::EVA;
    const auto entry = GetAstronautByName(name);
    return entry && entry->alive ? AstronautState::Available : AstronautState::Deceased;
}

std::shared_ptr<Astronauts::Data> AstronautManager::GetAstronautByName(std::string_view name) const {
    const auto found = std::ranges::find_if(
        state.astronauts, [&](const auto& entry) { return entry && entry->astronautName == name; });
    return found == state.astronauts.end() ? nullptr : *found;
}

void AstronautManager::AddCrew(const std::string& name) {
    if (BuildManager::main)
        crew_Build.push_back(name);
    else
        state.crew_World.push_back({name});
}

void AstronautManager::RemoveCrew(std::string_view name) {
    if (BuildManager::main) {
        if (const auto found = std::ranges::find(crew_Build, name); found != crew_Build.end())
            crew_Build.erase(found);
        return;
    }
    std::erase_if(state.crew_World, [&](const auto& crew) { return crew.astronautName == name; });
}

Astronauts AstronautManager::GetAstronautSave_Game() const {
    Astronauts save;
    save.astronauts = state.astronauts;
    save.crew_World = state.crew_World;
    save.collectedRocks = state.collectedRocks;
    AddSpaceWalksToSave(save);
    return save;
}

// Declared for the roster screens; completed with them.
std::string AstronautManager::GetAstronautStateText(AstronautState, bool) {
    return {};
}

bool AstronautManager::AstronautExists(std::string_view name) const {
    return GetAstronautByName(name) != nullptr;
}

void AstronautManager::CreateAstronaut(const std::string&) {}

void AstronautManager::FireAstronaut(std::string_view) {}

void AstronautManager::SaveRoster() {}

void AstronautManager::OnCreate() {
    main = this;
}

}  // namespace Tavo
