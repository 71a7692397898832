/*
 * Counts the starts of the app in a small text file, once per run and data folder. RecordStart and
 * Count both go through CountThisRun, so whichever comes first does the counting and later calls
 * find it done. The mutex is held through the file work too, so two threads cannot both count the
 * run.
 */
#include "engine/device/AppSessions.h"
#include "engine/device/DeviceFile.h"
#include "engine/device/DataFolder.h"

#include "engine/core/Log.h"

#include <charconv>
#include <climits>
#include <filesystem>
#include <mutex>
#include <string>

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::string countedFolder;  // the data folder this run was counted in; empty until then
    int count = 0;
};

State& GetState() {
    static State state;
    return state;
}

std::filesystem::path CountFile(const std::string& dataFolder) {
    return std::filesystem::path(dataFolder) / ".device" / "app_starts.txt";
}

// 0 for a missing file; a damaged or unreadable one is reported and counts from 0 again.
int ReadStoredCount(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return 0;
    std::string text;
    try {
        text = DeviceFile::ReadAll(file);
    } catch (const std::exception& e) {
        Log::Warning(std::string("Can't read the app start count: ") + e.what());
        return 0;
    }
    // Trailing blanks and line ends are allowed, so a file edited by hand to "12" plus a newline
    // still reads as 12.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    int value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: "12x" stops before the end, an empty text or a number too
    // large for int sets the status, and "-3" parses but is refused.
    if (status != std::errc() || end != text.data() + text.size() || value < 0) {
        Log::Warning("The app start count in " + file.string() + " is damaged; counting from 0 again.");
        return 0;
    }
    return value;
}

// The caller must hold `state.mutex`.
void CountThisRun(State& state) {
    const std::string folder = DataFolder::Path();
    if (folder == state.countedFolder) return;
    const std::filesystem::path file = CountFile(folder);
    const int stored = ReadStoredCount(file);
    // Stays at the largest int, where adding one would overflow.
    state.count = stored == INT_MAX ? stored : stored + 1;
    // Set before the write is tried, so a failed write is reported once and not repeated by each
    // later call.
    state.countedFolder = folder;
    try {
        std::filesystem::create_directories(file.parent_path());
        DeviceFile::WriteWhole(file, std::to_string(state.count));
    } catch (const std::exception& e) {
        // The count still serves this run; the next run counts from the old value.
        Log::Warning(std::string("Can't store the app start count: ") + e.what());
    }
}

}  // namespace

void AppSessions::RecordStart() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    CountThisRun(state);
}

int AppSessions::Count() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    CountThisRun(state);
    return state.count;
}

}  // namespace engine
