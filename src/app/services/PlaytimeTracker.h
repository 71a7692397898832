#pragma once
#include "src/foundation/io/JsonField.h"
#include "src/foundation/util/LocalClock.h"

#include "engine/core/Behaviour.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <tuple>

namespace Tavo {

// How long the game has been played on this device, over all worlds and runs, how many sessions there
// were, and when named events first and last happened on that count. The component counts while it lives
// (the base scene holds the one tracker of the run); the records are small JSON files among the markers.
class PlaytimeTracker : public engine::Behaviour {
public:
    struct Data {
        std::int32_t gameTimeSeconds = 0;  // in steps of 10
        // An event's local clock in whole seconds since year 1; 0 in the running total.
        std::int64_t realTimeSeconds = 0;
        std::int32_t sessionCount = 0;

        bool operator==(const Data&) const = default;
        static constexpr auto JsonMembers() {
            return std::tuple{JsonField("gameTimeSeconds", &Data::gameTimeSeconds),
                              JsonField("realTimeSeconds", &Data::realTimeSeconds),
                              JsonField("sessionCount", &Data::sessionCount)};
        }
    };

    static constexpr std::int32_t kTickSeconds = 10;
    // A gap in the local clock longer than this between two frames starts a new session.
    static constexpr std::int64_t kSessionGapSeconds = 300;

    // The local clock the tracker reads; tests set it.
    static inline std::function<std::int64_t()> localClock = &LocalClock::NowTicks;

    // The running total; zeros when it is missing or unreadable.
    static Data GetPlaytime();
    // Loads the running total, applies the change and writes it back.
    static void Modify(const std::function<void(Data&)>& change);
    // Records the event at the running total and the clock now: as its first occurrence when it has none,
    // and, unless `onlyFirst`, as its latest one.
    static void Write(std::string_view event, bool onlyFirst);
    static bool GetHasHappen(std::string_view event);
    // The running total and the clock now minus the event's record; all zeros when it never happened.
    static Data GetTimeSince_First(std::string_view event);
    static Data GetTimeSince_Last(std::string_view event);

    // One frame's count at these clocks: at most one tick, and a session after a long gap in local time.
    // Between ticks it touches no file.
    void CountFrame(double unscaledSeconds, std::int64_t localTicks);

protected:
    void Update() override;

private:
    std::int64_t nextTickTime_ = kTickSeconds;  // seconds of unscaled time since the app started
    std::int64_t previousFrameTicks_ = 0;       // the earliest time: the first frame counts a session
};

}  // namespace Tavo
