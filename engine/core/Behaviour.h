#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstdint>

namespace engine {

// A component with an enabled flag and the per-frame callbacks. Callbacks run only while the
// behaviour is enabled and its object is active in the hierarchy; `OnStart` runs once before the
// first of them, never inside the call that created the behaviour.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return started_; }

    // Runs the routine at once up to its first wait; it stops when this behaviour's object is
    // deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void PhysicsUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnFrameEnd() {}
    // For classes with no per-frame work (they override none of PhysicsUpdate, Update, LateUpdate and
    // OnFrameEnd): the frame loop then never visits them. Call from the constructor.
    void SkipFrameCallbacks() { frameCallbacks_ = false; }

private:
    friend class Lifecycle;
    friend class Engine;

    bool enabled_ = true;
    bool started_ = false;
    bool callbacksOn_ = false;  // OnEnable ran and OnDisable has not
    bool queuedToStart_ = false;
    bool frameCallbacks_ = true;
    int executionOrder_ = 0;
    std::uint64_t sequence_ = 0;  // creation order, ties within one execution order
    long listIndex_ = -1;         // slot in the engine's callback list, -1 while not yet merged
};

}  // namespace engine
