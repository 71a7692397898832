#pragma once
#include "src/world/I_PhysicsObject.h"
#include "src/world/JointGroup.h"
#include "src/world/Player.h"
#include "src/world/UsePartData.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {
class RigidBody;
}

namespace Tavo {

class Arrowkeys;
class Location;
class PartHolder;
class Part;
class Physics;
class PolygonData;
class ResourceModule;
class RocketResources;
class Staging;
class StatsRecorder;
namespace World::Drag {
class Aero_Rocket;
}

// A vehicle of the flight scene: its parts sit on one rigid body and hold together through its joint
// group. For now the fields and entry points part modules use; flight behaviour comes later, and the
// player and physics-object answers below are placeholders until then.
class Rocket : public Player, public I_PhysicsObject {
public:
    // A part module receives a rocket value by implementing one of these; the rocket pushes the value to
    // every such module of its parts, in part order.
    class I_Rocket {
    public:
        virtual ~I_Rocket() = default;
        virtual void SetRocket(Rocket* rocket) = 0;
    };
    class I_IsPlayer {
    public:
        virtual ~I_IsPlayer() = default;
        virtual void SetIsPlayer(bool isPlayer) = 0;
    };
    class I_HasControl {
    public:
        virtual ~I_HasControl() = default;
        virtual void SetHasControl(bool hasControl) = 0;
    };
    class I_ThrottleOn {
    public:
        virtual ~I_ThrottleOn() = default;
        virtual void SetThrottleOn(bool throttleOn) = 0;
    };
    class I_Throttle {
    public:
        virtual ~I_Throttle() = default;
        // 0 to 1.
        virtual void SetThrottle(float throttle) = 0;
    };
    class I_TurnAxisTorque {
    public:
        virtual ~I_TurnAxisTorque() = default;
        // -1 to 1, positive turns clockwise.
        virtual void SetTurnAxis(float turnAxis) = 0;
    };
    class I_TurnAxisWheels {
    public:
        virtual ~I_TurnAxisWheels() = default;
        virtual void SetTurnAxis(float turnAxis) = 0;
    };
    class I_DirectionalAxis {
    public:
        virtual ~I_DirectionalAxis() = default;
        // The reaction-control translation axis.
        virtual void SetDirectionalAxis(engine::Vector2 axis) = 0;
    };
    class I_Rb2d {
    public:
        virtual ~I_Rb2d() = default;
        virtual void SetRb2d(engine::RigidBody* rb2d) = 0;
    };
    class I_Location {
    public:
        virtual ~I_Location() = default;
        virtual void SetLocation(const Location& location) = 0;
    };

    // Tanks a fuel pipe draws from, and the tank it fills.
    using PipeFlow = std::pair<std::vector<ResourceModule*>, ResourceModule*>;

    engine::Ref<Physics> physics;
    // Every part collider sits on this body.
    engine::Ref<engine::RigidBody> rb2d;
    engine::Ref<PartHolder> partHolder;
    engine::Ref<Arrowkeys> arrowkeys;
    engine::Ref<Staging> staging;
    engine::Ref<RocketResources> resources;
    engine::Ref<World::Drag::Aero_Rocket> aero;
    engine::Ref<StatsRecorder> stats;
    JointGroup jointsGroup;
    // Scene time (seconds since the scene loaded) until which this rocket's collisions are ignored.
    float collisionImmunity = 0;
    // Found by the fuel pipes whenever the parts change.
    std::vector<PipeFlow> pipeFlows;

    void EnableCollisionImmunity(float seconds);

    // A part to use and the polygon that was tapped (none when fired from staging).
    using UsePair = std::pair<Part*, PolygonData*>;
    // Uses the parts as one action and returns one record per pair, in order; a module that could not act
    // has cleared its record's `used`.
    static inline std::function<std::vector<UsePartData>(bool fromStaging, const std::vector<UsePair>& pairs)>
        UseParts = [](bool, const std::vector<UsePair>&) { return std::vector<UsePartData>(); };

    // Makes the best controllable of `rockets` the player's vehicle.
    static inline std::function<void(const std::vector<Rocket*>& rockets)> SetPlayerToBestControllable =
        [](const std::vector<Rocket*>&) {};

    float GetSizeRadius() const override { return 0; }
    void ClampTrackingOffset(engine::Vector2& /*offset*/, float /*value*/) const override {}
    bool OnInputEnd_AsPlayer(const InputEndData& /*touch*/) override { return false; }
    float TryWorldSelect(engine::Vector2 touchPosition) const override;
    bool CanTimewarp(MsgLogger& /*logger*/, bool /*mentionPhysicsSpeed*/) const override { return true; }

    void OnTerrainCollision() override {}
    bool PhysicsMode() const override { return false; }
    void SetLocalPosition(engine::Vector2 /*position*/) override {}
    void SetLocalVelocity(engine::Vector2 /*velocity*/) override {}
    void AddLocalVelocity(engine::Vector2 /*delta*/) override {}
    void SetPhysicsMode(bool /*physicsMode*/) override {}
    engine::Vector2 LocalVelocity() const override { return {}; }
    // The scene position of the centre of mass.
    engine::Vector2 LocalPosition() const override;
};

}  // namespace Tavo
