/*
 * Turns location samples into flight events by comparing each one with the state kept from the
 * last and acting only on a difference. Each check classifies the location, adds a record through
 * the recorder, logs it if the vehicle is the player's, and then stores the new state. Re-entries
 * and crashes work differently: a reference to an open record is kept, and that record is updated
 * in place. CheckLanded has to run before CheckOrbit, which reads the landed flag.
 */
#include "src/stats/StatsTracker.h"

#include "src/stats/BranchManager.h"
#include "src/stats/StatsRecorder.h"

#include "src/app/Base.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/logs/LogsModule.h"
#include "src/world/Location.h"
#include "src/world/Orbit.h"
#include "src/world/aero/Aero.h"
#include "src/world/aero/HeatModuleBase.h"
#include "src/world_base/Difficulty.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldSettings.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace Tavo {

namespace {

constexpr double kTakeOffSpeed = 2.0;       // m/s: a landed vehicle slower than this stays landed
constexpr double kTakeOffHeight = 300.0;    // m above the terrain: below it a landed vehicle stays landed
constexpr double kLandingSpeed = 0.001;     // m/s
constexpr float kReentryTemperature = 100;  // °C: hotter than this while falling is re-entry heating
constexpr float kCooledTemperature = 10;    // °C: cooler than this ends it
constexpr double kCrashSeries = 10.0;       // s of world time between crashes of one series

// Without a loaded world or its settings, the normal difficulty supplies the milestones.
std::array<int, 4> Milestones() {
    const WorldBaseManager* world = Base::worldBase.Get();
    const Difficulty difficulty =
        world && world->settings ? world->settings->difficulty : Difficulty::Normal();
    return difficulty.AltitudeMilestones();
}

bool IsPlayer(const StatsRecorder* recorder) {
    return recorder && recorder->IsPlayer();
}

// The hottest heatable component of the vehicle, ignoring the untracked ones (−infinity); at least 0.
float HighestTemperature(const engine::Component& vehicle) {
    // Asked every frame: the list is kept, and nothing a temperature reads comes back here.
    static thread_local std::vector<World::Drag::HeatModuleBase*> heatables;
    // The list is static and still holds the components of the last vehicle asked about. Clearing
    // it keeps the memory for reuse.
    heatables.clear();
    vehicle.sceneObject()->GetComponentsInChildren(heatables);
    float highest = 0.0f;
    for (const World::Drag::HeatModuleBase* heatable : heatables) {
        const float temperature = heatable->Temperature();
        // NaN and infinities are left out, so one untracked part can't spoil the maximum.
        if (std::isfinite(temperature)) highest = std::max(highest, temperature);
    }
    return highest;
}

}  // namespace

// The record is looked up afresh on each call, because appending can move the vector's contents.
// The name check catches a position that now holds another kind of event; don't keep the pointer
// across changes to the branch.
StatsTracker::Record* StatsTracker::EventRef::Get() const {
    BranchManager* manager = BranchManager::main.Get();
    if (!manager) return nullptr;
    const auto found = manager->branches.find(branch);
    if (found == manager->branches.end() || index >= found->second.logEvents.size()) return nullptr;
    Record& record = found->second.logEvents[index];
    return !record.empty() && record[0] == EventTypeName(kind) ? &record : nullptr;
}

State_Orbit StatsTracker::ClassifyOrbit(const Location& location, bool landed) {
    const Planet* planet = location.planet.Get();
    if (landed || !planet) return State_Orbit::None;
    // Sampled all flight long: the orbit is built in place.
    std::optional<Orbit> orbit;
    if (!Orbit::TryCreateOrbitInPlace(location, false, false, orbit)) return State_Orbit::None;
    const double radius = planet->OrbitRadius();
    // The order matters: an escape path may also dip below the radius or start high, so it is
    // tested first. For a radius of 100 inside the SOI, a periapsis of 90 is Sub and 260 is High;
    // a periapsis of 120 is Trans with an apoapsis of 160 and Low with 140.
    if (orbit->apoapsis > planet->SOI) return State_Orbit::Esc;
    if (orbit->periapsis < radius) return State_Orbit::Sub;
    if (orbit->periapsis > 2.5 * radius) return State_Orbit::High;
    if (orbit->apoapsis > 1.5 * radius) return State_Orbit::Trans;
    return State_Orbit::Low;
}

State_Atmosphere StatsTracker::ClassifyLayer(const Location& location) {
    const Planet* planet = location.planet.Get();
    if (!planet || !planet->HasAtmospherePhysics() || !planet->data.atmospherePhysics)
        return State_Atmosphere::Outside;
    const double height = location.Height();
    const double top = planet->data.atmospherePhysics->height;
    if (height > top) return State_Atmosphere::Outside;
    // The boundary is a fraction of the atmosphere's height. With a top of 100 and a fraction of
    // 0.5, 50 is Lower, 60 and 100 are Upper, and 101 is Outside.
    if (height > top * planet->data.atmospherePhysics->upperAtmosphere) return State_Atmosphere::Upper;
    return State_Atmosphere::Lower;
}

// Taking off needs both speed and height: 50 m/s at 200 m above the terrain stays landed, at 400 m
// it doesn't. Without a planet only the speed counts.
bool StatsTracker::StaysLanded(const Location& location) {
    return location.velocity.magnitude() < kTakeOffSpeed ||
           (location.planet && location.TerrainHeight() < kTakeOffHeight);
}

void StatsTracker::CheckLanded(const Location& location) {
    // The two directions use different limits, so a vehicle near one of them doesn't flip back and
    // forth: one in flight must almost stop to land, and a landed one must clear StaysLanded to
    // take off.
    const bool now = landed ? StaysLanded(location) : location.velocity.magnitude() < kLandingSpeed;
    if (now == landed) return;
    landed = now;
    const double angle = location.position.AngleDegrees();
    if (recorder) recorder->AddEvent(StatsRecorder::NewLandedEvent(landed, angle));
    if (IsPlayer(recorder) && location.planet)
        LogsModule::LogLanded(&StatsRecorder::ShowBigLog, landed, *location.planet, angle, false);
}

void StatsTracker::CheckHeight(const Location& location) {
    const double height = location.Height();
    if (location.planet && LogsModule::IsHome(*location.planet))
        for (const int milestone : Milestones()) {
            // Only an upward crossing counts. Going from 4900 to 5200 passes a milestone at 5000,
            // falling back doesn't, and one long step can pass several.
            if (!(lastHeight <= milestone && height > milestone)) continue;
            if (recorder) recorder->AddEvent(StatsRecorder::NewHeightEvent(milestone));
            if (IsPlayer(recorder)) LogsModule::LogHeight(&StatsRecorder::ShowBigLog, milestone);
        }
    // The height is stored away from home too, so the next comparison starts from the last sample.
    lastHeight = height;
}

void StatsTracker::CheckOrbit(const Location& location) {
    const State_Orbit state = ClassifyOrbit(location, landed);
    if (state == orbit) return;
    if (recorder) recorder->AddEvent(StatsRecorder::NewOrbitEvent(state));
    if (IsPlayer(recorder) && location.planet)
        LogsModule::LogOrbit(&StatsRecorder::ShowBigLog, *location.planet, state, orbit, previousOrbit);
    // The older state is shifted only after the log call, which needs all three. Going Low, Trans,
    // High, the log gets High with Trans and Low before it.
    previousOrbit = orbit;
    orbit = state;
}

void StatsTracker::CheckAtmosphere(const Location& location) {
    const State_Atmosphere layer = ClassifyLayer(location);
    if (layer == atmosphere) return;
    if (recorder) recorder->AddEvent(StatsRecorder::NewLayerEvent(layer));
    if (IsPlayer(recorder) && location.planet)
        LogsModule::LogAtmosphere(&StatsRecorder::ShowBigLog, *location.planet, layer, atmosphere, false);
    atmosphere = layer;
}

void StatsTracker::CheckReentry(const Location& location, const engine::Component& vehicle) {
    const bool heated = World::Drag::Aero::IsInsideAtmosphereAndIsMoving(location);
    const float temperature = heated ? HighestTemperature(vehicle) : 0.0f;
    // Opening and closing use different limits. Falling at 150° opens a record, cooling to 60°
    // keeps it open, and 5° or leaving the atmosphere closes it, so a brief dip doesn't split one
    // re-entry in two.
    if (heated && temperature > kReentryTemperature && location.VerticalVelocity() < 0.0) {
        // A record the history no longer holds is no open record: this heating starts a new one.
        if (reentryEvent && !reentryEvent->Get()) reentryEvent.reset();
        if (!reentryEvent && recorder)
            reentryEvent = recorder->AddEvent(StatsRecorder::NewReentryEvent(temperature));
        Record* record = reentryEvent ? reentryEvent->Get() : nullptr;
        if (!record) return;
        const std::optional<float> stored = StatsRecorder::ReadFloat(*record, 2);
        // The record keeps the peak: a lower reading changes nothing, and an unreadable value is
        // replaced.
        if (!stored || *stored < temperature) {
            // A stored record may be too short to have item 2. Item 1, the time the heating began,
            // is left as it is.
            record->resize(std::max<std::size_t>(record->size(), 3));
            (*record)[2] = StatsRecorder::NewReentryEvent(temperature)[2];
        }
    } else if (!heated || temperature < kCooledTemperature) {
        ClearReentryEvent();
    }
}

void StatsTracker::RecordCrash() {
    const double now = StatsRecorder::WorldTimeNow();
    Record* record = crashEvent ? crashEvent->Get() : nullptr;
    const std::optional<double> last = record ? StatsRecorder::ReadDouble(*record, 3) : std::nullopt;
    const std::optional<int> count = record ? StatsRecorder::ReadInt(*record, 2) : std::nullopt;
    // Each crash is compared with the one before, not the first: crashes at 100, 108 and 117 s
    // make one series of three, and one at 128 s starts another. A count at the int limit also
    // starts anew, as adding one would overflow.
    if (!record || !last || !count || now - *last > kCrashSeries ||
        *count == std::numeric_limits<int>::max()) {
        crashEvent.reset();
        if (recorder) crashEvent = recorder->AddEvent(StatsRecorder::NewCrashEvent(1, now));
    } else {
        // The series keeps the time of its first crash in item 1.
        const Record latest = StatsRecorder::NewCrashEvent(*count + 1, now);
        (*record)[2] = latest[2];
        (*record)[3] = latest[3];
    }
    const engine::Ref<Planet> planet = recorder ? recorder->CurrentPlanet() : engine::Ref<Planet>();
    if (IsPlayer(recorder) && planet) LogsModule::LogCrash(&StatsRecorder::ShowBigLog, *planet);
}

void StatsTracker::ResetForNewPlanet() {
    // Only the references are dropped. The records stay in the history, and later heating or
    // crashes get new ones.
    reentryEvent.reset();
    crashEvent.reset();
    landed = false;
    // No milestone is at or above infinity, so the first height check on the new planet can't
    // count a crossing; it only stores the real height.
    lastHeight = std::numeric_limits<double>::infinity();
    // These are assumptions about a vehicle arriving in flight. The next sample records whatever
    // differs from them.
    orbit = previousOrbit = State_Orbit::Sub;
    atmosphere = State_Atmosphere::Outside;
}

}  // namespace Tavo
