#include "src/world/scene/CrewModule.h"

#include "src/app/services/AstronautManager.h"
#include "src/app/services/GameManager.h"
#include "src/parts/Part.h"
#include "src/world/scene/BuildFeatureFlags.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Tavo {

bool CrewModule::AstronautsEnabled() {
    return !World::BuildFeatureFlags::DisableAstronauts;
}

void CrewModule::ShowModel(Seat& seat, bool shown) {
    if (seat.externalSeat && seat.astronautModel) seat.astronautModel->SetActive(shown);
}

void CrewModule::Initialize() {
    part = GetComponentInParent<Part>(true);
    needsCrewForControl.OnChange() += engine::Handler<>::Bind(this, &CrewModule::UpdateControl);
    for (Seat& seat : seats) {
        LoadSeat(seat);
        seat.astronaut.OnChange() += engine::Handler<>::Bind(this, &CrewModule::UpdateControl);
    }
    if (!AstronautsEnabled()) {
        needsCrewForControl.SetValue(false);
        for (Seat& seat : seats) seat.astronaut.SetValue(std::string{});
    }
}

void CrewModule::LoadSeat(Seat& seat) {
    if (!seat.HasAstronaut()) return;
    const std::string name = seat.Name();
    AstronautManager* roster = AstronautManager::main.Get();
    if (roster && roster->GetAstronautState(name) == AstronautState::Available) {
        roster->AddCrew(name);
        ShowModel(seat, true);
        return;
    }
    engine::Log::Info("Astronaut " + name + " is not available");
    seat.astronaut.SetValue(std::string{});
}

void CrewModule::UpdateControl() {
    bool control = true;
    if (AstronautsEnabled() && !HasCrew()) control = !needsCrewForControl.Value();
    hasControl.SetValue(control);
    if (hatch) hatch->SetActive(control);
    if (interior) interior->SetActive(!control);
    const auto taken = std::ranges::count_if(seats, [](const Seat& seat) { return seat.HasAstronaut(); });
    if (!part) return;
    // Read first: an override before the mass's first computation would be replaced by it.
    static_cast<void>(part->mass.Value());
    part->mass.SetValue(baseMass + kMassPerAstronaut * static_cast<float>(taken));
}

bool CrewModule::HasCrew() const {
    return std::ranges::any_of(seats, [](const Seat& seat) { return seat.HasAstronaut(); });
}

void CrewModule::SetAstronaut(Seat& seat, const std::string& name) {
    if (AstronautManager* roster = AstronautManager::main.Get()) roster->AddCrew(name);
    seat.astronaut.SetValue(name);
    ShowModel(seat, true);
}

void CrewModule::ClearAstronaut(Seat& seat) {
    if (AstronautsEnabled()) FreeSeat(seat);
}

void CrewModule::FreeSeat(Seat& seat) {
    if (AstronautManager* roster = AstronautManager::main.Get()) roster->RemoveCrew(seat.Name());
    seat.astronaut.SetValue(std::string{});
    ShowModel(seat, false);
}

// Frees even while astronauts are off, so a vehicle let go of never takes a seated astronaut with it.
void CrewModule::EmptySeats() {
    for (Seat& seat : seats)
        if (seat.HasAstronaut()) FreeSeat(seat);
}

void CrewModule::OnDestroy() {
    AstronautManager* roster = AstronautManager::main.Get();
    if (!roster) return;
    for (const Seat& seat : seats) {
        if (!seat.HasAstronaut()) continue;
        const std::string name = seat.Name();
        roster->RemoveCrew(name);
        // A crew lost with its vehicle in flight is dead; the build scene only drops the assignment.
        if (GameManager::main)
            if (const auto entry = roster->GetAstronautByName(name)) entry->alive = false;
    }
}

void CrewModule::DrawStats(StatsMenu&, const PartDrawSettings&) {}

void CrewModule::ExitSeat(Seat&) {}
void CrewModule::BoardSeat(Seat&) {}
void CrewModule::OpenPartMenu(bool) {}
void CrewModule::OpenPartMenu_Seats() {}

}  // namespace Tavo
