#include "src/app/MainThreadQueue.h"

#include <utility>

namespace Tavo {

void MainThreadQueue::QueueAction(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    actions.push_back(std::move(action));
}

void MainThreadQueue::OnCreate() {
    main = this;
}

void MainThreadQueue::Update() {
    std::function<void()> next;
    {
        std::lock_guard lock(mutex_);
        if (actions.empty()) return;
        next = std::move(actions.front());
        actions.pop_front();
    }
    // Run outside the lock: an action that waits for a worker must not keep that worker from queuing. What
    // it throws reaches the engine, which logs it; the action is gone and the rest stay queued.
    next();
}

}  // namespace Tavo
