#pragma once
#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Object;

// Owns the running routines and resumes them from the main loop's phases. Whatever a routine
// throws is logged and ends that routine only; it never reaches the starter or the main loop.
// The engine's main loop owns one; behaviours start their routines through it.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();  // frees every routine still running
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. An owned routine is dropped without resuming
    // once its owner's destruction has finished; with an owner already gone it never runs.
    RoutineHandle Start(Routine routine, const Object* owner = nullptr);
    // A routine stopped while its own code runs ends at its next co_await; any other is freed now.
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(const Object* owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    // Main-loop phases. A routine that started or began a wait during a phase pass is not resumed
    // again in that pass.
    void RunFramePhase();     // once per frame, after Update
    void RunPhysicsPhase();   // after each physics step's callbacks
    void RunFrameEndPhase();  // at the end of each frame

private:
    friend class Routine;  // its awaiters report through the statics below
    enum class Phase : std::uint8_t { Frame, Physics, FrameEnd };

    static void Park(RoutineRun& run, RoutineWait wait) noexcept;
    static bool Stopping(const RoutineRun& run) noexcept;
    static void EnterChild(RoutineRun& run, Routine::Handle child);
    static void LeaveChild(RoutineRun& run) noexcept;
    static void Finish(RoutineRun& run) noexcept;

    void RunPhase(Phase phase);
    bool Due(RoutineRun& run, Phase phase);
    bool ConditionHolds(RoutineRun& run);
    void Step(RoutineRun& run);
    void Stop(RoutineRun& run);
    void End(RoutineRun& run);
    void Compact();
    RoutineRun* Find(RoutineHandle handle) const;

    std::vector<std::unique_ptr<RoutineRun>> runs_;  // in start order, so ids ascend
    std::uint64_t lastId_ = 0;
    int depth_ = 0;  // nested steps and loops over runs_; compacted only at 0
    bool inPass_ = false;
    std::size_t endedCount_ = 0;  // ended runs not yet compacted away
};

}  // namespace engine
