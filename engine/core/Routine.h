#pragma once
#include "engine/core/RoutineWaits.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;
struct RoutineRun;

// Names one started routine. Copyable; reads as not running once the routine has ended. Ids are
// never reused within a scheduler, so an old handle can't stop a newer routine.
class RoutineHandle {
public:
    RoutineHandle() = default;  // names no routine
    friend bool operator==(RoutineHandle, RoutineHandle) = default;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

// What a suspended routine is waiting for: filled in by the awaitables, read by the scheduler.
struct RoutineWait {
    enum class Kind : std::uint8_t {
        NextFrame,
        ScaledTime,
        RealTime,
        PhysicsStep,
        FrameEnd,
        Until,
        Operation
    };
    Kind kind = Kind::NextFrame;
    float seconds = 0;                 // ScaledTime, RealTime
    std::function<bool()> condition;   // Until
    std::shared_ptr<const bool> done;  // Operation: set by the operation's completion callback
};

// A step-by-step procedure written as a coroutine returning Routine. Its body may `co_await` the
// waits in RoutineWaits.h, an `AsyncOperation&`, or another Routine (run as a child: the parent
// continues when the child ends). Nothing runs until a RoutineScheduler starts it; until then the
// Routine owns the suspended frame and frees it if never started. Move-only.
class Routine {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // False once moved from or handed to a scheduler.
    bool valid() const { return static_cast<bool>(frame_); }

private:
    friend class RoutineScheduler;
    struct WaitAwaiter;
    struct OperationAwaiter;
    struct ChildAwaiter;
    struct FinalAwaiter;

    explicit Routine(Handle frame) : frame_(frame) {}
    Handle Release() { return std::exchange(frame_, {}); }
    // Logs the exception being handled; for exceptions that escape a routine's code.
    static void LogEscapedException() noexcept;

    Handle frame_;
};

struct Routine::WaitAwaiter {
    RoutineRun* run;
    RoutineWait wait;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
};

struct Routine::OperationAwaiter {
    RoutineRun* run;
    AsyncOperation& operation;

    bool await_ready() const;
    void await_suspend(std::coroutine_handle<>);
    void await_resume() const noexcept {}
};

struct Routine::ChildAwaiter {
    RoutineRun* run;
    Routine child;
    bool entered = false;

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() noexcept;
};

struct Routine::FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
};

class Routine::promise_type {
public:
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    // Suspended at creation so the scheduler can register the routine before its first step runs.
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    // The exception ends this routine only; it never reaches whoever resumed it.
    void unhandled_exception() const noexcept { LogEscapedException(); }

    // Only these can be awaited: anything else would suspend without the scheduler knowing.
    WaitAwaiter await_transform(NextFrame) const { return Awaiting(RoutineWait::Kind::NextFrame); }
    WaitAwaiter await_transform(Seconds wait) const {
        return Awaiting(RoutineWait::Kind::ScaledTime, wait.seconds);
    }
    WaitAwaiter await_transform(RealSeconds wait) const {
        return Awaiting(RoutineWait::Kind::RealTime, wait.seconds);
    }
    WaitAwaiter await_transform(NextPhysicsStep) const { return Awaiting(RoutineWait::Kind::PhysicsStep); }
    WaitAwaiter await_transform(FrameEnd) const { return Awaiting(RoutineWait::Kind::FrameEnd); }
    WaitAwaiter await_transform(Until until) const {
        return Awaiting(RoutineWait::Kind::Until, 0, std::move(until.condition));
    }
    OperationAwaiter await_transform(AsyncOperation& operation) const { return {run_, operation}; }
    ChildAwaiter await_transform(Routine&& child) const { return {run_, std::move(child)}; }
    ChildAwaiter await_transform(Routine& child) const { return {run_, std::move(child)}; }

private:
    friend class Routine;
    friend class RoutineScheduler;

    WaitAwaiter Awaiting(RoutineWait::Kind kind, float seconds = 0,
                         std::function<bool()> condition = {}) const {
        WaitAwaiter awaiter{run_, {}};
        awaiter.wait.kind = kind;
        awaiter.wait.seconds = seconds;
        awaiter.wait.condition = std::move(condition);
        return awaiter;
    }

    RoutineRun* run_ = nullptr;       // set when started, or when entered as a child
    std::coroutine_handle<> parent_;  // the routine awaiting this one, for a child
};

}  // namespace engine
