#include "src/foundation/io/LogFileRecorder.h"
#include "src/foundation/io/FileLocations.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <ctime>
#include <exception>
#include <string_view>
#include <utility>

namespace Tavo {

namespace {

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm fields{};
    localtime_r(&now, &fields);
    return fields;
}

int Hour12(const std::tm& time) {
    return time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12;
}

// "hh_mm__dd_MMMM_yyyy", the month named in the device's language.
std::string StartTimeText(const std::tm& time) {
    const MonthNames::Names months =
        LogFileRecorder::monthNames ? LogFileRecorder::monthNames() : MonthNames::English();
    return fmt::format("{:02}_{:02}__{:02}_{}_{:04}", Hour12(time), time.tm_min, time.tm_mday,
                       months[static_cast<size_t>(time.tm_mon)], time.tm_year + 1900);
}

std::string_view TypeName(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error:
            return "Error";
        case engine::LogType::Assert:
            return "Assert";
        case engine::LogType::Warning:
            return "Warning";
        case engine::LogType::Log:
            return "Log";
        case engine::LogType::Exception:
            return "Exception";
    }
    return "Log";
}

// The counter's slot; 0 when the text is no whole number. A negative count (edited by hand) still gives a
// slot in 0..4.
int SlotFromCounter(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return 0;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (text.front() == '+') text.remove_prefix(1);
    std::int64_t count = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), count);
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) return 0;
    return static_cast<int>((count % LogFileRecorder::kSlots + LogFileRecorder::kSlots) %
                            LogFileRecorder::kSlots);
}

}  // namespace

void LogFileRecorder::OnCreate() {
    // Trouble with the counter or an old file of the slot costs the rotation, not this run's log: it is
    // told once the log records, so the line lands in the file too.
    std::string trouble;
    try {
        const FolderPath logs = FileLocations::GetLogsFolder();
        const FilePath counter = logs.GetFile("counter.txt");
        int slot = 0;
        if (counter.FileExists()) {
            try {
                slot = SlotFromCounter(counter.ReadText());
            } catch (const std::exception&) {
                slot = 0;
            }
        }
        try {
            counter.WriteText(std::to_string(slot + 1));
        } catch (const std::exception& e) {
            trouble = "The log counter " + counter.ToString() +
                      " can't be written, so the next run takes slot " + std::to_string(slot) +
                      " again: " + e.what();
        }

        const std::string prefix = std::to_string(slot) + "_";
        for (const FilePath& file : logs.GetFiles()) {
            if (!file.FileNameWithoutExtension().starts_with(prefix)) continue;
            try {
                file.DeleteFile();
            } catch (const std::exception& e) {
                if (trouble.empty())
                    trouble = "The old log " + file.ToString() + " can't be removed: " + e.what();
            }
        }

        logFile_ = logs.GetFile(prefix + StartTimeText(LocalNow()) + ".txt");
    } catch (const std::exception& e) {
        // Without a logs folder there is nowhere to record this run.
        logFile_.reset();
        engine::Log::Exception(e);
        return;
    }

    engine::Log::Subscribe(
        engine::HandlerKey(this),
        [queue = queue_](std::string_view message, std::string_view stackTrace, engine::LogType type) {
            std::lock_guard lock(queue->mutex);
            queue->pendingMessages.push_back({std::string(message), std::string(stackTrace), type});
        });
    subscribed_ = true;
    if (!trouble.empty()) engine::Log::Warning(trouble);
}

void LogFileRecorder::OnFrameEnd() {
    WritePending();
}

void LogFileRecorder::OnDestroy() {
    // The last frame's messages would otherwise be lost.
    WritePending();
    StopRecording();
}

void LogFileRecorder::WritePending() {
    // Swapped out so the file is written without the lock: a message logged meanwhile joins the next
    // batch, and nothing logged while writing can wait on this thread.
    std::unique_lock lock(queue_->mutex);
    if (queue_->pendingMessages.empty()) return;  // most frames: and a deque allocates even when empty
    std::deque<Entry> batch;
    batch.swap(queue_->pendingMessages);
    lock.unlock();
    if (!logFile_) return;

    const std::tm now = LocalNow();
    const std::string clock = fmt::format("{:02}:{:02}:{:02}", Hour12(now), now.tm_min, now.tm_sec);
    std::string text;
    for (const Entry& entry : batch) {
        text += '[';
        text += clock;
        text += ' ';
        text += TypeName(entry.type);
        text += "]: ";
        text += entry.message;
        text += '\n';
        text += entry.stackTrace;
        text += '\n';
    }
    try {
        logFile_->AppendText(text);
    } catch (const std::exception& e) {
        // Reported once, after recording stopped, so the report doesn't fail the same way every frame.
        const std::string file = logFile_->ToString();
        StopRecording();
        logFile_.reset();
        engine::Log::Error("The log file " + file +
                           " can't be written, so this run's log stops here: " + e.what());
    }
}

void LogFileRecorder::StopRecording() {
    if (!subscribed_) return;
    engine::Log::Unsubscribe(engine::HandlerKey(this));
    subscribed_ = false;
}

}  // namespace Tavo
