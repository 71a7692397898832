#pragma once
#include "src/foundation/variables/Bool_Reference.h"
#include "src/world/Rocket.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/PhysicsCallbacks.h"

#include <vector>

namespace engine {
class RigidBody;
}

namespace Tavo {

class StatsMenu;
struct PartDrawSettings;

// A rover wheel: it keeps a spin of its own that the rocket's wheel input drives and that brakes itself
// without input, and while it touches something it drags the rocket towards the speed of its rim there,
// nudging the spin towards rolling without slip.
class WheelModule : public engine::Behaviour,
                    public engine::PhysicsCallbacks,
                    public Rocket::I_TurnAxisWheels,
                    public Rocket::I_Rb2d {
public:
    // How hard the brakes hold without input, as a share of `power`: switched on, switched off.
    static constexpr float kBrakeOn = 0.25f;
    static constexpr float kBrakeOff = 0.05f;

    float power = 0.0f;               // deg/s² at full input
    float traction = 0.0f;            // grip factor of the contact force
    float maxAngularVelocity = 0.0f;  // deg/s
    float wheelSize = 0.0f;           // radius, m
    float angularVelocity = 0.0f;     // deg/s, counter-clockwise; never saved
    Variables::Bool_Reference on;

    // Flips the drive and says so.
    void ToggleEnabled();

    void SetTurnAxis(float turnAxis) override { turnAxis_ = turnAxis; }
    float TurnAxis() const { return turnAxis_; }
    void SetRb2d(engine::RigidBody* rb2d) override;
    engine::RigidBody* Rb2d() const { return rb2d_.Get(); }

    // The "Wheel on" toggle of the statistics, editing every wheel of the group.
    void Draw(const std::vector<WheelModule*>& group, StatsMenu& menu, const PartDrawSettings& settings);

    // One frame of spin, `dt` seconds long.
    void UpdateSpin(float dt);
    // One physics step of grip at a contact; `normal` points from the other side towards the wheel and
    // `relativeVelocity` is the other side's velocity minus the wheel's.
    void ApplyTraction(engine::Vector2 normal, engine::Vector2 relativeVelocity, engine::Vector2 point,
                       engine::RigidBody* other, float dt);
    // The share of the contact force one step may apply: the surface gravity over ten, divided by the
    // step's stiffness when that exceeds 1 so that a light rover does not overshoot.
    float GetGripFactor(float dt) const;

    void OnCollisionStay(const engine::Collision& collision) override;

protected:
    void Update() override;

private:
    engine::Vector2 Slip(engine::Vector2 tangent, engine::Vector2 relativeVelocity, float spin) const;

    float turnAxis_ = 0.0f;
    engine::Ref<engine::RigidBody> rb2d_;
};

}  // namespace Tavo
