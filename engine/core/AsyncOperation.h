#pragma once
#include <functional>
#include <vector>

namespace engine {

// Something that finishes over later frames (a scene load, a download). Routines can `co_await` it.
// Completion happens on the main thread; callbacks added after completion run at once.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : progress_; }

    void OnCompleted(std::function<void()> callback) {
        if (done_) {
            callback();
            return;
        }
        callbacks_.push_back(std::move(callback));
    }

    // Driven by whoever performs the work.
    void SetProgress(float progress) { progress_ = progress; }
    void Complete() {
        if (done_) return;
        done_ = true;
        auto callbacks = std::move(callbacks_);
        callbacks_.clear();
        for (auto& callback : callbacks) callback();
    }

private:
    bool done_ = false;
    float progress_ = 0;
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace engine
