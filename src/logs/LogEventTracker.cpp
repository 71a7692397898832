/*
 * Rebuilds a vehicle's log by replaying its recorded events through the LogsModule builders, which
 * hand finished entries back to AddLog. Many builders also need the vehicle's situation, so the
 * tracker carries the current body, landed flag, orbit and air layer from record to record.
 * Records must therefore be replayed in the order they happened. Trackers can also be merged into
 * one log or cloned with an empty log that continues from the same situation.
 */
#include "src/logs/LogEventTracker.h"

#include "src/logs/LogsModule.h"
#include "src/stats/BranchManager.h"
#include "src/stats/EventType.h"
#include "src/stats/StatsRecorder.h"
#include "src/stats/StatsTracker.h"

#include "src/app/Base.h"
#include "src/world/Location.h"
#include "src/world/saves/PlanetLookup.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"

#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace Tavo {
namespace {

// The layer of the air at the launch pad, where every history starts, by the flight recorder's rule.
State_Atmosphere LaunchPadLayer() {
    // Without a loader a default Location is classified instead.
    const SolarSystemLoader* loader = Base::planetLoader.Get();
    return StatsTracker::ClassifyLayer(loader ? loader->spaceCenter.LaunchPadLocation() : Location());
}

// Null without a loader; the tracker then starts with no body, and the builders that need one are
// skipped.
engine::Ref<Planet> HomePlanet() {
    const SolarSystemLoader* loader = Base::planetLoader.Get();
    return loader ? loader->spaceCenter.Planet() : engine::Ref<Planet>();
}

// Null past the end, so a record that is too short is treated as a missing value and not read out
// of bounds.
const std::string* Item(const std::vector<std::string>& record, std::size_t index) {
    return index < record.size() ? &record[index] : nullptr;
}

bool Named(const engine::Ref<Planet>& planet, std::string_view codeName) {
    return planet && planet->codeName == codeName;
}

}  // namespace

LogEventTracker::LogEventTracker() : LogEventTracker({}, 0.0) {}

LogEventTracker::LogEventTracker(std::vector<Entry> entries, double startTime)
    : startTime(startTime), entries(std::move(entries)), planet(HomePlanet()), atmosphere(LaunchPadLayer()) {}

// Entry takes its fields as text, reward, id, not in the order of these parameters.
void LogEventTracker::AddLog(const LogId& id, double reward, const std::string& text) {
    entries.push_back({text, reward, id});
}

// Uses the situation reached so far, so the events before the docking must already have been
// replayed.
void LogEventTracker::LogDock() {
    if (!planet) return;
    LogsModule::LogDock(
        [this](const LogId& id, double reward, const std::string& text) { AddLog(id, reward, text); },
        *planet, landed, orbit);
}

// Replays one branch on top of the present state, without resetting it, so a history of several
// branches has to be restored oldest first. An unknown branch or a missing manager changes
// nothing.
void LogEventTracker::RestoreFromBranch(int branchId, bool& space, bool& lowOrbit, bool& moonLand) {
    const BranchManager* manager = BranchManager::main.Get();
    if (!manager) return;
    const auto branch = manager->branches.find(branchId);
    if (branch == manager->branches.end()) return;
    for (const std::vector<std::string>& record : branch->second.logEvents)
        Replay(record, space, lowOrbit, moonLand);
}

// Reads the event name from item 0 and its value from item 2 on. An unknown name or unreadable
// required value skips the record and leaves the state alone. The three flags are only ever set to
// true here, so they add up over several calls.
void LogEventTracker::Replay(const std::vector<std::string>& record, bool& space, bool& lowOrbit,
                             bool& moonLand) {
    const std::optional<EventType> type = record.empty() ? std::nullopt : EventTypeFromName(record[0]);
    if (!type) return;
    const LogEntryCallback add = [this](const LogId& id, double reward, const std::string& text) {
        AddLog(id, reward, text);
    };
    // Every builder needs the body the vehicle is at; a history of a system without one still keeps its
    // state.
    Planet* here = planet.Get();
    const std::string* value = Item(record, 2);
    switch (*type) {
        case EventType::Landed: {
            const std::optional<bool> now = StatsRecorder::ReadBool(record, 2);
            if (!now) return;
            landed = *now;
            // The angle is optional for a landing: a missing one is passed on as NaN and the entry
            // is still attempted.
            const double angle =
                StatsRecorder::ReadDouble(record, 3).value_or(std::numeric_limits<double>::quiet_NaN());
            if (here) LogsModule::LogLanded(add, landed, *here, angle, true);
            if (landed && Named(planet, "Moon")) moonLand = true;
            return;
        }
        case EventType::Height: {
            // The builder turns only finite heights within 32-bit range into an id, and skips the rest.
            const std::optional<double> height = StatsRecorder::ReadDouble(record, 2);
            if (height) LogsModule::LogHeight(add, *height);
            return;
        }
        case EventType::Orbit: {
            const std::optional<State_Orbit> state = value ? State_OrbitFromName(*value) : std::nullopt;
            if (!state) return;
            // The builder gets the new state and the two before it, so the shift below must come
            // after the call. From Sub and Sub, a record for Low passes Low, Sub, Sub; a following
            // one for Sub passes Sub, Low, Sub.
            if (here) LogsModule::LogOrbit(add, *here, *state, orbit, previousOrbit);
            previousOrbit = orbit;
            orbit = *state;
            if (*state == State_Orbit::Low && Named(planet, "Earth")) lowOrbit = true;
            return;
        }
        case EventType::Atmosphere: {
            const std::optional<State_Atmosphere> layer =
                value ? State_AtmosphereFromName(*value) : std::nullopt;
            if (!layer) return;
            if (here) {
                LogsModule::LogAtmosphere(add, *here, *layer, atmosphere, LogsModule::IsHomeByName(*here));
            }
            // Updated after the builder, which compares the new layer with the old one.
            atmosphere = *layer;
            if (*layer == State_Atmosphere::Outside && Named(planet, "Earth")) space = true;
            return;
        }
        case EventType::Reentry: {
            const std::optional<double> temperature = StatsRecorder::ReadDouble(record, 2);
            if (temperature && here) LogsModule::LogReentry(add, *here, *temperature);
            return;
        }
        case EventType::Planet: {
            const engine::Ref<Planet> next = value ? PlanetLookup::GetPlanet(*value) : engine::Ref<Planet>();
            if (!next) return;
            // Runs before planet changes, since the builder needs both the body entered and the
            // one left.
            if (here) LogsModule::LogChangedSOI(add, *next, *here);
            // The old body's situation does not carry over. Setting Outside here does not touch
            // the space flag, which only an atmosphere record at Earth sets.
            landed = false;
            orbit = previousOrbit = State_Orbit::Sub;
            atmosphere = State_Atmosphere::Outside;
            planet = next;
            return;
        }
        case EventType::LeftCapsule:
            if (here) LogsModule::LogLeftCapsule(add, *here, landed, orbit);
            return;
        case EventType::Flag:
        case EventType::CollectRock: {
            const std::optional<double> angle = StatsRecorder::ReadDouble(record, 2);
            // Unlike a landing, a flag or rock without a readable angle makes no entry.
            if (!angle || !here) return;
            if (*type == EventType::Flag)
                LogsModule::LogFlag(add, *here, *angle);
            else
                LogsModule::LogCollectedRock(add, *here, *angle);
            return;
        }
        case EventType::Crash:
            // One entry per series, however many crashes it counts.
            if (here) LogsModule::LogCrash(add, *here);
            return;
    }
}

// Keeps the start time and situation of the tracker that started first and appends the other's
// entries, without sorting them. With a starting at 50 and b at 20, b's entries come first; on
// equal times a counts as older.
LogEventTracker LogEventTracker::Merge(LogEventTracker a, LogEventTracker b) {
    LogEventTracker& older = b.startTime < a.startTime ? b : a;
    LogEventTracker& other = &older == &a ? b : a;
    older.entries.insert(older.entries.end(), std::make_move_iterator(other.entries.begin()),
                         std::make_move_iterator(other.entries.end()));
    // The name is a reference, so without the move the whole tracker would be copied.
    return std::move(older);
}

// Copies the situation but no entries. A new field that Replay carries between records must be
// copied here too, or the clone would keep its launch-pad default.
LogEventTracker LogEventTracker::CloneAt(double time) const {
    LogEventTracker clone({}, time);
    clone.planet = planet;
    clone.landed = landed;
    clone.orbit = orbit;
    clone.previousOrbit = previousOrbit;
    clone.atmosphere = atmosphere;
    return clone;
}

}  // namespace Tavo
