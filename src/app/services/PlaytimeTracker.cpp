#include "src/app/services/PlaytimeTracker.h"

#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonFiles.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

namespace Tavo {
namespace {

constexpr std::string_view kPlaytime = "TimeTracker/Playtime";

FilePath EventFile(std::string_view prefix, std::string_view event) {
    return FileLocations::GetMarkerFile(std::string("TimeTracker/") + std::string(prefix) +
                                        std::string(event));
}

PlaytimeTracker::Data Load(const FilePath& file) {
    PlaytimeTracker::Data data;
    JsonFiles::TryLoad(file, data);  // unreadable counts as zeros, and the next write replaces it
    return data;
}

// A record that can't be written is told in the log; the game goes on and the next write tries again.
void Save(const FilePath& file, const PlaytimeTracker::Data& data) {
    try {
        JsonFiles::SaveJson(file, data, true);
    } catch (const std::exception& e) {
        engine::Log::Warning("Can't write the play time record " + file.ToString() + ": " + e.what());
    }
}

// The counts only grow: a sum past the largest value stays there.
std::int32_t Add(std::int32_t value, std::int32_t amount) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    return value > kMax - amount ? kMax : value + amount;
}

std::int64_t NowSeconds() {
    return PlaytimeTracker::localClock() / LocalClock::kTicksPerSecond;
}

PlaytimeTracker::Data TimeSince(const FilePath& file) {
    if (!file.FileExists()) return {};
    const PlaytimeTracker::Data total = PlaytimeTracker::GetPlaytime();
    const PlaytimeTracker::Data stored = Load(file);
    // In 64 bits, so a damaged record can't overflow the difference.
    auto minus = [](std::int64_t a, std::int64_t b) {
        const std::int64_t d = a - b;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(d, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    };
    // The stored seconds come from a file: saturate instead of overflowing.
    std::int64_t realSince = 0;
    if (__builtin_sub_overflow(NowSeconds(), stored.realTimeSeconds, &realSince))
        realSince = stored.realTimeSeconds < 0 ? std::numeric_limits<std::int64_t>::max()
                                               : std::numeric_limits<std::int64_t>::min();
    return {minus(total.gameTimeSeconds, stored.gameTimeSeconds), realSince,
            minus(total.sessionCount, stored.sessionCount)};
}

}  // namespace

PlaytimeTracker::Data PlaytimeTracker::GetPlaytime() {
    return Load(FileLocations::GetMarkerFile(kPlaytime));
}

void PlaytimeTracker::Modify(const std::function<void(Data&)>& change) {
    const FilePath file = FileLocations::GetMarkerFile(kPlaytime);
    Data data = Load(file);
    change(data);
    Save(file, data);
}

void PlaytimeTracker::Write(std::string_view event, bool onlyFirst) {
    const FilePath first = EventFile("First_", event);
    const bool happened = first.FileExists();
    if (happened && onlyFirst) return;
    Data record = GetPlaytime();
    record.realTimeSeconds = NowSeconds();
    if (!happened) Save(first, record);
    if (!onlyFirst) Save(EventFile("Last_", event), record);
}

bool PlaytimeTracker::GetHasHappen(std::string_view event) {
    return EventFile("First_", event).FileExists();
}

PlaytimeTracker::Data PlaytimeTracker::GetTimeSince_First(std::string_view event) {
    return TimeSince(EventFile("First_", event));
}

PlaytimeTracker::Data PlaytimeTracker::GetTimeSince_Last(std::string_view event) {
    return TimeSince(EventFile("Last_", event));
}

void PlaytimeTracker::CountFrame(double unscaledSeconds, std::int64_t localTicks) {
    // One tick per frame at most: after a long frame the count catches up a tick per frame.
    const bool tick = unscaledSeconds > static_cast<double>(nextTickTime_);
    if (tick) nextTickTime_ += kTickSeconds;
    // A clock set back gives a negative gap: no session, and the count never drops.
    const bool session = localTicks - previousFrameTicks_ > kSessionGapSeconds * LocalClock::kTicksPerSecond;
    previousFrameTicks_ = localTicks;
    if (!tick && !session) return;
    Modify([&](Data& data) {
        if (tick) data.gameTimeSeconds = Add(data.gameTimeSeconds, kTickSeconds);
        if (session) data.sessionCount = Add(data.sessionCount, 1);
    });
}

void PlaytimeTracker::Update() {
    CountFrame(engine::Time::unscaledTime(), localClock());
}

}  // namespace Tavo
