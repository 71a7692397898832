#pragma once

namespace Tavo {

// A wait of a fixed real time whose clock starts the first time it is asked, not when it is queued.
struct Delay {
    float duration = 0.0f;   // s
    float startTime = 0.0f;  // real time since start-up when first asked
    bool started = false;

    // True once `duration` has passed since the first call; `now` is the real time since start-up.
    bool IsDone(float now);
};

}  // namespace Tavo
