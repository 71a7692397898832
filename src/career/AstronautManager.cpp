/*
 * Tells where an astronaut is and carries out changes to the roster and the crew lists. A state
 * lookup asks the seats first, then the walkers outside, then the roster entry, and stops at the
 * first match. Roster changes go into `state` and, when `selfManageSaving` is set, on through
 * SaveRoster to the cached save and a queued file write. The presence of BuildManager::main
 * decides which crew list AddCrew and RemoveCrew touch, so seating and unseating a name must
 * happen in the same kind of scene to cancel out.
 */
#include "src/career/AstronautManager.h"

#include "src/app/Base.h"
#include "src/app/services/BuildManager.h"
#include "src/app/services/GameManager.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/util/NameUtils.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/saves/SavingCache.h"
#include "src/world/saves/WorldSave.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world_base/WorldReference.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Tavo {

void AstronautManager::OnCreate() {
    main = this;
}

// Takes just the astronaut part of the persistent save. On either early return `state` stays as it
// was, to be filled by whoever loads the scene's world save.
void AstronautManager::OnStart() {
    if (!selfManageSaving) return;
    SavingCache* cache = SavingCache::main.Get();
    if (!cache) return;
    // Load warnings go to the toast; the cache keeps its copy for the next scene.
    state = cache->LoadWorldPersistent(MsgDrawer::MainOrNone(), false, false).astronauts;
}

void AstronautManager::OnDestroy() {
    // Clears the reference only while it still points here, so a manager that has registered
    // itself in the meantime is not wiped out.
    if (main.Get() == this) main = nullptr;
}

// The order of the checks matters: a name seated in flight reads CrewWorld even if its roster
// entry is no longer alive, because the entry is consulted last. A name found nowhere, roster
// included, comes out as Deceased.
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

bool AstronautManager::HasLiveEva(std::string_view name) {
    const World::EvaManager* eva = World::EvaManager::main.Get();
    return eva && eva->HasLiveWalker(name);
}

// Available and CrewBuild differ only while a seat is being picked; otherwise both read as
// awaiting a mission.
std::string AstronautManager::GetAstronautStateText(AstronautState astronautState, bool pickingSeat) {
    Tavo_Translation& texts = TranslationState::current();
    switch (astronautState) {
        case AstronautState::Available:
            return (pickingSeat ? texts.Crew_Available() : texts.Crew_AwaitingMission()).ToText();
        case AstronautState::CrewBuild:
            return (pickingSeat ? texts.Crew_Assigned() : texts.Crew_AwaitingMission()).ToText();
        case AstronautState::EVA:
            return texts.Crew_In_EVA().ToText();
        case AstronautState::CrewWorld:
            return texts.Crew_In_Flight().ToText();
        case AstronautState::Deceased:
            return texts.Crew_Deceased().ToText();
    }
    throw std::out_of_range("AstronautManager::GetAstronautStateText: no astronaut state " +
                            std::to_string(static_cast<int>(astronautState)));
}

// Hands out the entry itself rather than a copy, so a change made through the pointer changes the
// roster. Null entries are skipped, and of several matches the first is returned.
std::shared_ptr<Astronauts::Data> AstronautManager::GetAstronautByName(std::string_view name) const {
    const auto found = std::ranges::find_if(
        state.astronauts, [&](const auto& entry) { return entry && entry->astronautName == name; });
    return found == state.astronauts.end() ? nullptr : *found;
}

bool AstronautManager::AstronautExists(std::string_view name) const {
    return GetAstronautByName(name) != nullptr;
}

void AstronautManager::CreateAstronaut(const std::string& name) {
    // Letters and digits of any script survive, so "Зоя" is a name; for ASCII this keeps [A-Za-z0-9 ].
    std::string cleaned = NameUtils::LettersDigitsAndSpaces(name);
    if (cleaned.empty()) {
        MessageMenu::ReadOrNone().Log(kInvalidName);
        return;
    }
    // The cleaned name is compared, not the typed one: with "Bob" on the roster, "Bob!" is cleaned
    // to "Bob" and refused.
    if (AstronautExists(cleaned)) {
        MessageMenu::ReadOrNone().Log(kNameTaken);
        return;
    }
    state.astronauts.push_back(
        std::make_shared<Astronauts::Data>(Astronauts::Data{std::move(cleaned), true}));
    if (selfManageSaving) SaveRoster();
}

void AstronautManager::FireAstronaut(std::string_view name) {
    std::erase_if(state.astronauts, [&](const auto& entry) { return entry && entry->astronautName == name; });
    // Runs even when no entry matched, so a dismissal without effect still queues a write.
    if (selfManageSaving) SaveRoster();
}

void AstronautManager::SaveRoster() {
    const WorldBaseManager* world = Base::worldBase.Get();
    if (!world || !world->paths) return;
    // Queued behind the world's other saves, so an older one never lands over this; the cached copy is
    // updated at once for the next scene.
    auto copy = std::make_shared<const Astronauts>(state.Copy());
    if (SavingCache* cache = SavingCache::main.Get())
        cache->UpdateWorldPersistent([copy](WorldSave& cached) { cached.astronauts = copy->Copy(); });
    // The job holds its own folder string and a share of the copy, so it depends neither on this
    // manager nor on the world's paths still being there when it runs.
    SavingCache::SaveAsync(
        [folder = world->paths->worldPersistentPath, copy] { WorldSave::SaveAstronauts(folder, *copy); });
}

void AstronautManager::AddCrew(const std::string& name) {
    if (BuildManager::main)
        crew_Build.push_back(name);
    else
        state.crew_World.push_back({name});
}

void AstronautManager::RemoveCrew(std::string_view name) {
    if (BuildManager::main) {
        // Erases the first match alone, as a name may hold two seats: removing "Ann" from Ann,
        // Bob, Ann leaves Bob, Ann.
        if (const auto found = std::ranges::find(crew_Build, name); found != crew_Build.end())
            crew_Build.erase(found);
        return;
    }
    std::erase_if(state.crew_World, [&](const auto& crew) { return crew.astronautName == name; });
}

// Works on a copy, so clearing the lists below leaves `state` untouched. Without an EvaManager the
// saved walkers and flags stay empty.
Astronauts AstronautManager::GetAstronautSave_Game() const {
    Astronauts save = state.Copy();
    // The flight scene's own walkers and flags replace whatever record was loaded.
    save.eva.clear();
    save.flags.clear();
    if (const World::EvaManager* eva = World::EvaManager::main.Get()) eva->AddToSave(save);
    return save;
}

}  // namespace Tavo
