#include "src/input/QueueMenu.h"

#include "src/app/MainThreadQueue.h"
#include "src/input/ScreenManager.h"

namespace Tavo {

void QueueMenu(ScreenFactory factory) {
    // The queue's handle is read on the caller's thread; it is set once at start-up and never changes.
    MainThreadQueue* queue = MainThreadQueue::main.Get();
    if (!queue) return;
    queue->QueueAction([factory = std::move(factory)] {
        if (ScreenManager* manager = ScreenManager::main.Get()) manager->OpenScreen(factory);
    });
}

}  // namespace Tavo
