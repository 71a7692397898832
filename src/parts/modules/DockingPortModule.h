#pragma once
#include "src/foundation/variables/Bool_Local.h"
#include "src/foundation/variables/Float_Reference.h"
#include "src/world/Rocket.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace Tavo {

class DockingPortTrigger;
class Part;
class StatsMenu;
class SurfaceData;
struct PartDrawSettings;

// A port that joins two rockets in flight: while free it pulls its rocket towards the free ports of other
// rockets inside its trigger area, and once two ports are close enough the other rocket is turned to face
// it and merged into this one. A port that just became free waits a moment, so undocked craft part first.
class DockingPortModule : public engine::Behaviour, public Rocket::I_Rocket {
public:
    static constexpr float kCooldown = 2.0f;  // s of game time after the port becomes free

    engine::Ref<DockingPortTrigger> trigger;
    // Its first chain is the port's face: a part joined across it occupies the port.
    engine::Ref<SurfaceData> occupationSurface;
    float dockDistance = 0.0f;  // m between the two ports' positions
    float pullDistance = 0.0f;  // m, the trigger area's radius
    float pullForce = 0.0f;     // kN with the slider in the middle
    // The slider, 0 to 1: the pull is pullForce x 2 x this.
    Variables::Float_Reference forceMultiplier;

    Variables::Bool_Local isOccupied;
    Variables::Bool_Local isOnCooldown;
    Variables::Bool_Local isDockable;

    engine::Ref<Part> part;
    engine::Ref<Rocket> rocket;
    // Free ports of other rockets whose trigger areas overlap this one's, in the order they came.
    std::vector<engine::Ref<DockingPortModule>> nearbyPorts;

    void SetRocket(Rocket* owner) override { rocket = owner; }

    void AddPort(DockingPortModule* port);
    void RemovePort(DockingPortModule* port);
    // Called by the rocket whenever its parts change.
    void UpdateOccupied();
    // Build scene only: the pull slider, setting every port of the group.
    void Draw(const std::vector<DockingPortModule*>& group, StatsMenu& menu,
              const PartDrawSettings& settings);

    // 2 x pullForce x forceMultiplier, in kN.
    float Pull() const;
    // The turn in degrees that makes the other port face this one: a multiple of 90.
    static float GetTurn(float upAngle, float otherUpAngle);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void PhysicsUpdate() override;
    void OnDestroy() override;

private:
    bool IsOtherRocketPort(const DockingPortModule* port) const;
    void DockWith(DockingPortModule& other);
    // Degrees (atan2) of the part's up direction within its rocket.
    float UpAngle() const;

    void UpdateDockable();
    void SetTriggerActive(bool dockable);
    void OnOccupiedChanged(bool occupied);
    engine::Routine EndCooldown(float seconds);

    engine::RoutineHandle cooldown_;
    bool cooldownPending_ = false;
    float cooldownEnd_ = 0.0f;  // game time, s
};

}  // namespace Tavo
