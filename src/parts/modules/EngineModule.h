#pragma once
#include "src/foundation/variables/Bool_Reference.h"
#include "src/foundation/variables/Composed_Float.h"
#include "src/foundation/variables/Composed_Vector2.h"
#include "src/foundation/variables/Float_Local.h"
#include "src/foundation/variables/Float_Reference.h"
#include "src/world/Rocket.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <limits>
#include <string>
#include <vector>

namespace engine {
class RigidBody;
class SceneObject;
}  // namespace engine

namespace Tavo {

class FlowModule;
class MoveModule;
class MsgLogger;
class StatsMenu;
struct PartDrawSettings;

// A liquid-fuel engine: while on and throttled it pushes the rocket's body along its thrust direction and
// sets the mass flow its flow module draws from the tanks. It switches itself off when its fuel cannot
// flow, steers its nozzle with the rocket's turn input, keeps its exhaust-heating area one step ahead of
// the moving rocket and scales its own mass by the world's difficulty. The rocket pushes the throttle and
// turn input in; the engine never reads the player's controls.
class EngineModule : public engine::Behaviour,
                     public Rocket::I_IsPlayer,
                     public Rocket::I_Rb2d,
                     public Rocket::I_Throttle,
                     public Rocket::I_TurnAxisTorque,
                     public Rocket::I_Rocket {
public:
    // Template fields.
    Variables::Composed_Float thrust;  // tonnes-force at full throttle
    // Local push direction; its length after the part's transform also scales the mass flow.
    Variables::Composed_Vector2 thrustNormal{engine::Vector2(0.0f, 1.0f)};
    Variables::Composed_Float ISP;               // s, before the difficulty multiplier
    Variables::Composed_Vector2 thrustPosition;  // local point of application
    engine::Ref<FlowModule> source;
    bool hasGimbal = true;
    Variables::Bool_Reference gimbalOn;
    engine::Ref<MoveModule> gimbal;  // the engine writes its targetTime
    Variables::Bool_Reference engineOn;
    Variables::Float_Reference throttle_Out;  // effective throttle, 0 to 1
    Variables::Bool_Reference heatOn;         // where cheats are allowed, the exhaust heats only while set
    engine::Ref<engine::SceneObject> heatHolder;  // carries the exhaust-heating trigger
    engine::Vector3 heatHolderLocalPosition;
    float oldMass = std::numeric_limits<float>::quiet_NaN();  // t, before the difficulty; NaN: mass untouched

    Variables::Float_Local throttleInput;
    Variables::Float_Local turnAxisInput;  // -1 to 1

    // Bound to the part's use: on when off, off when on.
    void ToggleEngine();
    void EnableEngine(MsgLogger& logger);
    void DisableEngine(MsgLogger& logger);
    bool CanFlow(MsgLogger& logger) const;
    // The toast for the player's rocket; a logger that drops everything for the others.
    MsgLogger& GetLogger() const;

    // Statistics rows of all engines shown together.
    void Draw(const std::vector<EngineModule*>& modules, StatsMenu& menu, const PartDrawSettings& settings);

    void SetIsPlayer(bool value) override { isPlayer_ = value; }
    void SetRb2d(engine::RigidBody* body) override;
    void SetThrottle(float throttle) override { throttleInput.SetValue(throttle); }
    void SetTurnAxis(float turnAxis) override { turnAxisInput.SetValue(turnAxis); }
    void SetRocket(Rocket* owner) override { rocket_ = owner; }
    Rocket* GetRocket() const { return rocket_.Get(); }
    bool IsPlayer() const { return isPlayer_; }
    engine::RigidBody* Rb2d() const { return rb2d_.Get(); }

    // The open world's multipliers; 1 outside a world.
    static double IspMultiplier();
    static double EngineMassMultiplier();

protected:
    void OnCreate() override;
    void OnStart() override;
    void PhysicsUpdate() override;
    void OnDestroy() override;

private:
    void ApplyDifficultyMass();
    void UpdateMassFlow();
    void UpdateThrottle();
    void UpdateEnabled();
    void CheckFlow();
    void UpdateGimbal();
    void UpdateHeatHolder();
    void OnVelocityOffset() { UpdateHeatHolder(); }
    // A toggle row for `setting` that sets it on every engine shown.
    void DrawToggleRow(const std::vector<EngineModule*>& modules, StatsMenu& menu, const std::string& label,
                       Variables::Bool_Reference EngineModule::*setting);

    engine::Ref<Rocket> rocket_;
    bool isPlayer_ = false;
    engine::Ref<engine::RigidBody> rb2d_;
    bool velocityOffsetSubscribed_ = false;
};

}  // namespace Tavo
