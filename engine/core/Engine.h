#pragma once
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scenes.h"

#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class Object;
class SceneObject;

// Owns the run: scenes, routines, the per-frame callback lists and the main loop. One exists while
// the game runs (`Engine::main()`); drivers call `RunFrame` with the real time that passed.
class Engine {
public:
    Engine();
    ~Engine();  // quits if the game has not
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* main() { return main_; }
    // Counts the engines made in this process: tells one run from the next even at the same address.
    std::uint64_t serial() const { return serial_; }

    // One frame: input poll, physics steps, Update, routines, LateUpdate, render, frame end, destroys.
    void RunFrame(float unscaledDelta);
    // Application-quit callbacks, then every scene torn down. Safe to call twice.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }  // drivers stop after the current frame

    Scenes& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }

    // Hooks for the engine's own services (input, physics world, renderer), in frame order.
    HandlerList<> onInputPoll;
    HandlerList<> onPhysicsUpdatesDone;  // after every behaviour's PhysicsUpdate of the step
    HandlerList<> onPhysicsWorldStep;    // right after onPhysicsUpdatesDone
    HandlerList<> onRender;
    HandlerList<> onFrameEnd;  // after every behaviour's OnFrameEnd
    HandlerList<> onApplicationQuit;

    // Destroy at the end of this frame; an object already queued or gone is ignored.
    void QueueDestroy(Object* object);

private:
    friend class Lifecycle;

    void FlushStarts();
    void RefreshBehaviourList();
    template <class Call>
    void ForEachRunning(Call call);
    void RunDeferredDestroys();

    static inline Engine* main_ = nullptr;
    static inline std::uint64_t made_ = 0;
    std::uint64_t serial_ = ++made_;

    Scenes scenes_;
    RoutineScheduler routines_;
    std::vector<Behaviour*> behaviours_;  // ordered by execution order, then creation; null = removed
    std::vector<Behaviour*> addedBehaviours_;
    bool behavioursDirty_ = false;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Object>> spareDestroyQueue_;  // emptied, kept for its storage
    std::uint64_t nextSequence_ = 0;
    int creationBatchDepth_ = 0;
    std::vector<Ref<Component>> pendingCreates_;
    bool quit_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
