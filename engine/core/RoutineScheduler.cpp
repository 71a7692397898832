#include "engine/core/RoutineScheduler.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>

namespace engine {

// The scheduler's record of one started routine and the children it is awaiting.
struct RoutineRun {
    enum class State : std::uint8_t {
        Stepping,  // its code is executing, so its frames can't be freed yet
        Waiting,   // suspended at `wait`
        Stopping,  // stopped during a step; ends when the step suspends
        Finished,  // returned during a step
        Ended,     // frames freed; removed at the next compaction
    };

    std::uint64_t id = 0;
    const Object* owner = nullptr;
    std::shared_ptr<const LifeToken> ownerLife;  // null when unowned
    std::vector<Routine::Handle> frames;         // [0] the started routine, back() the innermost child
    RoutineWait wait;
    float deadline = 0;          // seconds on the wait's clock, for ScaledTime and RealTime
    std::int64_t waitFrame = 0;  // Time::frameCount() when the wait began
    State state = State::Stepping;

    bool OwnerGone() const { return ownerLife && !ownerLife->object; }
    bool Live() const { return (state == State::Waiting || state == State::Stepping) && !OwnerGone(); }
};

namespace {

using State = RoutineRun::State;
using Kind = RoutineWait::Kind;

struct DepthGuard {
    explicit DepthGuard(int& depth) : depth(depth) { ++depth; }
    ~DepthGuard() { --depth; }
    int& depth;
};

}  // namespace

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    assert(depth_ == 0 && "RoutineScheduler: destroyed while one of its routines was running");
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Object* owner) {
    assert(routine.valid() &&
           "RoutineScheduler::Start: the routine is empty (moved from or already started)");
    if (!routine.valid()) return {};
    if (owner && !owner->IsAlive()) return {};  // `routine` frees the frame unstarted

    auto run = std::make_unique<RoutineRun>();
    run->id = ++lastId_;
    run->owner = owner;
    if (owner) run->ownerLife = owner->lifeToken();
    run->frames.push_back(routine.frame_);
    RoutineRun& started = *run;
    runs_.push_back(std::move(run));
    // Only now does the scheduler own the frame; a failed registration above left it with `routine`.
    routine.Release().promise().run_ = &started;

    const RoutineHandle handle(started.id);
    {
        DepthGuard guard(depth_);
        Step(started);
    }
    Compact();
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    RoutineRun* run = Find(handle);
    if (!run) return;
    {
        DepthGuard guard(depth_);
        Stop(*run);
    }
    Compact();
}

void RoutineScheduler::StopAllOwnedBy(const Object* owner) {
    assert(owner && "RoutineScheduler::StopAllOwnedBy: no owner given");
    if (!owner) return;
    {
        DepthGuard guard(depth_);
        // The size is read each time: freeing a frame runs destructors, and those may start routines.
        for (std::size_t i = 0; i < runs_.size(); ++i) {
            if (runs_[i]->owner == owner) Stop(*runs_[i]);
        }
    }
    Compact();
}

void RoutineScheduler::StopAll() {
    {
        DepthGuard guard(depth_);
        for (std::size_t i = 0; i < runs_.size(); ++i) Stop(*runs_[i]);
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const RoutineRun* run = Find(handle);
    return run && run->Live();
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(runs_.begin(), runs_.end(), [](const auto& run) { return run->Live(); }));
}

void RoutineScheduler::RunFramePhase() {
    RunPhase(Phase::Frame);
}
void RoutineScheduler::RunPhysicsPhase() {
    RunPhase(Phase::Physics);
}
void RoutineScheduler::RunFrameEndPhase() {
    RunPhase(Phase::FrameEnd);
}

void RoutineScheduler::Park(RoutineRun& run, RoutineWait wait) noexcept {
    run.waitFrame = Time::frameCount();
    if (wait.kind == Kind::ScaledTime) run.deadline = Time::time() + wait.seconds;
    if (wait.kind == Kind::RealTime) run.deadline = Time::unscaledTime() + wait.seconds;
    run.wait = std::move(wait);
}

bool RoutineScheduler::Stopping(const RoutineRun& run) noexcept {
    return run.state == State::Stopping;
}

void RoutineScheduler::EnterChild(RoutineRun& run, Routine::Handle child) {
    run.frames.push_back(child);
}

void RoutineScheduler::LeaveChild(RoutineRun& run) noexcept {
    const Routine::Handle child = run.frames.back();
    run.frames.pop_back();
    child.destroy();
}

void RoutineScheduler::Finish(RoutineRun& run) noexcept {
    if (run.state == State::Stepping) run.state = State::Finished;
}

void RoutineScheduler::RunPhase(Phase phase) {
    assert(!inPass_ && "RoutineScheduler: a phase was run from inside a routine");
    if (inPass_) return;
    inPass_ = true;
    {
        DepthGuard guard(depth_);
        // Each run is visited once, and routines started during the pass land past `count`, so none
        // is resumed twice in one pass: a wait begun now is first checked in the next pass.
        const std::size_t count = runs_.size();
        for (std::size_t i = 0; i < count; ++i) {
            RoutineRun& run = *runs_[i];
            if (run.state != State::Waiting) continue;
            if (run.OwnerGone()) {
                End(run);
                continue;
            }
            if (Due(run, phase)) Step(run);
        }
    }
    inPass_ = false;
    Compact();
}

bool RoutineScheduler::Due(RoutineRun& run, Phase phase) {
    switch (run.wait.kind) {
        case Kind::NextFrame:
            return phase == Phase::Frame && Time::frameCount() > run.waitFrame;
        case Kind::ScaledTime:
            return phase == Phase::Frame && Time::time() >= run.deadline;
        case Kind::RealTime:
            return phase == Phase::Frame && Time::unscaledTime() >= run.deadline;
        case Kind::PhysicsStep:
            return phase == Phase::Physics;
        case Kind::FrameEnd:
            return phase == Phase::FrameEnd;
        case Kind::Until:
            return phase == Phase::Frame && Time::frameCount() > run.waitFrame && ConditionHolds(run);
        case Kind::Operation:
            return phase == Phase::Frame && *run.wait.done;
    }
    return false;
}

bool RoutineScheduler::ConditionHolds(RoutineRun& run) {
    // The condition is the routine's own code: it may stop routines, this one included, and what it
    // throws ends the routine as a throw from the body would.
    run.state = State::Stepping;
    bool holds = false;
    try {
        holds = run.wait.condition();
    } catch (...) {
        Routine::LogEscapedException();
        run.state = State::Stopping;
    }
    if (run.state == State::Stopping) {
        End(run);
        return false;
    }
    run.state = State::Waiting;
    return holds;
}

void RoutineScheduler::Step(RoutineRun& run) {
    run.state = State::Stepping;
    run.frames.back().resume();
    if (run.state == State::Stepping && !run.OwnerGone()) {
        run.state = State::Waiting;  // suspended at a wait
        return;
    }
    // Finished, stopped during the step, or its owner was destroyed by the step itself.
    End(run);
}

void RoutineScheduler::Stop(RoutineRun& run) {
    if (run.state == State::Waiting) {
        End(run);
    } else if (run.state == State::Stepping) {
        run.state = State::Stopping;
    }
}

void RoutineScheduler::End(RoutineRun& run) {
    run.state = State::Ended;
    ++endedCount_;
    // Taken out first: freeing a frame runs destructors that may call back into the scheduler.
    std::vector<Routine::Handle> frames = std::move(run.frames);
    RoutineWait wait = std::move(run.wait);
    // Innermost first, since a child may refer to its parent's locals.
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) frame->destroy();
}

void RoutineScheduler::Compact() {
    if (depth_ > 0 || endedCount_ == 0) return;
    std::erase_if(runs_, [](const auto& run) { return run->state == State::Ended; });
    endedCount_ = 0;
}

RoutineRun* RoutineScheduler::Find(RoutineHandle handle) const {
    auto found = std::lower_bound(runs_.begin(), runs_.end(), handle.id_,
                                  [](const auto& run, std::uint64_t id) { return run->id < id; });
    return found != runs_.end() && (*found)->id == handle.id_ ? found->get() : nullptr;
}

}  // namespace engine
