#pragma once
#include "src/input/Screen.h"

namespace Tavo {

// Any thread: opens the factory's screen through the scene's screen manager on the main thread, at the
// main-thread queue's next step. Does nothing when the run has no main-thread queue.
void QueueMenu(ScreenFactory factory);

}  // namespace Tavo
