#pragma once
#include "src/app/services/Astronauts.h"
#include "src/world/I_PhysicsObject.h"
#include "src/world/Player.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/FloatCurve.h"
#include "engine/math/Vector2.h"
#include "engine/physics/LayerMask.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class RigidBody;
class Transform;
}  // namespace engine

namespace Tavo {
class Arrowkeys;
class Location;
class MapIcon;
class MoveModule;
class Physics;
class StatsRecorder;
}  // namespace Tavo

namespace Tavo::World {

class Astronaut_Resources;
namespace Drag {
class Aero_Astronaut;
}

// An astronaut outside a vehicle: a player of its own that walks, jumps and flies a six-thruster jet pack.
// Its physics component drives it through the physics-object side: each step's gravity arrives through
// AddLocalVelocity, which runs the whole movement step.
class Astronaut_EVA : public Player, public I_PhysicsObject {
public:
    // The jet pack's thrusters, in the order of `thrusters`.
    enum Thruster { Left, Right, Up_Left, Up_Right, Down_Left, Down_Right, ThrusterCount };
    using ThrusterLevels = std::array<float, ThrusterCount>;

    // What the jet pack steers by in one step.
    struct JetPackInput {
        engine::Vector2 axis;            // arrow keys: x left/right, y up/down
        bool hasFuel = true;             // any fuel left
        bool belowAscendRadius = false;  // low enough that gravity must be fought
        float gravity = 9.8f;            // m/s² here
        float angleError = 0;            // target angle − rotation, degrees in −180 … 180
        float angularVelocity = 0;       // degrees per second
    };

    std::shared_ptr<Astronauts::Data> astronaut;  // the roster's own record
    engine::Ref<Astronaut_Resources> resources;
    engine::Ref<Physics> physics;
    engine::Ref<Arrowkeys> arrowkeys;
    engine::Ref<Drag::Aero_Astronaut> aero;
    engine::Ref<StatsRecorder> stats;
    engine::Ref<MapIcon> mapIcon;
    engine::Ref<engine::RigidBody> rb2d;
    engine::Ref<engine::Transform> sprite;  // the drawn body; its x scale sign shows the facing
    // Each taken at the gravity ratio (surface gravity / 9.8).
    engine::FloatCurve jumpVelocity, maxSpeed, runAcceleration, stopAcceleration;
    std::vector<std::string> collisions;  // names of the layers the ground ray hits
    engine::Ref<MoveModule> thruster_Left, thruster_Right, thruster_Up_Left, thruster_Up_Right,
        thruster_Down_Left, thruster_Down_Right;
    std::array<engine::Ref<MoveModule>, ThrusterCount> thrusters;  // filled at start

    int facingDirection = 1;
    float airtime = 0;  // s since last on the ground; 0 while standing
    bool ragdoll = false;
    float ragdollTime = 0.0f;  // s in the current ragdoll
    bool jumpHeld = false;     // up was held in the previous step

    // Limp (its colliders meet only the ground) or standing; the ragdoll clock restarts either way.
    void SetRagdoll(bool on);
    // Where the ground under a location is: the terrain, unless a collider (a rocket part, say) lies
    // above it. `angle` is the ground's direction in radians (along it, not the normal).
    struct Ground {
        double angle = 0;
        double radius = 0;  // from the planet centre
    };
    static Ground GetGroundRadius(const Location& location, engine::LayerMask collisions);
    // `collisions` as a mask; unknown names add nothing.
    engine::LayerMask CollisionMask() const;

    // Still enough to stand up again.
    bool CanPickItselfUp() const;
    // The strongest jet-pack thruster's level, 0 to 1.
    virtual float MaxThrusterLevel() const;

    // What touching the ground does to an astronaut: a gentle touch slides along it, a hard one knocks it
    // over, a violent one kills it.
    enum class Landing { Slide, Ragdoll, Die };
    // `velocity` in the scene, `groundVelocity` the same turned into the ground's frame (x along, y away).
    static Landing LandingOutcome(engine::Vector2 velocity, engine::Vector2 groundVelocity, bool unbreakable);

    // Whether up was pressed this step (not merely still held); remembers the input for the next step.
    bool TakeJump(float upInput);
    // The levels the jet pack gives its thrusters for one step.
    static ThrusterLevels JetPackLevels(const JetPackInput& input);
    // The jet pack only works after this long in the air, so a jump is a jump.
    static constexpr float kJetPackDelay = 0.6f;
    // Force of a thruster at level 1, and the fuel fraction one unit of force burns per second.
    static constexpr float kThrusterForce = 0.2f;
    static constexpr float kFuelPerForceSecond = 1.0f / 200.0f;
    // Every thruster's level for this step: off while ragdoll, in the first moments of a jump or without
    // fuel.
    ThrusterLevels ThrusterLevelsFor(const JetPackInput& input, bool infiniteFuel) const;

    // The angle (degrees) an astronaut stands at: upright on the surface near a planet, level far from it.
    static float GetTargetAngle(const Location& location);
    // Its roster record is alive; an astronaut the roster lacks counts as alive.
    bool Alive() const;
    // Death: control and the roster's life go, it falls limp, the screen fades from `start` (0 to 1) and
    // the astronaut is removed once the fade is most of the way to black.
    void Die(float start);

    // I_PhysicsObject. Positions are the centre of mass in the scene.
    void OnTerrainCollision() override;
    bool PhysicsMode() const override;
    void SetPhysicsMode(bool physicsMode) override;
    engine::Vector2 LocalPosition() const override;
    void SetLocalPosition(engine::Vector2 position) override;
    engine::Vector2 LocalVelocity() const override;
    void SetLocalVelocity(engine::Vector2 velocity) override;
    // The movement step; `delta` is this step's gravity.
    void AddLocalVelocity(engine::Vector2 delta) override;

    float GetSizeRadius() const override { return 3.0f; }
    void ClampTrackingOffset(engine::Vector2& offset, float /*value*/) const override { offset = {}; }
    // A tap on a crew part offers boarding; elsewhere it may pick a surface rock.
    bool OnInputEnd_AsPlayer(const InputEndData& touch) override;
    float TryWorldSelect(engine::Vector2 touchPosition) const override;
    bool CanTimewarp(MsgLogger& logger, bool mentionPhysicsSpeed) const override;

    // Where on screen the view frames an astronaut, as a height fraction: a little lower the higher it is
    // above the terrain, so more of the sky ahead shows.
    static float FramingY(double terrainHeight);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vector2 CenterOfMassOffset() const;
    // Lays the jet pack's thruster levels down and pushes the body with them; returns the force spent.
    float FireThrusters(const ThrusterLevels& levels);
    engine::Routine DestroyAfter(float seconds);
};

}  // namespace Tavo::World
