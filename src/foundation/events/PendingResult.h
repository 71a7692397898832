#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace Tavo {

// A one-shot result: the first SetResult wins, later ones are ignored. It may be delivered on any thread;
// continuations run on the delivering thread. Another thread may block in GetResult until it arrives; the
// thread that made it (the main thread, for dialogs) must not, as nothing could then deliver it.
template <class T>
class PendingResult {
public:
    PendingResult() = default;
    PendingResult(const PendingResult&) = delete;
    PendingResult& operator=(const PendingResult&) = delete;

    // A continuation added after the result arrived runs at once.
    void AddContinuation(std::function<void()> action) {
        {
            std::lock_guard lock(mutex_);
            if (!completed_.load(std::memory_order_relaxed)) {
                continuations_.push_back(std::move(action));
                return;
            }
        }
        action();
    }

    void SetResult(T value) {
        std::vector<std::function<void()>> toRun;
        {
            std::lock_guard lock(mutex_);
            if (completed_.load(std::memory_order_relaxed)) return;
            result_ = std::move(value);
            // Release: whoever reads `completed` as true also reads the stored result.
            completed_.store(true, std::memory_order_release);
            toRun = std::move(continuations_);
            continuations_.clear();
        }
        arrived_.notify_all();
        for (auto& action : toRun) action();
    }

    bool IsCompleted() const { return completed_.load(std::memory_order_acquire); }

    // At once after completion, which the awaiting pattern guarantees. Before it, another thread blocks until
    // the result arrives; the making thread gets std::logic_error instead of a wait that would never end.
    T GetResult() const {
        if (IsCompleted()) return result_;
        if (std::this_thread::get_id() == maker_)
            throw std::logic_error(
                "PendingResult::GetResult: no result yet, and waiting here would never end");
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [this] { return completed_.load(std::memory_order_acquire); });
        return result_;
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::atomic<bool> completed_{false};
    T result_{};
    std::vector<std::function<void()>> continuations_;
    const std::thread::id maker_ = std::this_thread::get_id();
};

}  // namespace Tavo
