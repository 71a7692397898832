#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

void Time::SetFixedDeltaTime(float seconds) {
    assert(seconds > 0 && "Time: the fixed delta must be positive");
    if (seconds > 0) fixedDeltaTime_ = seconds;
}

void Time::SetTimeScale(float scale) {
    assert(scale >= 0 && std::isfinite(scale) && "Time: the time scale must be finite and not negative");
    if (scale >= 0 && std::isfinite(scale)) timeScale_ = scale;
}

void Time::Reset() {
    time_ = 0;
    deltaTime_ = 0;
    unscaledTime_ = 0;
    unscaledDeltaTime_ = 0;
    fixedTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1;
    sceneLoadTime_ = 0;
    frameCount_ = 0;
    inPhysicsStep_ = false;
}

void Time::BeginFrame(float unscaledDelta) {
    unscaledDelta = std::clamp(unscaledDelta, 0.0f, maximumDeltaTime);
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    // A zero scale must give exactly zero, whatever the real delta.
    deltaTime_ = timeScale_ == 0 ? 0.0f : unscaledDelta * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

bool Time::PhysicsStepDue() {
    if (timeScale_ == 0) return false;
    // A small slack keeps float rounding of the frame delta from dropping a step that is due.
    return fixedTime_ + fixedDeltaTime_ <= time_ + 1e-7;
}

void Time::BeginPhysicsStep() {
    fixedTime_ += fixedDeltaTime_;
    inPhysicsStep_ = true;
}

void Time::EndPhysicsStep() {
    inPhysicsStep_ = false;
}

}  // namespace engine
