#pragma once
#include "src/foundation/io/FilePath.h"
#include "src/foundation/io/MonthNames.h"

#include "engine/core/Behaviour.h"
#include "engine/core/LogType.h"

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Tavo {

// Writes every engine log message of this run, from any thread, into a text file in the logs folder. Runs
// rotate through five numbered slots ("counter.txt" holds the next one), so the folder keeps the last five
// runs. Messages are queued where they are logged and written on the main thread at the end of each frame.
class LogFileRecorder : public engine::Behaviour {
public:
    static constexpr int kSlots = 5;

    // Where the file name's month comes from: the device's time locale; tests put in names of their own.
    static inline MonthNames::Source monthNames = &MonthNames::FromEnvironment;

    // The file of this run (created with its first message); none when setting up failed.
    const std::optional<FilePath>& logFile() const { return logFile_; }

protected:
    void OnCreate() override;
    void OnFrameEnd() override;
    void OnDestroy() override;

private:
    struct Entry {
        std::string message;
        std::string stackTrace;
        engine::LogType type;
    };
    // Shared with the log subscription, which may still deliver once after unsubscribing.
    struct Queue {
        std::mutex mutex;
        std::deque<Entry> pendingMessages;
    };

    void WritePending();
    void StopRecording();

    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    std::optional<FilePath> logFile_;
    bool subscribed_ = false;
};

}  // namespace Tavo
