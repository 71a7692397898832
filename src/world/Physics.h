#pragma once
#include "src/world/Location.h"
#include "src/world/Trajectory.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <optional>

namespace Tavo {

class I_PhysicsObject;
class WorldLoader;
class WorldLocation;

// Moves a world object either as a simulated rigid body near the view (physics mode) or along its
// trajectory at the world time (on rails), and switches between the two. An object is in physics mode
// exactly while real-time physics is on and it is loaded.
class Physics : public engine::Behaviour {
public:
    engine::Ref<WorldLocation> location;
    engine::Ref<WorldLoader> loader;
    std::optional<Trajectory> trajectory;  // set on rails, empty in physics mode

    // The physics object exists and is simulated.
    bool PhysicsMode() const;
    void SetPhysicsMode(bool physicsMode);
    // The rigid-body adapter on the same object, found on first use; null when it has none.
    I_PhysicsObject* PhysicsObject() const;

    // For spawning, loading, teleports and EVA: takes the location (unless it has no planet) and the mode.
    void SetLocationAndState(const Location& newLocation, bool physicsMode);
    // On rails the stored trajectory; in physics mode a fresh one from one frame's motion back.
    Trajectory GetTrajectory() const;
    // Where that fresh trajectory starts in physics mode: the location one frame's motion back.
    Location TrajectoryStartLocation() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void PhysicsUpdate() override;
    void Update() override;

private:
    static bool RealtimePhysics();
    static double Now();

    bool Loaded() const;
    void PlaceBody();
    static void ReadLocationFromBody(const I_PhysicsObject& object, WorldLocation& published);
    bool InStableOrbit() const;
    static bool OutsideItsSOI(const WorldLocation& published);
    void UpdateOnRails();
    void OnPositionOffset(engine::Vector2 delta);
    void OnVelocityOffset(engine::Vector2 delta);
    void OnRealtimePhysics();
    void OnLoadedChange_Before(bool loaded, bool);
    void OnLoadedChange_After(bool loaded, bool);

    mutable engine::Ref<engine::Component> physicsObjectOwner_;
    mutable I_PhysicsObject* physicsObject_ = nullptr;
    bool placed_ = false;  // the body was put at the location (or read into it) at least once
};

}  // namespace Tavo
