#include "engine/core/Routine.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/core/LogType.h"
#include "engine/core/RoutineScheduler.h"

#include <cassert>
#include <exception>

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (frame_) frame_.destroy();
        frame_ = std::exchange(other.frame_, {});
    }
    return *this;
}

// Only a routine that was never started still owns its frame; it sits at its initial suspension.
Routine::~Routine() {
    if (frame_) frame_.destroy();
}

void Routine::LogEscapedException() noexcept {
    // Log never throws, so nothing unwinds out of here and the routine still reaches its final
    // suspension, where the scheduler sees it end.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Write(LogType::Exception, "A routine threw an exception that is not a std::exception");
    }
}

void Routine::WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    RoutineScheduler::Park(*run, std::move(wait));
}

bool Routine::OperationAwaiter::await_ready() const {
    // A routine being stopped ends at this co_await even when there is nothing to wait for.
    return operation.isDone() && !RoutineScheduler::Stopping(*run);
}

void Routine::OperationAwaiter::await_suspend(std::coroutine_handle<>) {
    // A shared flag rather than a pointer to the operation: either side may be freed first.
    auto done = std::make_shared<bool>(false);
    operation.OnCompleted([done] { *done = true; });
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Operation;
    wait.done = std::move(done);
    RoutineScheduler::Park(*run, std::move(wait));
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) {
    assert(child.valid() && "co_await Routine: the routine is empty (moved from or already started)");
    if (!child.valid()) return parent;  // nothing to run; carry on
    promise_type& promise = child.frame_.promise();
    promise.run_ = run;
    promise.parent_ = parent;
    // Registered before it changes owner, so a failed registration still frees the frame.
    RoutineScheduler::EnterChild(*run, child.frame_);
    const Handle frame = child.Release();
    entered = true;
    // A routine being stopped ends here; the child is freed with it, unstarted.
    if (RoutineScheduler::Stopping(*run)) return std::noop_coroutine();
    return frame;  // the child's first step runs now, inside this co_await
}

void Routine::ChildAwaiter::await_resume() noexcept {
    if (entered) RoutineScheduler::LeaveChild(*run);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    const promise_type& promise = self.promise();
    if (promise.parent_) {
        // A child hands control straight back to its parent, in whatever phase it ended.
        if (RoutineScheduler::Stopping(*promise.run_)) return std::noop_coroutine();
        return promise.parent_;
    }
    RoutineScheduler::Finish(*promise.run_);
    return std::noop_coroutine();
}

}  // namespace engine
