#pragma once

namespace engine {

// Where a touch is in its life during the current frame.
enum class TouchPhase {
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,  // the system took the touch away (a gesture, a call)
};

}  // namespace engine
