/*
 * Times a wait from its first poll, so zero duration passes immediately.
 */
#include "src/tutorials/Delay.h"

namespace Tavo {

bool Delay::IsDone(float now) {
    if (!started) {
        started = true;
        startTime = now;
    }
    return now >= startTime + duration;
}

}  // namespace Tavo
