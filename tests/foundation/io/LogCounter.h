/*
 * Captures engine log messages for a test through a subscription that lasts as long as the object.
 * Messages may come from other threads, so the callback and the readers share one mutex.
 */
#pragma once
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

namespace Tavo::testing {

// Counts and keeps the engine log's lines while it lives, and keeps the printing sink quiet.
class LogCounter {
public:
    LogCounter() {
        engine::Log::SetDefaultSinkEnabled(false);
        // The object's address is the subscription key and the callback captures it too, which is
        // why copying is deleted and the destructor unsubscribes before the members go.
        engine::Log::Subscribe(engine::HandlerKey(this),
                               [this](std::string_view message, std::string_view, engine::LogType) {
                                   std::lock_guard lock(mutex_);
                                   // Counts messages, not line breaks: a message holding "\n"
                                   // still adds one.
                                   ++lines_;
                                   last_ = std::string(message);
                                   text_ += last_ + "\n";
                               });
    }
    ~LogCounter() {
        engine::Log::Unsubscribe(engine::HandlerKey(this));
        engine::Log::SetDefaultSinkEnabled(true);
    }
    LogCounter(const LogCounter&) = delete;
    LogCounter& operator=(const LogCounter&) = delete;

    int lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Returns a copy made under the lock, so a later message can't change what the caller holds.
    std::string last() const {
        std::lock_guard lock(mutex_);
        return last_;
    }
    // Every line so far, each ended by "\n".
    std::string text() const {
        std::lock_guard lock(mutex_);
        return text_;
    }

private:
    mutable std::mutex mutex_;
    int lines_ = 0;
    std::string last_;
    std::string text_;
};

}  // namespace Tavo::testing
