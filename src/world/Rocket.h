#pragma once
#include "src/world/I_PhysicsObject.h"
#include "src/world/JointGroup.h"
#include "src/world/PartPolygonHit.h"
#include "src/world/Player.h"
#include "src/world/UsePartData.h"

#include "src/foundation/variables/Float_Local.h"
#include "src/foundation/variables/Vector2_Local.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class RigidBody;
}

namespace Tavo {

class Arrowkeys;
class Location;
class MapIcon;
class Mass_Calculator;
class PartHolder;
class Part;
class Physics;
class PolygonData;
class ResourceModule;
class RocketResources;
class Staging;
class StatsRecorder;
class Throttle;
namespace World::Drag {
class Aero_Rocket;
}

// A vehicle of the flight scene: its parts sit on one rigid body and hold together through its joint
// group. Each physics step it feeds its modules the location, refreshes its mass, turns with reaction
// torque and moves fuel through the pipes; it forwards every control value to the modules that take it
// and answers what the player, the camera and the world physics ask of a craft.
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

    // Turn axis for reaction-torque users (RCS, engine gimbals), -1 to 1.
    Variables::Float_Local output_TurnAxisTorque;
    Variables::Float_Local output_TurnAxisWheels;
    Variables::Vector2_Local output_DirectionalAxis;  // RCS translation
    engine::Ref<Physics> physics;
    engine::Ref<Mass_Calculator> mass;
    // Every part collider sits on this body.
    engine::Ref<engine::RigidBody> rb2d;
    engine::Ref<PartHolder> partHolder;
    engine::Ref<MapIcon> mapIcon;
    engine::Ref<Arrowkeys> arrowkeys;
    engine::Ref<Throttle> throttle;
    engine::Ref<Staging> staging;
    engine::Ref<RocketResources> resources;
    engine::Ref<World::Drag::Aero_Rocket> aero;
    engine::Ref<StatsRecorder> stats;
    std::string rocketName;  // empty: unnamed
    JointGroup jointsGroup;
    // Scene time (seconds since the scene loaded) until which this rocket's collisions are ignored.
    float collisionImmunity = 0;
    // Found by the fuel pipes whenever the parts change.
    std::vector<PipeFlow> pipeFlows;
    // The camera asks every frame; the answer is kept for a second.
    mutable float sizeRadiusCache = 0;
    mutable float sizeRadiusTime = -10;  // scene time of sizeRadiusCache

    // Keeps the group; lays its parts out and sets them up, or, without parts, destroys this rocket.
    void SetJointGroup(const JointGroup& group);
    // Rebuilds everything that follows the part set.
    void SetParts(const std::vector<Part*>& parts);
    void EnableCollisionImmunity(float seconds);
    // Heading of the map icon, degrees.
    float GetRotation() const;

    // A part to use and the polygon that was tapped (none when fired from staging).
    using UsePair = std::pair<Part*, PolygonData*>;
    // Uses the parts as one action and returns one record per pair, in order; a module that could not act
    // has cleared its record's `used`.
    static std::function<std::vector<UsePartData>(bool fromStaging, const std::vector<UsePair>& pairs)>
        UseParts;

    // Makes the best controllable of `rockets` the player's vehicle: rockets with control first, then the
    // fuller ones; ties keep their order.
    static std::function<void(const std::vector<Rocket*>& rockets)> SetPlayerToBestControllable;
    // Whether `a` is a better vehicle to hand control to than `b` (strict).
    static bool CompareControllable(Rocket* a, Rocket* b);

    float GetSizeRadius() const override;
    void ClampTrackingOffset(engine::Vector2& offset, float value) const override;
    bool OnInputEnd_AsPlayer(const InputEndData& touch) override;
    float TryWorldSelect(engine::Vector2 touchPosition) const override;
    bool CanTimewarp(MsgLogger& logger, bool mentionPhysicsSpeed) const override;

    void OnTerrainCollision() override;
    bool PhysicsMode() const override;
    void SetLocalPosition(engine::Vector2 position) override;
    void SetLocalVelocity(engine::Vector2 velocity) override;
    void AddLocalVelocity(engine::Vector2 delta) override;
    void SetPhysicsMode(bool physicsMode) override;
    engine::Vector2 LocalVelocity() const override;
    // The scene position of the centre of mass.
    engine::Vector2 LocalPosition() const override;

    // A click at the world point on one of the parts; whether it was used.
    bool OnClickPart(engine::Vector2 worldPoint);
    // A click that found this part polygon; whether it was used (a refusal is shown and counts as used).
    bool OnClickPartHit(const PartPolygonHit& hit);
    // The part may be used now; otherwise the reason is shown.
    bool CanUseParts(Part& part) const;
    // The body's contacts include the terrain.
    bool IsTouchingTerrain() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void PhysicsUpdate() override;

private:
    static std::vector<UsePartData> UsePartsNow(bool fromStaging, const std::vector<UsePair>& pairs);
    static void SetPlayerToBestControllableNow(const std::vector<Rocket*>& rockets);

    void SendAllToModules();
    void SendRocket();
    void SendIsPlayer();
    void SendHasControl();
    void SendThrottleOn();
    void SendThrottle();
    void SendTorqueAxis();
    void SendWheelAxis();
    void SendDirectionalAxis();
    void SendLocation();
    void SendRb2d();
    void UpdateHasControl();
    void UpdateMass();
    void UpdateMapIconRotation();
    void ApplyTorque();
    float GetTorque();
    float GetTurnAxisTorque(float torque) const;
    float GetStabilizeAxis(float torque) const;
    void UpdateDirectionalAxis();
    void OnRealtimePhysicsChanged(bool wasOn, bool isOn);
    std::optional<PartPolygonHit> GetClickedPartHit(engine::Vector2 worldPoint);
    float NearestClickDistance(engine::Vector2 worldPoint) const;
    // The mass centre's offset from the object, turned as the object is.
    engine::Vector2 CenterOfMassOffset() const;
};

}  // namespace Tavo
