#pragma once
#include "src/parts/stats/I_PartStatsDrawer.h"
#include "src/world/Rocket.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Tavo {

class FlowModule;
class MoveModule;
class UsePartData;

// A reaction-control block: small thrusters pushing in fixed directions from one point. While the rocket's
// reaction control is on, each physics step it fires the thrusters that help the translation input or the
// turn command, pushes the rocket and draws propellant. The on/off switch is the rocket's, shared by all
// its blocks.
class RcsModule : public engine::Behaviour,
                  public Rocket::I_Rocket,
                  public Rocket::I_IsPlayer,
                  public Rocket::I_DirectionalAxis,
                  public Rocket::I_TurnAxisTorque,
                  public I_PartStatsDrawer {
public:
    struct Thruster {
        engine::Vector2 thrustNormal;    // push direction, part-local
        engine::Ref<MoveModule> effect;  // targetTime 1 while firing
    };

    // Small corrections of a slowly turning rocket fire nothing.
    static constexpr float kSlowTurn = 2.0f;  // deg/s

    float directionAngleThreshold = 0.0f;  // deg
    float torqueAngleThreshold = 0.0f;     // deg
    float thrust = 0.0f;                   // tonnes-force per thruster
    float ISP = 0.0f;                      // s
    std::vector<Thruster> thrusters;
    engine::Ref<FlowModule> source;
    engine::Vector2 thrustPosition;  // part-local

    // Bound to the part's use and to the flight controls' RCS button.
    void ToggleRCS(UsePartData& data);
    // Several blocks used together toggle once; switching on needs propellant.
    void ToggleRcsState(UsePartData& data, bool showMessages);
    bool RcsOn() const;
    void SetRcs(bool on);

    // Whether a thruster pushing along world direction `d` helps the translation input.
    bool DirectionTest(engine::Vector2 d) const;
    // Whether it helps the turn command, pushing at right angles to the line to the centre of mass.
    bool TorqueTest(engine::Vector2 d, engine::Vector2 toCentre) const;

    void SetRocket(Rocket* owner) override { rocket_ = owner; }
    Rocket* GetRocket() const { return rocket_.Get(); }
    void SetIsPlayer(bool isPlayer) override { isPlayer_ = isPlayer; }
    bool IsPlayer() const { return isPlayer_; }
    void SetDirectionalAxis(engine::Vector2 axis) override { directionalAxis_ = axis; }
    engine::Vector2 DirectionalAxis() const { return directionalAxis_; }
    void SetTurnAxis(float turnAxis) override { turnAxis_ = turnAxis; }
    float TurnAxis() const { return turnAxis_; }

    void DrawStats(StatsMenu& menu, const PartDrawSettings& settings) override;

protected:
    void OnStart() override;
    void PhysicsUpdate() override;

private:
    void OnFlowStateChange();
    void Idle();

    engine::Ref<Rocket> rocket_;
    bool isPlayer_ = false;
    engine::Vector2 directionalAxis_;
    float turnAxis_ = 0.0f;
};

}  // namespace Tavo
