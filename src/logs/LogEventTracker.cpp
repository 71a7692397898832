#include "src/logs/LogEventTracker.h"

#include <iterator>
#include <utility>

namespace Tavo {

LogEventTracker::LogEventTracker(std::vector<Entry> entries, double startTime)
    : startTime(startTime), entries(std::move(entries)) {}

void LogEventTracker::AddLog(const LogId& id, double reward, const std::string& text) {
    entries.push_back({text, reward, id});
}

LogEventTracker LogEventTracker::Merge(LogEventTracker a, LogEventTracker b) {
    LogEventTracker& older = b.startTime < a.startTime ? b : a;
    LogEventTracker& other = &older == &a ? b : a;
    older.entries.insert(older.entries.end(), std::make_move_iterator(other.entries.begin()),
                         std::make_move_iterator(other.entries.end()));
    return std::move(older);
}

LogEventTracker LogEventTracker::CloneAt(double time) const {
    LogEventTracker clone({}, time);
    clone.landed = landed;
    return clone;
}

}  // namespace Tavo
