/*
 * Ties one vehicle to one branch of the shared flight history, writing records as things happen
 * and rebuilding the tracker's state from them on load. A record is a list of strings (name, time,
 * then its own items), built by the New...Event functions and read back by the Read... functions,
 * which treat bad text as missing. Sampling drives the tracker's checks and then the challenges,
 * while crashes, flags, rocks and capsule exits arrive as calls. Splits and merges move the
 * recorder to new child branches, so a vehicle's past is found by walking up the first parents.
 * All history access goes through BranchManager::main and has a fallback for when it is absent.
 */
#include "src/stats/StatsRecorder.h"

#include "src/stats/Branch.h"
#include "src/stats/BranchManager.h"
#include "src/stats/EventType.h"

#include "src/app/services/WorldTime.h"
#include "src/foundation/util/NumberText.h"
#include "src/logs/LogsModule.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/Player.h"
#include "src/world/WorldLocation.h"
#include "src/world_base/Planet.h"

#include "engine/core/Handler.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace Tavo {

namespace {

constexpr double kRestoredLandedSpeed = 1.0;  // m/s: a new root slower than this starts landed
constexpr std::size_t kMaxLineage = 1000;     // branches a take-off is looked for in

// The whole item must be one finite number: "12.5" gives 12.5, while "12.5m" stops before its end
// and gives none, as do an empty item and "inf".
std::optional<double> ParseNumber(const StatsRecorder::Record& record, std::size_t item) {
    if (item >= record.size()) return std::nullopt;
    const std::string& text = record[item];
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// ReadBool and HasFlown compare with these exact spellings, so a change here would make stored
// records unreadable.
std::string BoolText(bool value) {
    return value ? "True" : "False";
}

// Items 0 and 1 are the same for every type, so a record's own items start at index 2; that is the
// index the readers use throughout.
StatsRecorder::Record NewRecord(EventType type, std::initializer_list<std::string> items) {
    StatsRecorder::Record record{std::string(EventTypeName(type)), StatsRecorder::GetTimeText()};
    record.insert(record.end(), items);
    return record;
}

// Whether a stored record of `type` has the items a restored tracker reads from it.
bool IsReadable(EventType type, const StatsRecorder::Record& record) {
    // Load dereferences the parsed orbit and layer without a test and relies on this check having
    // passed. A type added to what Load reads needs its own case here.
    switch (type) {
        case EventType::Landed:
            return StatsRecorder::ReadBool(record, 2).has_value();
        case EventType::Orbit:
            return record.size() > 2 && State_OrbitFromName(record[2]).has_value();
        case EventType::Atmosphere:
            return record.size() > 2 && State_AtmosphereFromName(record[2]).has_value();
        case EventType::Reentry:
            return StatsRecorder::ReadFloat(record, 2).has_value();
        // RecordCrash needs both the count and the time to continue a series, so a record with
        // only one of them is passed over.
        case EventType::Crash:
            return StatsRecorder::ReadInt(record, 2) && StatsRecorder::ReadDouble(record, 3);
        default:
            return !record.empty();
    }
}

// The newest readable record of `type` in the branch and its first parents, passing over `skip` matches.
std::optional<StatsTracker::EventRef> FindLastEvent(const BranchManager& manager, int branchId,
                                                    EventType type, int skip) {
    std::unordered_set<int> met;
    // Inserting into `met` fails on an id already visited, which ends the walk on a cycle of
    // parents instead of looping forever.
    for (int id = branchId; id != -1 && met.insert(id).second;) {
        const auto found = manager.branches.find(id);
        if (found == manager.branches.end()) break;
        const std::vector<StatsRecorder::Record>& events = found->second.logEvents;
        // Testing before the decrement lets an unsigned index run down to 0 without wrapping:
        // three events are visited as 2, 1, 0.
        for (std::size_t i = events.size(); i-- > 0;) {
            const StatsRecorder::Record& record = events[i];
            if (record.empty() || record[0] != EventTypeName(type) || !IsReadable(type, record)) continue;
            // The count carries over from branch to branch, so with `skip` 1 the newest match may
            // be in this branch and the returned one in an ancestor.
            if (skip-- > 0) continue;
            return StatsTracker::EventRef{id, i, type};
        }
        // Only the first parent is followed. After a merge that is the branch of the vehicle that
        // went on, so the joined vehicle's events don't count as this one's.
        id = found->second.parentA;
    }
    return std::nullopt;
}

// The landed state the history ends in, back down the first parents: the newest readable landing or
// take-off, else a change of planet (the tracker starts there in flight), else the state the root began
// in. None when the history can't tell: a save from before roots kept it, a lost ancestor or a cycle.
std::optional<bool> LandedAtEnd(const BranchManager& manager, int branchId) {
    const std::string_view landedName = EventTypeName(EventType::Landed);
    const std::string_view planetName = EventTypeName(EventType::Planet);
    std::unordered_set<int> met;
    for (int id = branchId; id != -1 && met.insert(id).second;) {
        const auto found = manager.branches.find(id);
        // A missing ancestor could have held a landing or take-off, so the answer is unknown and
        // the caller decides.
        if (found == manager.branches.end()) return std::nullopt;
        const Branch& branch = found->second;
        for (auto record = branch.logEvents.rbegin(); record != branch.logEvents.rend(); ++record) {
            if (record->empty()) continue;
            // Records are met newest first, so a planet change seen before any readable landing
            // record is the later of the two and settles the state.
            if ((*record)[0] == planetName) return false;
            if ((*record)[0] != landedName) continue;
            // A landing record with an unreadable flag is passed over and the search goes on to
            // older ones.
            if (const std::optional<bool> landed = StatsRecorder::ReadBool(*record, 2)) return landed;
        }
        // The root is reached without a deciding record, so only the state stored when it was
        // created is left to answer.
        if (branch.parentA == -1) return branch.startLanded;
        id = branch.parentA;
    }
    return std::nullopt;
}

// The returned reference holds the position at the time of adding. It stays right while records
// are only appended; erasing an earlier one shifts it.
std::optional<StatsTracker::EventRef> Append(int branchId, StatsRecorder::Record record) {
    BranchManager* manager = BranchManager::main.Get();
    if (!manager || record.empty()) return std::nullopt;
    const auto found = manager->branches.find(branchId);
    if (found == manager->branches.end()) return std::nullopt;
    // The name must be read before the record is moved into the history. An unknown name falls
    // back to Landed, and the reference then finds nothing, because EventRef::Get compares the
    // stored name with the kind.
    const std::optional<EventType> type = EventTypeFromName(record[0]);
    std::vector<StatsRecorder::Record>& events = found->second.logEvents;
    events.push_back(std::move(record));
    return StatsTracker::EventRef{branchId, events.size() - 1, type.value_or(EventType::Landed)};
}

// Without a message drawer the text is dropped.
void Toast(const std::string& text, bool big) {
    if (MsgDrawer* drawer = MsgDrawer::main.Get()) drawer->LogWhenInView(text, big);
}

}  // namespace

// --- records ----------------------------------------------------------------------------------------------

double StatsRecorder::WorldTimeNow() {
    const WorldTime* time = WorldTime::main.Get();
    return time ? time->worldTime : 0.0;
}

// Scaling by 10, rounding and scaling back keeps one decimal: 12.34 becomes 123.4, then 123, then
// 12.3.
std::string StatsRecorder::GetTimeText() {
    return NumberText::Shortest(std::nearbyint(WorldTimeNow() * 10.0) / 10.0);
}

StatsRecorder::Record StatsRecorder::NewLandedEvent(bool landed, double angle) {
    return NewRecord(EventType::Landed, {BoolText(landed), NumberText::Shortest(angle)});
}

StatsRecorder::Record StatsRecorder::NewHeightEvent(int milestone) {
    return NewRecord(EventType::Height, {std::to_string(milestone)});
}

StatsRecorder::Record StatsRecorder::NewOrbitEvent(State_Orbit state) {
    return NewRecord(EventType::Orbit, {std::string(State_OrbitName(state))});
}

StatsRecorder::Record StatsRecorder::NewLayerEvent(State_Atmosphere state) {
    return NewRecord(EventType::Atmosphere, {std::string(State_AtmosphereName(state))});
}

StatsRecorder::Record StatsRecorder::NewReentryEvent(float temperature) {
    return NewRecord(EventType::Reentry, {NumberText::Shortest(temperature)});
}

// The items are the new planet's code name at 2, the angle at 3 and the velocity's x and y at 4
// and 5.
StatsRecorder::Record StatsRecorder::NewPlanetEvent(const std::string& codeName, double angle,
                                                    Double2 velocity) {
    return NewRecord(EventType::Planet, {codeName, NumberText::Shortest(angle),
                                         NumberText::Shortest(velocity.x), NumberText::Shortest(velocity.y)});
}

StatsRecorder::Record StatsRecorder::NewLeftCapsuleEvent(const std::string& astronautName) {
    return NewRecord(EventType::LeftCapsule, {astronautName});
}

StatsRecorder::Record StatsRecorder::NewFlagEvent(double angle) {
    return NewRecord(EventType::Flag, {NumberText::Shortest(angle)});
}

StatsRecorder::Record StatsRecorder::NewRockEvent(double angle) {
    return NewRecord(EventType::CollectRock, {NumberText::Shortest(angle)});
}

// Item 3 is the time of the series' latest crash. It is not rounded here as item 1 is, because
// RecordCrash subtracts it from the current time.
StatsRecorder::Record StatsRecorder::NewCrashEvent(int count, double time) {
    return NewRecord(EventType::Crash, {std::to_string(count), NumberText::Shortest(time)});
}

// Case matters: "true" gives none, just like a missing item.
std::optional<bool> StatsRecorder::ReadBool(const Record& record, std::size_t item) {
    if (item >= record.size()) return std::nullopt;
    if (record[item] == "True") return true;
    if (record[item] == "False") return false;
    return std::nullopt;
}

// The range is tested before the cast because converting a double that doesn't fit an int is
// undefined. "3.0" gives 3, while "3.5" is refused rather than cut to 3.
std::optional<int> StatsRecorder::ReadInt(const Record& record, std::size_t item) {
    const std::optional<double> value = ParseNumber(record, item);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max() ||
        std::trunc(*value) != *value)
        return std::nullopt;
    return static_cast<int>(*value);
}

// A double beyond the float range is refused before the cast, so the result is finite.
std::optional<float> StatsRecorder::ReadFloat(const Record& record, std::size_t item) {
    const std::optional<double> value = ParseNumber(record, item);
    if (!value || std::abs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<double> StatsRecorder::ReadDouble(const Record& record, std::size_t item) {
    return ParseNumber(record, item);
}

// The id and reward are unused, but the signature has to match the callback the LogsModule
// functions are given.
void StatsRecorder::ShowLog(const LogId& /*id*/, double /*reward*/, const std::string& text) {
    Toast(text, false);
}

void StatsRecorder::ShowBigLog(const LogId& /*id*/, double /*reward*/, const std::string& text) {
    Toast(text, true);
}

// --- the vehicle ------------------------------------------------------------------------------------------

void StatsRecorder::ResolveVehicle() {
    // References set from outside are kept; only empty ones are looked up. Sample calls this each
    // time, so a component added later is still found.
    if (!location) location = GetComponent<WorldLocation>();
    if (!player) player = GetComponent<Player>();
}

// A const method can't store what it finds, so it looks the component up itself when
// ResolveVehicle hasn't run yet. A vehicle without a Player component counts as not the player.
bool StatsRecorder::IsPlayer() const {
    const Player* vehicle = player ? player.Get() : GetComponent<Player>();
    return vehicle && vehicle->isPlayer.Value();
}

// The result is empty without a location or a planet, so callers test it before they dereference
// it.
engine::Ref<Planet> StatsRecorder::CurrentPlanet() const {
    const WorldLocation* at = location ? location.Get() : GetComponent<WorldLocation>();
    return at ? at->planet.Value() : engine::Ref<Planet>();
}

Branch* StatsRecorder::CurrentBranch() const {
    BranchManager* manager = BranchManager::main.Get();
    if (!manager) return nullptr;
    const auto found = manager->branches.find(branch);
    return found == manager->branches.end() ? nullptr : &found->second;
}

std::optional<StatsTracker::EventRef> StatsRecorder::AddEvent(Record record) {
    return Append(branch, std::move(record));
}

// --- attaching --------------------------------------------------------------------------------------------

void StatsRecorder::Attach(int branchId, StatsTracker state, ChallengeRecorder::Progress progress,
                           ChallengeRecorder::Completed completed) {
    branch = branchId;
    tracker = std::move(state);
    // The incoming state carries no link to this recorder. It has to be set after the move,
    // because the tracker's checks add no events while it is null.
    tracker.recorder = this;
    challengeRecorder = ChallengeRecorder(std::move(progress), std::move(completed), this);
}

void StatsRecorder::Load(int branchId) {
    ResolveVehicle();
    BranchManager* manager = BranchManager::main.Get();
    if (!manager) {
        // No flight history to attach to: the number is kept, so a saved vehicle keeps its branch.
        branch = branchId;
        return;
    }
    const Location at = location ? location->Value() : Location();
    StatsTracker state;
    // Starting from the present height keeps the first sample from counting milestones already
    // passed. Loaded at 12000 with a milestone at 10000, the vehicle is already above it, so
    // nothing is recorded.
    if (at.planet) state.lastHeight = at.Height();
    // This also catches -1, since the ids given out start at 0.
    if (!manager->branches.contains(branchId)) {
        // Only speed decides here: 0.4 m/s starts landed, 7 m/s starts in flight. It must come
        // before the orbit, because ClassifyOrbit returns None for a landed vehicle.
        state.landed = at.velocity.magnitude() < kRestoredLandedSpeed;
        state.orbit = state.previousOrbit = StatsTracker::ClassifyOrbit(at, state.landed);
        state.atmosphere = StatsTracker::ClassifyLayer(at);
        const int root = manager->CreateRoot();
        // Until the first landing record is written, this is the only thing LandedAtEnd can read
        // for the new branch, so a later load depends on it.
        manager->branches.at(root).startLanded = state.landed;
        Attach(root, std::move(state), {}, {});
        return;
    }
    // The pointer leads into the history itself and is good only until that branch's events
    // change. Everything read through it is copied into `state` before Attach.
    const auto last = [&](EventType type, int skip = 0) -> const Record* {
        const std::optional<StatsTracker::EventRef> found = FindLastEvent(*manager, branchId, type, skip);
        return found ? found->Get() : nullptr;
    };
    // A history that can't tell is judged as a landed vehicle would be kept landed: most such vehicles
    // never left the pad, and read as in flight they would earn a landing the moment they stop.
    state.landed = LandedAtEnd(*manager, branchId).value_or(StatsTracker::StaysLanded(at));
    const Record* orbit = last(EventType::Orbit);
    // Skipping one match gives the orbit before the current one, which CheckOrbit later hands to
    // the log together with it.
    const Record* previousOrbit = last(EventType::Orbit, 1);
    // The parsed value needs no test because FindLastEvent returns readable records only. With no
    // record Sub is assumed, and the next CheckOrbit records any difference.
    state.orbit = orbit ? *State_OrbitFromName((*orbit)[2]) : State_Orbit::Sub;
    state.previousOrbit = previousOrbit ? *State_OrbitFromName((*previousOrbit)[2]) : State_Orbit::Sub;
    const Record* layer = last(EventType::Atmosphere);
    // Unlike the orbit, a missing layer is worked out from the current location, so the first
    // sample sees no change of layer unless the vehicle has moved into another.
    state.atmosphere = layer ? *State_AtmosphereFromName((*layer)[2]) : StatsTracker::ClassifyLayer(at);
    // The last re-entry may be long over. It is adopted anyway, and CheckReentry lets go of it
    // once the vehicle is cool or outside the atmosphere.
    state.reentryEvent = FindLastEvent(*manager, branchId, EventType::Reentry, 0);
    // An old crash does no harm here: RecordCrash compares its time and starts a new series when
    // the gap is too long.
    state.crashEvent = FindLastEvent(*manager, branchId, EventType::Crash, 0);
    auto [progress, completed] = CollectChallengeProgress(branchId);
    Attach(branchId, std::move(state), std::move(progress), std::move(completed));
}

// --- splits and merges ------------------------------------------------------------------------------------

void StatsRecorder::OnSplit(StatsRecorder& a, StatsRecorder& b) {
    BranchManager* manager = BranchManager::main.Get();
    if (!manager || &a == &b) return;
    a.ResolveVehicle();
    b.ResolveVehicle();
    // The old id is needed below to tell a's own record from an ancestor's, and the next lines
    // overwrite it.
    const int oldBranch = a.branch;
    // Both children descend from a's branch. Whatever branch b held before is replaced by Attach
    // at the end.
    const auto [idA, idB] = manager->SplitBranch(a.branch);
    a.branch = idA;

    // The heating goes on in both pieces: each child branch gets its own record of it.
    std::optional<StatsTracker::EventRef> reentryB;
    // The reference is copied before the tracker is told to drop it, so the record can still be
    // found.
    const std::optional<StatsTracker::EventRef> open = a.tracker.reentryEvent;
    a.tracker.ClearReentryEvent();
    if (const Record* record = open ? open->Get() : nullptr) {
        // The temperature is read out before the erase, since `record` points into the vector that
        // is about to change.
        const std::optional<float> temperature = ReadFloat(*record, 2);
        // Only the splitting branch gives its record up: one adopted from an ancestor is shared history.
        if (open->branch == oldBranch) {
            std::vector<Record>& events = manager->branches.at(open->branch).logEvents;
            // Erasing moves the later records down by one, so any position kept for this branch
            // could now be wrong; a's crash reference is dropped below.
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(open->index));
        }
        // If the stored temperature can't be read, neither piece gets a record here, and
        // CheckReentry opens a new one if the heating goes on.
        if (temperature) {
            a.tracker.reentryEvent = Append(idA, NewReentryEvent(*temperature));
            reentryB = Append(idB, NewReentryEvent(*temperature));
        }
    }
    // The next crash of either piece starts its own series on its own branch: a's reference is
    // cleared here and b's is left unset in the state below.
    a.tracker.ClearCrashEvent();

    auto [progress, completed] = a.challengeRecorder.CopyProgress();
    StatsTracker state;
    state.landed = a.tracker.landed;
    state.orbit = a.tracker.orbit;
    state.previousOrbit = a.tracker.previousOrbit;
    state.atmosphere = a.tracker.atmosphere;
    state.lastHeight = a.tracker.lastHeight;
    state.reentryEvent = reentryB;
    // Only the flight state is taken over. Attach links b's tracker to b, so the two recorders no
    // longer share anything that either would update.
    b.Attach(idB, std::move(state), std::move(progress), std::move(completed));
}

void StatsRecorder::OnMerge(StatsRecorder& a, StatsRecorder& b) {
    BranchManager* manager = BranchManager::main.Get();
    if (!manager || &a == &b) return;
    a.ResolveVehicle();
    b.ResolveVehicle();
    // a's branch becomes the first parent, so later history walks follow a's past. b.branch is
    // left alone, and the closing records below go to b's old branch.
    a.branch = manager->MergeBranch(a.branch, b.branch);
    // The open records belong to the old branch. Letting go of them makes later crashes and
    // heating write to the merged one.
    a.tracker.ClearCrashEvent();
    a.tracker.ClearReentryEvent();

    // b's own history ends in the state it joined in.
    const StatsTracker& joined = a.tracker;
    // With b in flight and a landed, b's branch gets a closing landing record; equal states add
    // nothing.
    if (b.tracker.landed != joined.landed) {
        const double angle = b.location ? b.location->position.Value().AngleDegrees() : 0.0;
        Append(b.branch, NewLandedEvent(joined.landed, angle));
    }
    if (b.tracker.orbit != joined.orbit) Append(b.branch, NewOrbitEvent(joined.orbit));
    if (b.tracker.atmosphere != joined.atmosphere) Append(b.branch, NewLayerEvent(joined.atmosphere));

    a.challengeRecorder.Merge(b.challengeRecorder);
    const engine::Ref<Planet> planet = a.CurrentPlanet();
    // The docking is logged only when the vehicle that goes on is the player's and has a planet.
    if (a.IsPlayer() && planet) LogsModule::LogDock(&ShowBigLog, *planet, joined.landed, joined.orbit);
}

// --- actions ----------------------------------------------------------------------------------------------

void StatsRecorder::OnCrash(float impactSpeed) {
    // RecordCrash can only add a record through this link, so it is set here as well in case no
    // Attach or sample has done so.
    tracker.recorder = this;
    tracker.RecordCrash();
    challengeRecorder.OnCrash(impactSpeed);
}

// The event is recorded even without a planet, while the log entry needs one.
void StatsRecorder::OnPlantFlag(double angle) {
    AddEvent(NewFlagEvent(angle));
    if (const engine::Ref<Planet> planet = CurrentPlanet()) LogsModule::LogFlag(&ShowLog, *planet, angle);
}

void StatsRecorder::OnCollectRock(double angle) {
    AddEvent(NewRockEvent(angle));
    if (const engine::Ref<Planet> planet = CurrentPlanet())
        LogsModule::LogCollectedRock(&ShowLog, *planet, angle);
}

void StatsRecorder::OnLeaveCapsule(const std::string& astronautName) {
    AddEvent(NewLeftCapsuleEvent(astronautName));
}

bool StatsRecorder::HasFlown() const {
    const BranchManager* manager = BranchManager::main.Get();
    if (!manager) return false;
    std::vector<const Branch*> lineage;
    std::unordered_set<int> met;
    // A missing ancestor or a cycle ends the walk, and the branches gathered so far are still
    // searched.
    for (int id = branch; id != -1 && met.insert(id).second;) {
        const auto found = manager->branches.find(id);
        if (found == manager->branches.end()) break;
        // Exactly 1000 branches are still searched; finding one more gives up with a message and
        // answers that the vehicle hasn't flown.
        if (lineage.size() == kMaxLineage) {
            Toast("LOOP", false);
            return false;
        }
        lineage.push_back(&found->second);
        id = found->second.parentA;
    }
    const std::string_view landed = EventTypeName(EventType::Landed);
    // The list was filled from the newest branch back, so going through it in reverse starts at
    // the oldest. The first landing record marked "False" is a take-off.
    for (auto it = lineage.rbegin(); it != lineage.rend(); ++it)
        for (const Record& record : (*it)->logEvents)
            if (record.size() > 2 && record[0] == landed && record[2] == "False") return true;
    return false;
}

// --- sampling ---------------------------------------------------------------------------------------------

void StatsRecorder::OnStart() {
    ResolveVehicle();
    if (location) {
        // The subscribed location is remembered apart from `location`, which is public and could
        // be changed, so OnDestroy unsubscribes from the same object.
        subscribed_ = location;
        location->planet.OnChange() +=
            engine::Handler<PlanetArg, PlanetArg>::Bind(this, &StatsRecorder::OnPlanetChange);
    }
    StartRoutine(Sampling());
}

// The handler has to be bound to the same object and method as in OnStart for the removal to
// match. Without a subscription there is nothing to undo.
void StatsRecorder::OnDestroy() {
    if (WorldLocation* at = subscribed_.Get())
        at->planet.OnChange() -=
            engine::Handler<PlanetArg, PlanetArg>::Bind(this, &StatsRecorder::OnPlanetChange);
}

// The loop has no exit of its own. The first sample comes 0.5 to 1.5 s after the start, and the
// later ones follow a second apart.
engine::Routine StatsRecorder::Sampling() {
    // Spread over the second, so that vehicles do not all sample in one frame.
    co_await engine::Seconds{engine::Random::shared().Range(0.5f, 1.5f)};
    while (true) {
        Sample();
        co_await engine::Seconds{1.0f};
    }
}

void StatsRecorder::Sample() {
    ResolveVehicle();
    if (!location || !location->planet.Value()) return;
    // One copy of the location serves all the checks, so they judge the same moment.
    const Location at = location->Value();
    tracker.recorder = this;
    // The landed check goes first because CheckOrbit reads the flag it updates; in the other order
    // a take-off would show in the orbit a sample late.
    tracker.CheckLanded(at);
    tracker.CheckHeight(at);
    tracker.CheckOrbit(at);
    tracker.CheckAtmosphere(at);
    tracker.CheckReentry(at, *this);
    challengeRecorder.Evaluate(at);
}

void StatsRecorder::OnPlanetChange(PlanetArg oldPlanet, PlanetArg newPlanet) {
    // Getting a first planet, losing it or being set to the same one is not a change of sphere, so
    // the state is kept.
    if (!oldPlanet || !newPlanet || oldPlanet.Get() == newPlanet.Get()) return;
    const Double2 position = location ? location->position.Value() : Double2();
    const Double2 velocity = location ? location->velocity.Value() : Double2();
    AddEvent(NewPlanetEvent(newPlanet->codeName, position.AngleDegrees(), velocity));
    if (IsPlayer()) LogsModule::LogChangedSOI(&ShowBigLog, *newPlanet, *oldPlanet);
    // The reset leaves the tracker in flight, which is also how LandedAtEnd reads the planet
    // record just added, so a reload ends in the same landed state.
    tracker.ResetForNewPlanet();
    challengeRecorder.RebuildActive();
}

}  // namespace Tavo
