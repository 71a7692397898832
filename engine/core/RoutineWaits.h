#pragma once
#include <functional>

namespace engine {

// The waits a routine can `co_await` (besides an AsyncOperation or another Routine). Each one
// suspends the routine; the scheduler resumes it in the phase named on the wait.

// Resumes in the next frame's routine phase.
struct NextFrame {};

// Resumes in the first routine phase where Time::time() has reached the time at the wait plus
// `seconds`. Follows the time scale, so at scale 0 a positive wait never elapses.
struct Seconds {
    float seconds = 0;  // scaled seconds; 0 or less resumes in the next routine phase
};

// As Seconds, on Time::unscaledTime(): pauses and slow motion don't stretch it.
struct RealSeconds {
    float seconds = 0;  // unscaled seconds
};

// Resumes after the next physics step's per-step callbacks.
struct NextPhysicsStep {};

// Resumes in this frame's frame-end phase, or in the next frame's when awaited during frame end.
struct FrameEnd {};

// Checks `condition` in every routine phase from the next frame's on and resumes once it holds.
// It always suspends to the next frame first, even when the condition is already true, so a
// routine looping on it can't spin inside one frame.
struct Until {
    std::function<bool()> condition;
};

}  // namespace engine
