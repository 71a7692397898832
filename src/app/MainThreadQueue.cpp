#include "src/app/MainThreadQueue.h"

#include <utility>

namespace Tavo {
namespace {

// The queue workers post to, guarded so that its destruction waits for a post under way.
std::mutex postingMutex;
MainThreadQueue* posting = nullptr;

}  // namespace

void MainThreadQueue::QueueAction(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    actions.push_back(std::move(action));
}

bool MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(postingMutex);
    if (!posting) return false;
    posting->QueueAction(std::move(action));
    return true;
}

void MainThreadQueue::OnCreate() {
    main = this;
    std::lock_guard lock(postingMutex);
    posting = this;
}

void MainThreadQueue::OnDestroy() {
    std::lock_guard lock(postingMutex);
    if (posting == this) posting = nullptr;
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
