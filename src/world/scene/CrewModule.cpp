/*
 * Ties a part's seats to the astronaut roster, to the part's control and mass, and to the EVA
 * astronauts of a flight. Loading checks each saved name against the roster; from then on a seat's
 * name is the shared state, and its change handlers lead to UpdateControl and to the rows of an
 * open stats menu. A row's button reaches OnSeatButton, which assigns or removes crew while
 * building and calls ExitSeat or BoardSeat in flight. In flight, seats must be emptied before the
 * module is destroyed if their crew is to survive.
 */
#include "src/world/scene/CrewModule.h"

#include "src/career/AstronautManager.h"
#include "src/menus/AstronautMenu.h"
#include "src/app/services/BuildManager.h"
#include "src/app/services/GameManager.h"
#include "src/stats/StatsRecorder.h"
#include "src/parts/FollowPart.h"
#include "src/parts/Part.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/translations/TranslationField.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/PartDrawPopup.h"
#include "src/world/scene/PartDrawSettings.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/Astronaut_Resources.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world_base/Planet.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace Tavo {

using World::Astronaut_EVA;
using World::Astronaut_Resources;
using World::EvaManager;
using World::PlayerController;

namespace {

struct SuitState {
    double fuel = 1.0;
    float temperature = -std::numeric_limits<float>::infinity();
};
// What a suit holds; without one of its own an astronaut has a full jet pack and was never heated.
SuitState StateOf(const Astronaut_Resources* suit) {
    // Boarding an inner seat with 0.3 of the fuel and leaving it again gives 1.0: SetAstronaut
    // stores suit values for external seats alone, and ExitSeat passes null here for the others.
    if (!suit) return {};
    return {suit->fuelPercent.Value(), suit->temperature.Value()};
}

}  // namespace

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
    // The resets run after the handlers are attached, so UpdateControl hears of them; with crew no
    // longer needed the part gives control with empty seats.
    if (!AstronautsEnabled()) {
        needsCrewForControl.SetValue(false);
        for (Seat& seat : seats) seat.astronaut.SetValue(std::string{});
    }
}

// Puts a name that came with the seat on duty, but only while the roster lists it as available.
// Without a roster no name passes, so the seat is emptied as for an unavailable astronaut.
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
    // An empty suit has no fuel to hand on.
    if (seat.externalSeat && seat.resources) seat.resources->fuelPercent.SetValue(-1.0);
}

// Control is missing in one case only: astronauts are on, no seat is taken and needsCrewForControl
// is set. Hatch and interior get opposite states, so one is hidden when the other is shown. It
// works without a part too, but then leaves the mass alone.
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
    // Computed anew from baseMass rather than added to the old mass, so repeated calls do not pile
    // up: a base of 1.0 t with two seats taken gives 1.4 t each time.
    part->mass.SetValue(baseMass + kMassPerAstronaut * static_cast<float>(taken));
}

bool CrewModule::HasCrew() const {
    return std::ranges::any_of(seats, [](const Seat& seat) { return seat.HasAstronaut(); });
}

void CrewModule::SetAstronaut(Seat& seat, const std::string& name, double fuel, float temperature) {
    if (AstronautManager* roster = AstronautManager::main.Get()) roster->AddCrew(name);
    seat.astronaut.SetValue(name);
    ShowModel(seat, true);
    if (seat.externalSeat && seat.resources) {
        seat.resources->fuelPercent.SetValue(fuel);
        seat.resources->temperature.SetValue(temperature);
    }
}

void CrewModule::ClearAstronaut(Seat& seat) {
    if (AstronautsEnabled()) FreeSeat(seat);
}

void CrewModule::FreeSeat(Seat& seat) {
    // The roster needs the name, so this comes before the seat's name is cleared.
    if (AstronautManager* roster = AstronautManager::main.Get()) roster->RemoveCrew(seat.Name());
    seat.astronaut.SetValue(std::string{});
    ShowModel(seat, false);
}

// Frees even while astronauts are off, so a vehicle let go of never takes a seated astronaut with it.
void CrewModule::EmptySeats() {
    for (Seat& seat : seats)
        if (seat.HasAstronaut()) FreeSeat(seat);
}

// The astronaut menu may still hold the seat pointer that OnSeatButton gave it, so it is told to
// forget the seats before they go. Whoever still has a seat counts as lost in flight;
// EndMissionMenu therefore clears the seats of a recovered rocket before destroying it.
void CrewModule::OnDestroy() {
    if (AstronautMenu* menu = AstronautMenu::main.Get())
        for (const Seat& seat : seats) menu->ForgetSeat(seat);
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

engine::Vector2 CrewModule::HatchPoint(const Seat& seat) const {
    const engine::Vector3 point =
        transform()->TransformPoint({seat.hatchPosition.x, seat.hatchPosition.y, 0.0f});
    return {point.x, point.y};
}

Location CrewModule::ExitLocation(Double2 hatch) const {
    const Location from = rocket->location->Value();
    Planet* planet = from.planet.Get();
    const Location atHatch(from.time, planet, hatch, from.velocity);
    // Written as a negation so that a terrain height that is not a number also ends here, at the
    // hatch.
    if (!planet || !(atHatch.TerrainHeight() < 100.0)) return atHatch;
    // Step out 3 m of arc to the side of the hatch away from the rocket, onto the ground under the hatch.
    const double radius = hatch.magnitude();
    // The remainder wraps the difference into -pi to pi. With the hatch at 179 degrees and the
    // rocket at -179 the plain difference is 358, but the wrapped one is -2, so the step goes
    // towards smaller angles, away from the rocket. A hatch straight above the rocket counts as
    // the positive side.
    const double away =
        std::remainder(hatch.AngleRadians() - from.position.AngleRadians(), 2 * std::numbers::pi);
    const double angle = hatch.AngleRadians() + (away < 0 ? -3.0 : 3.0) / radius;
    // The astronaut's own ground: what its ray meets, else the terrain alone.
    const EvaManager* manager = EvaManager::main.Get();
    const Astronaut_EVA* walker = manager ? manager->astronautTemplate.Get() : nullptr;
    const engine::LayerMask mask = walker ? walker->CollisionMask() : engine::LayerMask();
    const double ground = Astronaut_EVA::GetGroundRadius(atHatch, mask).radius;
    const Double2 beside = Double2(std::cos(angle), std::sin(angle)) * ground;
    // A hatch 4 m above the ground is about 5 m from the spot beside it (3 m across, 4 m down), so
    // the astronaut starts there at rest. From 12 m up the distance exceeds 10 m, and the
    // astronaut starts at the hatch with the rocket's velocity.
    if ((beside - hatch).magnitude() < 10.0 && planet->data.basics.gravity > 5.0)
        return Location(from.time, planet, beside, Double2(0, 0));
    return atHatch;
}

void CrewModule::ExitSeat(Seat& seat) {
    EvaManager* manager = EvaManager::main.Get();
    if (!AstronautsEnabled() || !seat.HasAstronaut() || !manager || !rocket || !rocket->location) return;
    // Name, location and suit are all read while the astronaut is still seated, since
    // ClearAstronaut empties the name.
    const std::string name = seat.Name();
    const Location location = ExitLocation(WorldView::ToGlobalPosition(HatchPoint(seat)));
    const SuitState suit = StateOf(seat.externalSeat ? seat.resources.Get() : nullptr);
    ClearAstronaut(seat);
    Astronaut_EVA* astronaut = manager->SpawnEVA(name, location, Astronaut_EVA::GetTargetAngle(location),
                                                 0.0f, false, suit.fuel, suit.temperature);
    if (!astronaut) return;
    if (rocket->stats && astronaut->stats) {
        StatsRecorder::OnSplit(*rocket->stats, *astronaut->stats);
        astronaut->stats->OnLeaveCapsule(name);
    }
    if (PlayerController* controller = PlayerController::main.Get())
        controller->SmoothChangePlayer(astronaut, 1.0f);
}

void CrewModule::BoardSeat(Seat& seat) {
    PlayerController* controller = PlayerController::main.Get();
    if (!AstronautsEnabled() || seat.HasAstronaut() || !controller) return;
    Astronaut_EVA* astronaut = EvaManager::PlayerAstronaut();
    if (!astronaut || !astronaut->hasControl.Value() || !astronaut->rb2d || !astronaut->astronaut) return;
    // Compares squares, so the reach is 20 units: an offset of 12 by 16 gives exactly 400 and
    // still boards.
    if ((HatchPoint(seat) - astronaut->rb2d->worldCenterOfMass()).SqrMagnitude() > 400.0f) {
        MsgDrawer::MainOrNone().Log("Cannot board from this far away");
        return;
    }
    // Suit, name and statistics belong to the EVA astronaut, so they are taken over before
    // DestroyEVA removes it; control moves to the rocket last.
    const SuitState suit = StateOf(astronaut->resources.Get());
    SetAstronaut(seat, astronaut->astronaut->astronautName, suit.fuel, suit.temperature);
    if (rocket && rocket->stats && astronaut->stats)
        StatsRecorder::OnMerge(*rocket->stats, *astronaut->stats);
    EvaManager::DestroyEVA(*astronaut, false);
    controller->SmoothChangePlayer(rocket.Get(), 1.0f);
}

void CrewModule::OpenPartMenu(bool showAllSeats) {
    World::PartDrawPopup* popup = World::PartDrawPopup::main.Get();
    if (!popup || !part) return;
    const bool inBuild = static_cast<bool>(BuildManager::main);
    PartDrawSettings& preset = inBuild ? PartDrawSettings::Build : PartDrawSettings::World;
    // The preset is shared: once asked for, every seat stays listed.
    if (showAllSeats) preset.showAllSeats = true;
    popup->Open_DrawPart({}, {part.Get()}, preset, FollowPart(*part), inBuild, false, {}, {});
}

void CrewModule::OpenPartMenu_Seats() {
    if (AstronautsEnabled()) OpenPartMenu(false);
}

// The rows keep pointers into seats and to this module, so the vector must not grow or shrink
// while a menu shows them. Each register function needs its matching unregister, or a handler of a
// closed menu would stay on the seat.
void CrewModule::DrawStats(StatsMenu& menu, const PartDrawSettings& settings) {
    if (!AstronautsEnabled()) return;
    const bool withSeats = settings.buildStats || settings.worldStats;
    // Every seat's name change refreshes the rows.
    const StatsMenu::Register reg = [this](const engine::Handler<>& refresh) {
        for (Seat& seat : seats) seat.astronaut.OnChange() += refresh;
    };
    const StatsMenu::Register unreg = [this](const engine::Handler<>& refresh) {
        for (Seat& seat : seats) seat.astronaut.OnChange() -= refresh;
    };
    menu.DrawStat(
        kCrewRowPriority,
        [this, withSeats] {
            const auto taken =
                std::ranges::count_if(seats, [](const Seat& seat) { return seat.HasAstronaut(); });
            const std::string total = std::to_string(seats.size());
            // With two of three seats taken this reads 2 / 3; where neither build nor world stats
            // are asked for it is just 3.
            const std::string count = withSeats ? std::to_string(taken) + " / " + total : total;
            return TranslationState::current().Crew_Count().InjectText(count, "count").GetText();
        },
        {}, reg, unreg);
    if (!withSeats) return;
    const bool inBuild = static_cast<bool>(BuildManager::main);
    const bool showAllSeats = settings.showAllSeats;
    for (std::size_t index = 0; index < seats.size(); ++index) {
        Seat* seat = &seats[index];
        menu.DrawButton(
            kSeatRowPriority, [seat] { return seat->Name(); },
            [seat, inBuild] {
                auto& texts = TranslationState::current();
                const bool taken = seat->HasAstronaut();
                if (inBuild) return (taken ? texts.Crew_Remove() : texts.Crew_Assign()).ToText();
                return (taken ? texts.EVA_Exit() : texts.EVA_Board()).ToText();
            },
            [this, seat, inBuild] { OnSeatButton(*seat, inBuild); },
            [seat, inBuild, showAllSeats] { return inBuild || showAllSeats || seat->HasAstronaut(); },
            [seat](const engine::Handler<>& refresh) { seat->astronaut.OnChange() += refresh; },
            [seat](const engine::Handler<>& refresh) { seat->astronaut.OnChange() -= refresh; });
    }
}

// In flight the popup closes after each press, even when boarding was refused. In the build scene
// it is left open, and the astronaut menu gets the seat's address, which OnDestroy later has it
// forget.
void CrewModule::OnSeatButton(Seat& seat, bool inBuild) {
    if (!inBuild) {
        if (seat.HasAstronaut())
            ExitSeat(seat);
        else
            BoardSeat(seat);
        if (World::PartDrawPopup* popup = World::PartDrawPopup::main.Get()) popup->Close();
        return;
    }
    if (seat.HasAstronaut())
        ClearAstronaut(seat);
    else
        AstronautMenu::OpenMenu(&seat, {});
}

}  // namespace Tavo
