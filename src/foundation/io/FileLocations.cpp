/*
 * Builds the folder tree the game writes to and keeps timestamped marker files in it. The getters
 * all start from GetBaseFolder, which tidies the folder before handing out its path, and extend
 * that path, with Created making the folder where needed. A marker is one line of local time and
 * app start count, written by WriteMarker. TryRenewMarker reads it back through ParseMarker, whose
 * strict reading separates a valid marker from a damaged one, and compares it with the present.
 */
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/FolderMove.h"

#include "engine/core/Log.h"
#include "engine/device/AppSessions.h"
#include "engine/device/DataFolder.h"
#include "engine/device/DeviceFile.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Tavo {

namespace {

namespace fs = std::filesystem;

// Removes what interrupted writes left and puts back folders an interrupted move set aside. Never throws:
// a tidy-up that fails leaves things as they were.
void Tidy(const std::string& base) {
    // Both lists are filled before anything is changed, as it is unspecified whether a running
    // directory walk notices entries removed or added meanwhile.
    std::vector<fs::path> temporaries;
    std::vector<fs::path> setAside;
    std::error_code error;
    for (fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code kindError;
        if (it->is_directory(kindError)) {
            if (name.find(FolderMove::kPremoveSuffix) != std::string::npos) setAside.push_back(it->path());
        } else if (engine::DeviceFile::IsTemporaryName(name) &&
                   !engine::DeviceFile::IsOwnTemporaryName(name)) {
            temporaries.push_back(it->path());
        }
    }
    for (const fs::path& file : temporaries) fs::remove(file, error);
    // Outer folders first, in the order found.
    for (const fs::path& folder : setAside) {
        // Each folder is tried on its own, so one failure costs a log line and not the remaining
        // folders.
        try {
            if (FolderMove::Recover(folder.generic_string(), FolderMove::FileSystem()))
                engine::Log::Warning("Put back " + folder.generic_string() +
                                     ", left aside by an interrupted move.");
        } catch (const std::exception& e) {
            engine::Log::Warning("Can't put back " + folder.generic_string() + ": " + e.what());
        }
    }
}

// The lock is held during the tidy itself, so a second thread asking for the base folder waits
// until it is done. The path is remembered before the existence check: a folder missing at the
// first call isn't tidied later in the run either.
void TidyOnce(const FolderPath& base) {
    static std::mutex mutex;
    static std::set<std::string> tidied;
    std::lock_guard lock(mutex);
    if (!tidied.insert(base.ToString()).second) return;
    if (base.FolderExists()) Tidy(base.ToString());
}

FolderPath Created(FolderPath folder) {
    folder.CreateFolder();
    return folder;
}

// Local wall-clock time as seconds on a plain calendar count, so stored and current times compare the way
// the player's clock reads.
struct LocalTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    static LocalTime Now() {
        const std::time_t now = std::time(nullptr);
        std::tm fields{};
        localtime_r(&now, &fields);
        // tm_year counts from 1900 and tm_mon from 0.
        return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                fields.tm_hour,        fields.tm_min,     fields.tm_sec};
    }

    std::int64_t Seconds() const {
        // Days from civil, proleptic Gregorian calendar.
        const int y = year - (month <= 2);
        // Years are counted from March here, which puts the leap day at the end of the year, and
        // grouped into eras of 400 years or 146097 days. 719468 makes 1 January 1970 day 0: y is
        // 1969, era 4, yearOfEra 369, dayOfYear 306 and dayOfEra 135080, and 4 * 146097 + 135080
        // is 719468.
        const int era = (y >= 0 ? y : y - 399) / 400;
        const unsigned yearOfEra = static_cast<unsigned>(y - era * 400);
        const unsigned dayOfYear = (153u * static_cast<unsigned>(month + (month > 2 ? -3 : 9)) + 2) / 5 +
                                   static_cast<unsigned>(day) - 1;
        const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
        const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
        return days * 86400 + hour * 3600 + minute * 60 + second;
    }

    // The invariant general form, 12/25/2026 21:07:05.
    std::string Text() const {
        return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", month, day, year, hour, minute, second);
    }

    // Reads Text's form; one-digit months, days and hours are accepted too.
    static std::optional<LocalTime> Parse(std::string_view text) {
        LocalTime time;
        const char* at = text.data();
        const char* end = text.data() + text.size();
        // Reads one number and the separator that must follow it, with '\0' standing for the end
        // of the text. from_chars accepts a minus sign by itself, hence the look at the first
        // character.
        auto number = [&](int& out, char separator, std::size_t maxDigits) {
            const char* start = at;
            const auto parsed = std::from_chars(at, end, out);
            if (parsed.ec != std::errc() || parsed.ptr == start ||
                static_cast<std::size_t>(parsed.ptr - start) > maxDigits || *start == '-' || *start == '+')
                return false;
            at = parsed.ptr;
            if (separator == '\0') return at == end;
            if (at == end || *at != separator) return false;
            ++at;
            return true;
        };
        if (!number(time.month, '/', 2) || !number(time.day, '/', 2) || !number(time.year, ' ', 4) ||
            !number(time.hour, ':', 2) || !number(time.minute, ':', 2) || !number(time.second, '\0', 2))
            return std::nullopt;
        // February has 29 days here, and the leap test refuses the 29th in other years: 2000 has
        // it, 2100 doesn't. The month's range must be tested before it indexes this table.
        static constexpr int kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (time.year % 4 == 0 && time.year % 100 != 0) || time.year % 400 == 0;
        if (time.year < 1 || time.month < 1 || time.month > 12 || time.day < 1 ||
            time.day > kDaysInMonth[time.month - 1] || (time.month == 2 && time.day == 29 && !leap) ||
            time.hour > 23 || time.minute > 59 || time.second > 59)
            return std::nullopt;
        return time;
    }
};

struct Marker {
    LocalTime time;
    int sessions = 0;
};

// Splits at the one bar: "12/25/2026 21:07:05|14" gives that time and 14 sessions. A missing or
// second bar, or an unreadable half, gives none.
std::optional<Marker> ParseMarker(std::string_view text) {
    const std::size_t bar = text.find('|');
    if (bar == std::string_view::npos || text.find('|', bar + 1) != std::string_view::npos)
        return std::nullopt;
    const std::optional<LocalTime> time = LocalTime::Parse(text.substr(0, bar));
    if (!time) return std::nullopt;
    std::string_view count = text.substr(bar + 1);
    // The whole-number reading of the count allows surrounding white space.
    while (!count.empty() && (count.back() == '\n' || count.back() == '\r' || count.back() == ' '))
        count.remove_suffix(1);
    while (!count.empty() && count.front() == ' ') count.remove_prefix(1);
    Marker marker{*time};
    // The trimmed rest must be a number to its last character: " 3\r\n" passes, "3x" and an empty
    // count don't.
    const auto parsed = std::from_chars(count.data(), count.data() + count.size(), marker.sessions);
    if (count.empty() || parsed.ec != std::errc() || parsed.ptr != count.data() + count.size())
        return std::nullopt;
    return marker;
}

}  // namespace

bool FileLocations::IsDesktop() {
#if defined(_WIN32) || (defined(__APPLE__) && defined(__MACH__) && !defined(__IPHONE_OS_VERSION_MIN_REQUIRED))
    return true;
#else
    return false;
#endif
}

FolderPath FileLocations::GetBaseFolder() {
    FolderPath base(engine::DataFolder::Path());
    TidyOnce(base);
    return base;
}

// Inside the base folder on every platform, so everything the game keeps lies under one folder.
FolderPath FileLocations::GetSavingFolder() {
    return GetBaseFolder().Extend("Saving");
}

FolderPath FileLocations::GetWorldsFolder() {
    return Created(GetSavingFolder().Extend("Worlds"));
}

FolderPath FileLocations::GetBlueprintsFolder() {
    return Created(GetSavingFolder().Extend("Blueprints"));
}

FilePath FileLocations::GetSettingsFile(std::string_view name) {
    return Created(GetSavingFolder().Extend("Settings")).GetFile(std::string(name) + ".txt");
}

FolderPath FileLocations::GetLogsFolder() {
    return Created(GetBaseFolder().Extend("Logs"));
}

FolderPath FileLocations::GetCacheFolder() {
    return Created(GetBaseFolder().Extend("Cache"));
}

FolderPath FileLocations::GetCachedTranslationsFolder() {
    return Created(GetCacheFolder().Extend("Translations"));
}

FolderPath FileLocations::GetCustomTranslationsFolder() {
    return Created(GetBaseFolder().Extend("Custom Translations"));
}

FolderPath FileLocations::GetCustomSolarSystemsFolder() {
    return Created(GetBaseFolder().Extend("Custom Solar Systems"));
}

FilePath FileLocations::GetMarkerFile(std::string_view name) {
    return GetSavingFolder().GetFile("Notifications/" + std::string(name) + ".txt", true);
}

void FileLocations::WriteMarker(const FilePath& file) {
    file.WriteText(LocalTime::Now().Text() + "|" + std::to_string(engine::AppSessions::Count()));
}

bool FileLocations::HasMarker(std::string_view name) {
    // Goes through GetMarkerFile, so merely asking creates the marker's folders.
    return GetMarkerFile(name).FileExists();
}

void FileLocations::SetMarker(std::string_view name) {
    const FilePath file = GetMarkerFile(name);
    if (!file.FileExists()) WriteMarker(file);
}

bool FileLocations::TryMarkFirstTime(std::string_view name) {
    const FilePath file = GetMarkerFile(name);
    if (file.FileExists()) return false;
    WriteMarker(file);
    return true;
}

bool FileLocations::TryRenewMarker(std::string_view name, std::chrono::seconds span, int sessionAllowance,
                                   bool resultIfDamaged) {
    const FilePath file = GetMarkerFile(name);
    if (!file.FileExists()) {
        WriteMarker(file);
        return true;
    }
    const std::optional<Marker> marker = ParseMarker(file.ReadText());
    if (!marker) {
        // Rewritten before answering, so the next call finds a readable marker whose span starts
        // now.
        WriteMarker(file);
        return resultIfDamaged;
    }
    // Either limit is enough, and both are strict: a marker exactly `span` old isn't renewed, and
    // with 5 stored sessions and an allowance of 2 it takes a count of 8. After the clock is set
    // back, the span can't pass until the clock catches up, but the session count still can. The
    // sum of sessions is made in 64 bits, so a huge allowance can't overflow.
    const bool spanPassed = LocalTime::Now().Seconds() > marker->time.Seconds() + span.count();
    const bool sessionsPassed = static_cast<std::int64_t>(engine::AppSessions::Count()) >
                                static_cast<std::int64_t>(marker->sessions) + sessionAllowance;
    // The file stays untouched on refusal, so the span runs from the last renewal and not from the
    // last question.
    if (!spanPassed && !sessionsPassed) return false;
    WriteMarker(file);
    return true;
}

}  // namespace Tavo
