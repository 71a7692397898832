#pragma once
#include "src/foundation/util/Double2.h"
#include "src/foundation/variables/Bool_Reference.h"
#include "src/parts/stats/I_PartStatsDrawer.h"
#include "src/ui/widgets/I_InitializePartModule.h"
#include "src/world/Location.h"
#include "src/world/Rocket.h"
#include "src/world/scene/Seat.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"

#include <string>
#include <vector>

namespace Tavo {

class Part;

// The crew seats of a capsule or cabin. Seats decide whether the part gives control and add to its mass;
// with astronauts switched off the seats stay empty and the part always gives control.
class CrewModule : public engine::Behaviour,
                   public I_InitializePartModule,
                   public I_PartStatsDrawer,
                   public Rocket::I_Rocket {
public:
    static constexpr float kMassPerAstronaut = 0.2f;  // t
    static constexpr std::int32_t kCrewRowPriority = 90;
    static constexpr std::int32_t kSeatRowPriority = -1;

    float baseMass = 0.0f;  // t, without crew
    Variables::Bool_Reference hasControl;
    Variables::Bool_Reference needsCrewForControl;
    std::vector<Seat> seats;
    engine::Ref<engine::SceneObject> interior;  // shown while the part gives no control
    engine::Ref<engine::SceneObject> hatch;     // shown while it does
    engine::Ref<Part> part;
    engine::Ref<Rocket> rocket;

    std::int32_t Priority() const override { return 0; }
    void Initialize() override;
    void DrawStats(StatsMenu& menu, const PartDrawSettings& settings) override;
    void SetRocket(Rocket* owner) override { rocket = owner; }

    bool HasCrew() const;
    void UpdateControl();
    // Seats `name`; an external seat also keeps the astronaut's fuel (0 to 1) and temperature.
    static void SetAstronaut(Seat& seat, const std::string& name, double fuel, float temperature);
    void ClearAstronaut(Seat& seat);
    // In flight: the seat's astronaut steps out as an EVA astronaut / the EVA player climbs in.
    void ExitSeat(Seat& seat);
    void BoardSeat(Seat& seat);
    // The part's popup with its crew rows; an EVA astronaut's tap asks for every seat.
    void OpenPartMenu(bool showAllSeats);
    void OpenPartMenu_Seats();
    // Frees every seat, as when the scene lets go of its rockets.
    virtual void EmptySeats();

protected:
    void OnDestroy() override;

private:
    void LoadSeat(Seat& seat);
    void FreeSeat(Seat& seat);
    // Where the seat's hatch is in the scene.
    engine::Vector2 HatchPoint(const Seat& seat) const;
    // Where an astronaut leaving by the hatch at `hatch` (global) starts: beside the hatch on the ground
    // when the rocket stands low on a body with a strong pull, else at the hatch with the rocket's motion.
    Location ExitLocation(Double2 hatch) const;
    void OnSeatButton(Seat& seat, bool inBuild);
    static bool AstronautsEnabled();
    static void ShowModel(Seat& seat, bool shown);
};

}  // namespace Tavo
