#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <deque>
#include <functional>
#include <mutex>

namespace Tavo {

// Hands work from any thread to the main thread: workers, download completions and other asynchronous
// results queue an action here, and the main thread runs at most one queued action per frame, oldest first.
// Actions queued before a scene change still run after it.
class MainThreadQueue : public engine::Behaviour {
public:
    static inline engine::Ref<MainThreadQueue> main;

    // Any thread.
    void QueueAction(std::function<void()> action);
    // Any thread, without holding the queue: queues on the live queue of the run; false (the action is
    // dropped) once that queue is gone or before one exists. For workers that may outlive a scene.
    static bool Post(std::function<void()> action);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    std::mutex mutex_;  // guards `actions`
    std::deque<std::function<void()>> actions;
};

}  // namespace Tavo
