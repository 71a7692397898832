#include "src/parts/modules/AdaptModule.h"

#include "src/app/services/BuildManager.h"
#include "src/foundation/variables/ComposedChanges.h"
#include "src/foundation/variables/ValueChanges.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/geometry/TransformUtility.h"
#include "src/parts/modules/AdaptTriggerModule.h"
#include "src/parts/modules/MagnetModule.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StructureVersion.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

constexpr float kCellSize = 0.05f;
constexpr float kReach = 0.05f;
constexpr float kFacing = 0.01f;
constexpr float kRangeSlack = 0.001f;
constexpr float kSeparatorOffset = 0.4f;
constexpr float kSeparatorClearance = 0.001f;

engine::Vector2 ToWorld(const engine::Matrix4x4& localToWorld, engine::Vector2 local) {
    return localToWorld.MultiplyPoint3x4({local.x, local.y, 0.0f}).XY();
}

engine::Vector2 ToLocal(const engine::Transform& transform, engine::Vector2 world) {
    return transform.InverseTransformPoint({world.x, world.y, 0.0f}).XY();
}

// Stores only a value that differs bit for bit, so the runs of an unchanged design leave the points and
// triggers clean.
void Store(engine::Vector2& field, engine::Vector2 value) {
    if (std::bit_cast<std::uint64_t>(field) != std::bit_cast<std::uint64_t>(value)) field = value;
}

struct Candidate {
    AdaptTriggerPoint* trigger;
    float sqrDistance;
    std::uint32_t index;  // the trigger's place in the run's trigger list
};

// The trigger points of one run by cell: cells in the order they were first filled, each cell's triggers
// in the order they were added. A cell is found through a flat hash table, so building and looking up cost
// the same per trigger whatever the size of the design. Kept small: a run reads it beside the points.
class TriggerGrid {
public:
    // The trigger's world position and normal are kept here too, so gathering reads only this list.
    struct Slot {
        AdaptTriggerPoint* trigger;
        std::uint32_t index;  // in the run's trigger list
        engine::Vector2 position;
        engine::Vector2 normal;
    };
    // A cell's slots, by their places in the slot list.
    using Range = std::pair<const std::uint32_t*, const std::uint32_t*>;

    void Add(AdaptTriggerPoint& trigger, std::uint32_t index, engine::Vector2 position,
             engine::Vector2 normal) {
        const std::optional<MagnetModule::Cell> cell = MagnetModule::CellOf(position, kCellSize);
        if (!cell) return;  // a position that is not finite touches nothing
        slots_.push_back({&trigger, index, position, normal});
        cellOf_.push_back(*cell);
    }
    void Clear() {
        slots_.clear();
        cellOf_.clear();
    }
    // After the last Add.
    void Build() {
        // At most half full, so probes stay short.
        std::size_t capacity = 16;
        while (capacity < 2 * slots_.size()) capacity *= 2;
        table_.assign(capacity, Bucket{{0, 0}, kEmpty});
        // Numbers the cells in first-fill order (kept in place of each slot's cell), then counts them.
        std::vector<std::uint32_t>& counts = starts_;
        counts.clear();
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            Bucket& bucket = table_[Probe(cellOf_[i])];
            if (bucket.index == kEmpty) {
                bucket = {cellOf_[i], static_cast<std::uint32_t>(counts.size())};
                counts.push_back(0);
            }
            cellOf_[i].first = static_cast<std::int32_t>(bucket.index);
            ++counts[bucket.index];
        }
        // Each cell's start, then the end; each slot goes to its cell's next place.
        std::uint32_t start = 0;
        for (std::uint32_t& count : counts) start += std::exchange(count, start);
        counts.push_back(start);
        order_.resize(slots_.size());
        for (std::size_t i = 0; i < slots_.size(); ++i)
            order_[starts_[static_cast<std::uint32_t>(cellOf_[i].first)]++] = static_cast<std::uint32_t>(i);
        // The placing moved each start to the next cell's.
        for (std::size_t c = counts.size() - 1; c > 0; --c) starts_[c] = starts_[c - 1];
        starts_[0] = 0;
    }
    Range Find(const MagnetModule::Cell& cell) const {
        const Bucket& bucket = table_[Probe(cell)];
        return bucket.index == kEmpty ? Range{nullptr, nullptr} : CellRange(bucket.index);
    }
    std::size_t CellCount() const { return starts_.size() - 1; }
    // The `index`th cell in first-fill order.
    Range FilledCell(std::size_t index) const { return CellRange(index); }
    const Slot& operator[](std::uint32_t place) const { return slots_[place]; }

private:
    struct Bucket {
        MagnetModule::Cell cell;
        std::uint32_t index;  // the cell's place in first-fill order
    };
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

    // Where the cell's bucket is, or the empty one where it would go.
    std::size_t Probe(const MagnetModule::Cell& cell) const {
        const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cell.first)) << 32) |
                                  static_cast<std::uint32_t>(cell.second);
        const std::size_t mask = table_.size() - 1;
        std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (table_[at].index != kEmpty && table_[at].cell != cell) at = (at + 1) & mask;
        return at;
    }
    Range CellRange(std::size_t cell) const {
        return {order_.data() + starts_[cell], order_.data() + starts_[cell + 1]};
    }

    std::vector<Slot> slots_;                 // in add order
    std::vector<MagnetModule::Cell> cellOf_;  // per slot; its cell's number once built
    std::vector<std::uint32_t> order_;        // the slots by cell
    std::vector<std::uint32_t> starts_;       // per cell, and the end
    std::vector<Bucket> table_;
};

bool TypeAccepted(const AdaptPoint& point, AdaptType type) {
    if (type == point.type) return true;
    for (const AdaptExtraType& extra : point.extraTypes)
        if (extra.type == type && extra.apply.Value()) return true;
    return false;
}

float TypeOffset(const AdaptPoint& point, AdaptType type) {
    if (type == point.type) return point.outputOffset;
    for (const AdaptExtraType& extra : point.extraTypes)
        if (extra.type == type && extra.apply.Value()) return extra.outputOffset;
    return 0.0f;
}

bool IsSeparatorTrigger(const AdaptModule& module, const AdaptTriggerPoint& trigger) {
    return module.applySeparatorFix && trigger.outputOffset == kSeparatorOffset;
}

// What cannot change within one run: where the trigger is and which way it faces, against the point.
bool InReachAndFacing(AdaptReceiverType receiver, engine::Vector2 pointPosition, engine::Vector2 pointNormal,
                      engine::Vector2 triggerPosition, engine::Vector2 triggerNormal) {
    if (receiver == AdaptReceiverType::Point &&
        (triggerPosition - pointPosition).SqrMagnitude() >= kReach * kReach)
        return false;
    return (pointNormal + triggerNormal).SqrMagnitude() < kFacing;
}

// Whether another point's claim on the trigger keeps `point` off it.
bool KeptOff(const AdaptModule& module, const AdaptPoint& point, const AdaptTriggerPoint& trigger,
             const AdaptPoint* occupant) {
    return occupant && occupant != &point && (!module.ignoreOccupied || IsSeparatorTrigger(module, trigger));
}

// Where a point's written values are held: in the part's variables, or in the references themselves when
// they are local. A reference is looked up once and keeps what it found; it only turns local when its
// variables go, and that changes the structure, which makes a new layout.
struct Holding {
    const bool* occupied;
    const double* output;
    const double* differenceX;
    const double* differenceY;
};

template <class Reference>
const typename Reference::ValueType* WhereHeld(Reference& reference) {
    return reference.Local() ? &reference.localValue : &reference.Variable()->Value();
}

Holding HoldingOf(AdaptPoint& point) {
    return {WhereHeld(point.isOccupied), WhereHeld(point.output), WhereHeld(point.differenceX),
            WhereHeld(point.differenceY)};
}

// A composed value a run reads only when it comes to it, taken at that first need.
template <class T>
struct Taken {
    T value{};
    bool taken = false;

    template <class Composed>
    T Get(Composed& composed) {
        if (!taken) {
            value = composed.Value();
            taken = true;
        }
        return value;
    }
};

// Copies of the composed values a run reads, side by side, so a run does not visit each point's and
// trigger's large values again. They hold while no composed value has changed since they were taken.
struct PointValues {
    engine::Vector2 position;
    float defaultOutput;
    Taken<float> rangeMin;
    Taken<float> rangeMax;
    Taken<engine::Rect> area;
};
struct TriggerValues {
    engine::Vector2 position;
    Taken<float> output;
};

// Where one adapt point of a run looks for triggers, and its triggers in reach, gathered once in grid
// order. The point's world position and normal are kept here too, so gathering reads only these and the
// grid.
struct Reach {
    engine::Vector2 position;
    engine::Vector2 normal;
    std::uint32_t begin;
    std::uint32_t end;
    AdaptReceiverType receiver;
};

// One adapt point as a sweep reads it, put together from the layout's lists when the sweep comes to it.
struct Entry {
    AdaptModule* module;
    const engine::Transform* transform;  // the module's, looked up once
    AdaptPoint* point;
    PointValues* values;
    std::uint32_t begin;
    std::uint32_t end;
};

// Where a sweep reads the composed values: straight from the points and triggers, or from the kept copies.
struct Live {
    engine::Vector2 Position(const Entry& entry) const { return entry.point->position.Value(); }
    engine::Rect Area(const Entry& entry) const { return entry.point->inputArea.Value(); }
    float RangeMin(const Entry& entry) const { return entry.point->adaptRange.min.Value(); }
    float RangeMax(const Entry& entry) const { return entry.point->adaptRange.max.Value(); }
    float DefaultOutput(const Entry& entry) const { return entry.point->defaultOutput.Value(); }
    float Output(const Candidate& candidate) const { return candidate.trigger->output.Value(); }
};

struct Kept {
    std::vector<TriggerValues>& triggers;

    engine::Vector2 Position(const Entry& entry) const { return entry.values->position; }
    engine::Rect Area(const Entry& entry) const { return entry.values->area.Get(entry.point->inputArea); }
    float RangeMin(const Entry& entry) const {
        return entry.values->rangeMin.Get(entry.point->adaptRange.min);
    }
    float RangeMax(const Entry& entry) const {
        return entry.values->rangeMax.Get(entry.point->adaptRange.max);
    }
    float DefaultOutput(const Entry& entry) const { return entry.values->defaultOutput; }
    float Output(const Candidate& candidate) const {
        return triggers[candidate.index].output.Get(candidate.trigger->output);
    }
};

void Gather(const Reach& entry, const TriggerGrid::Slot& slot, std::vector<Candidate>& out) {
    for (std::size_t i = entry.begin; i < out.size(); ++i)
        if (out[i].trigger == slot.trigger) return;
    if (!InReachAndFacing(entry.receiver, entry.position, entry.normal, slot.position, slot.normal)) return;
    out.push_back({slot.trigger, (slot.position - entry.position).SqrMagnitude(), slot.index});
}

void GatherAll(Reach& entry, const TriggerGrid& grid, std::vector<Candidate>& out) {
    entry.begin = static_cast<std::uint32_t>(out.size());
    const auto gatherRange = [&](TriggerGrid::Range range) {
        for (const std::uint32_t* place = range.first; place != range.second; ++place)
            Gather(entry, grid[*place], out);
    };
    if (entry.receiver == AdaptReceiverType::Area) {
        for (std::size_t cell = 0; cell < grid.CellCount(); ++cell) gatherRange(grid.FilledCell(cell));
    } else {
        for (const MagnetModule::Cell& key : MagnetModule::GetDictionaryKeys(entry.position, kCellSize))
            gatherRange(grid.Find(key));
    }
    entry.end = static_cast<std::uint32_t>(out.size());
}

// What a sweep can change besides claims: switches, types, the area, the position and the trigger's value.
template <class Reader>
bool ValuesAccept(const Reader& reader, const Entry& entry, const Candidate& candidate) {
    const AdaptModule& module = *entry.module;
    const AdaptPoint& point = *entry.point;
    AdaptTriggerPoint& trigger = *candidate.trigger;
    if (trigger.toggle && !trigger.enabled.Value()) return false;
    if (!TypeAccepted(point, trigger.type)) return false;

    if (point.reciverType != AdaptReceiverType::Point) {
        const engine::Vector2 local = ToLocal(*entry.transform, trigger.worldPosition);
        const engine::Rect area = reader.Area(entry);
        if (!(local.x > area.xMin() - kReach && local.x < area.xMax() + kReach &&
              local.y > area.yMin() - kReach && local.y < area.yMax() + kReach))
            return false;
    }
    if (IsSeparatorTrigger(module, trigger)) {
        const engine::Vector2 local = ToLocal(*entry.transform, trigger.worldPosition);
        if (local.y - reader.Position(entry).y < kSeparatorClearance) return false;
    }
    const float value = reader.Output(candidate);
    return value > reader.RangeMin(entry) - kRangeSlack && value < reader.RangeMax(entry) + kRangeSlack;
}

template <class Reader>
float Score(const Reader& reader, AdaptPriority priority, const Entry& entry, const Candidate& candidate) {
    switch (priority) {
        case AdaptPriority::MinDistance:
            return -candidate.sqrDistance;
        case AdaptPriority::MaxDistance:
            return candidate.sqrDistance;
        case AdaptPriority::MinValue:
            return -reader.Output(candidate);
        case AdaptPriority::MaxValue:
            return reader.Output(candidate);
        case AdaptPriority::ClosestValue:
            return -std::abs(reader.DefaultOutput(entry) -
                             (reader.Output(candidate) + candidate.trigger->outputOffset));
    }
    return 0.0f;
}

// Narrows `candidates` (in gathering order) by the point's priorities; the first left wins.
template <class Reader>
const Candidate* Choose(const Reader& reader, const Entry& entry, std::vector<Candidate>& candidates) {
    if (candidates.empty()) return nullptr;
    // A single candidate wins without looking at the point's priorities.
    if (candidates.size() == 1) return &candidates.front();
    const AdaptPoint& point = *entry.point;
    for (auto it = point.priority.begin(); it != point.priority.end() && candidates.size() > 1; ++it) {
        const AdaptPriority priority = *it;
        float best = Score(reader, priority, entry, candidates.front());
        for (const Candidate& c : candidates) best = std::max(best, Score(reader, priority, entry, c));
        std::erase_if(candidates,
                      [&](const Candidate& c) { return Score(reader, priority, entry, c) != best; });
    }
    return &candidates.front();
}

// What a point makes of its chosen trigger: the value to write and, for Area receivers, where the trigger is.
struct Outcome {
    AdaptTriggerPoint* chosen = nullptr;
    std::uint32_t index = 0;  // the chosen trigger's place in the run's trigger list
    float value = 0.0f;
    engine::Vector2 difference{0.0f, 0.0f};
};

template <class Reader>
Outcome OutcomeOf(const Reader& reader, const Entry& entry, const Candidate* candidate) {
    const AdaptPoint& point = *entry.point;
    AdaptTriggerPoint* chosen = candidate ? candidate->trigger : nullptr;
    Outcome outcome{chosen, candidate ? candidate->index : 0, reader.DefaultOutput(entry), {0.0f, 0.0f}};
    if (chosen) {
        outcome.value = reader.Output(*candidate) + TypeOffset(point, chosen->type) + chosen->outputOffset;
        if (point.reciverType == AdaptReceiverType::Area)
            outcome.difference = ToLocal(*entry.transform, chosen->worldPosition) - reader.Position(entry);
    }
    return outcome;
}

// The values a point holds, as a write compares them.
struct Held {
    bool occupied;
    double output;
    double differenceX;
    double differenceY;
};

Held HeldBy(AdaptPoint& point) {
    return {point.isOccupied.Value(), point.output.Double_Reference::Value(),
            point.differenceX.Double_Reference::Value(), point.differenceY.Double_Reference::Value()};
}

// The same read straight from where the values are held.
Held HeldAt(const Holding& holding) {
    return {*holding.occupied, *holding.output, *holding.differenceX, *holding.differenceY};
}

// Not equal also for NaN, so a NaN counts as a change: the second sweep runs, as it always did.
bool Differs(const Held& held, const Outcome& outcome) {
    return held.occupied != (outcome.chosen != nullptr) ||
           !(static_cast<float>(held.output) == outcome.value) ||
           !(static_cast<float>(held.differenceX) == outcome.difference.x) ||
           !(static_cast<float>(held.differenceY) == outcome.difference.y);
}

// A point already holding its outcome keeps the trigger against the points that follow.
bool Keeps(const Held& held, const Outcome& outcome) {
    return static_cast<float>(held.output) == outcome.value &&
           static_cast<float>(held.differenceX) == outcome.difference.x &&
           static_cast<float>(held.differenceY) == outcome.difference.y;
}

// Whether writing the outcome over `held` stores anything.
bool Writes(const Held& held, const Outcome& outcome) {
    return held.occupied != (outcome.chosen != nullptr) ||
           !(held.output == static_cast<double>(outcome.value)) ||
           !(held.differenceX == static_cast<double>(outcome.difference.x)) ||
           !(held.differenceY == static_cast<double>(outcome.difference.y));
}

// Writes the outcome into the point. With `held` (what the point held when nothing had been written yet),
// the leading writes that would keep a value are left out: such a write stores and sets off nothing. Once
// one write is made, its handlers may have changed any value, so the rest are all made. Returns whether a
// write was made.
bool Write(AdaptPoint& point, const Outcome& outcome, const Held* held) {
    bool wrote = !held;
    const bool occupied = outcome.chosen != nullptr;
    if (wrote || held->occupied != occupied) {
        point.isOccupied.SetValue(occupied);
        wrote = true;
    }
    if (wrote || !(held->output == static_cast<double>(outcome.value))) {
        point.output.SetValue(outcome.value);
        wrote = true;
    }
    if (wrote || !(held->differenceX == static_cast<double>(outcome.difference.x))) {
        point.differenceX.SetValue(outcome.difference.x);
        wrote = true;
    }
    if (wrote || !(held->differenceY == static_cast<double>(outcome.difference.y))) {
        point.differenceY.SetValue(outcome.difference.y);
        wrote = true;
    }
    return wrote;
}

// Bit for bit, so a NaN that stays counts as the same and a sign change of zero as another.
bool SameBits(engine::Vector2 a, engine::Vector2 b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The trigger grid and each point's triggers in reach, as the last run of a layout found them. They follow
// only from the triggers' and points' world positions and normals and the points' receiver types, so a run
// that finds all of those as they were takes them over instead of building them again.
struct Gathering {
    TriggerGrid grid;
    std::vector<engine::Vector2> triggerPositions;  // per trigger, as the grid was built from them
    std::vector<engine::Vector2> triggerNormals;
    std::vector<Reach> reaches;  // per point
    std::vector<Candidate> gathered;
    bool valid = false;
    bool inUse = false;  // by a run that a write has set off another from
};

// What a run has to find in the parts before it can start: every trigger point and adapt point with its
// module's transform, in part order. Kept for one part list while no object gains or loses a component or
// a child (the module lists and their points stay as they were made), so the runs between two changes of
// a design walk these flat lists instead of each part's modules and objects.
//
// The modules' world matrices and scales are kept too, side by side, and taken again only for transforms
// that moved since: a transform's matrix and scale follow from its own values and those above it, and
// every change to one of those is counted in the transforms' change counts.
struct Layout {
    struct Trigger {
        AdaptTriggerPoint* trigger;
        std::uint32_t place;  // of its module's transform
    };
    struct Point {
        AdaptModule* module;
        const engine::Transform* transform;
        AdaptPoint* point;
        std::uint32_t place;
    };
    // The part of a world matrix and lossy scale that points and directions in the plane use: the first two
    // rows and the first two scales.
    struct World {
        float rows[2][4];
        float scaleX;
        float scaleY;

        static World Of(const engine::Transform& transform) {
            const engine::Matrix4x4& matrix = transform.localToWorldMatrix();
            const engine::Vector3 scale = transform.lossyScale();
            World world{{}, scale.x, scale.y};
            for (int row = 0; row < 2; ++row)
                for (int col = 0; col < 4; ++col) world.rows[row][col] = matrix(row, col);
            return world;
        }
        // Gives the same first two rows as the transform's matrix, and zeros below.
        engine::Matrix4x4 Matrix() const {
            engine::Matrix4x4 matrix;
            for (int row = 0; row < 2; ++row)
                for (int col = 0; col < 4; ++col) matrix(row, col) = rows[row][col];
            return matrix;
        }
        engine::Vector3 LossyScale() const { return {scaleX, scaleY, 0.0f}; }
    };
    // A transform and those above it, in `chains`.
    struct Watch {
        const engine::Transform* transform;
        std::size_t chainBegin;
        std::size_t chainEnd;
    };

    std::vector<Part*> parts;
    unsigned version = 0;
    std::vector<Trigger> triggers;
    std::vector<Point> points;
    std::vector<Holding> holdings;        // per point; read only when taking the held values again
    std::vector<std::size_t> partStarts;  // each part's first point, and the end

    std::vector<World> worlds;   // per place
    std::vector<Watch> watches;  // per place
    std::vector<const engine::Transform*> chains;
    std::uint64_t seenChanges =
        0;  // engine::Transform::changeCount() when `worlds` were last brought up to date

    std::vector<PointValues> pointValues;      // per point
    std::vector<TriggerValues> triggerValues;  // per trigger
    Gathering gathering;
    bool valuesTaken = false;
    std::uint64_t seenValues = 0;  // Variables::ComposedChanges::count() after they were taken

    // What each point held when last read, side by side: the held values sit in the points' references and
    // the parts' variables, spread over many lines. They hold while no variable or reference value has
    // changed since they were read.
    std::vector<Held> held;  // per point
    bool heldTaken = false;
    std::uint64_t seenWrites = 0;  // Variables::ValueChanges::count() after they were read

    void TakeHeld() {
        if (heldTaken && Variables::ValueChanges::count() == seenWrites) return;
        held.resize(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) held[i] = HeldAt(holdings[i]);
        heldTaken = true;
        seenWrites = Variables::ValueChanges::count();
    }

    // Takes the copies again when any composed value changed since they were taken. The bounds, areas and
    // trigger values are taken at their first read, as a run always read them.
    void TakeValues() {
        if (valuesTaken && Variables::ComposedChanges::count() == seenValues) return;
        triggerValues.resize(triggers.size());
        for (std::size_t i = 0; i < triggers.size(); ++i)
            triggerValues[i] = {triggers[i].trigger->position.Value(), {}};
        pointValues.resize(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            AdaptPoint& point = *points[i].point;
            pointValues[i] = {point.position.Value(), point.defaultOutput.Value(), {}, {}, {}};
        }
        valuesTaken = true;
        seenValues = Variables::ComposedChanges::count();
    }

    std::uint32_t PlaceOf(const engine::Transform* transform) {
        if (!watches.empty() && watches.back().transform == transform)
            return static_cast<std::uint32_t>(watches.size() - 1);
        const auto [found, added] =
            places_.try_emplace(transform, static_cast<std::uint32_t>(watches.size()));
        if (added) {
            const std::size_t begin = chains.size();
            for (const engine::Transform* above = transform; above; above = above->parent())
                chains.push_back(above);
            watches.push_back({transform, begin, chains.size()});
            worlds.push_back(World::Of(*transform));
        }
        return found->second;
    }

    // Takes again the matrices and scales of the transforms that moved since they were taken.
    void Update() {
        const std::uint64_t now = engine::Transform::changeCount();
        if (now == seenChanges) return;
        for (std::size_t place = 0; place < watches.size(); ++place) {
            const Watch& watch = watches[place];
            for (std::size_t i = watch.chainBegin; i < watch.chainEnd; ++i)
                if (chains[i]->lastChange() > seenChanges) {
                    worlds[place] = World::Of(*watch.transform);
                    break;
                }
        }
        seenChanges = now;
    }

private:
    std::unordered_map<const engine::Transform*, std::uint32_t> places_;
};

std::shared_ptr<Layout> LayoutOf(const std::vector<Part*>& parts) {
    // Shared: a value written by a run can set off another run (a switch it feeds), which may replace the
    // kept layout while the first still walks its own.
    static std::shared_ptr<Layout> kept;
    const unsigned version = engine::StructureVersion::current();
    if (kept && kept->version == version && kept->parts == parts) return kept;
    auto made = std::make_shared<Layout>();
    made->parts = parts;
    made->version = version;
    made->seenChanges = engine::Transform::changeCount();
    for (Part* part : parts)
        for (AdaptTriggerModule* module : part->GetModules<AdaptTriggerModule>()) {
            const std::uint32_t place = made->PlaceOf(module->transform());
            for (AdaptTriggerPoint& trigger : module->points) made->triggers.push_back({&trigger, place});
        }
    made->partStarts.reserve(parts.size() + 1);
    for (Part* part : parts) {
        made->partStarts.push_back(made->points.size());
        for (AdaptModule* module : part->GetModules<AdaptModule>()) {
            const engine::Transform* transform = module->transform();
            const std::uint32_t place = made->PlaceOf(transform);
            for (AdaptPoint& point : module->adaptPoints) {
                made->points.push_back({module, transform, &point, place});
                made->holdings.push_back(HoldingOf(point));
            }
        }
    }
    made->partStarts.push_back(made->points.size());
    kept = std::move(made);
    return kept;
}

// One sweep of a run: a claim pass over the points in part order, then an apply pass with the parts taken
// backwards. The claims are kept here beside the triggers' own.
//
// Nothing is written between the claim pass and the apply pass's first write: claims are plain data and a
// read sets nothing off. Until that first write, the apply pass takes over what the claim pass found (which
// triggers each point's values accept, its outcome, the values it holds) instead of reading the points and
// triggers again, and reads claims from the copy here. From the first write on, any value may have changed
// and a nested run may have rewritten the claims, so the rest of the pass reads everything afresh.
class Sweep {
public:
    // Binds the sweep to a run's lists; the sweep's own lists keep their room from earlier runs.
    void Begin(Layout& layout, const std::vector<Reach>& reaches, const std::vector<Candidate>& gathered) {
        layout_ = &layout;
        reaches_ = &reaches;
        gathered_ = &gathered;
        claimOf_.resize(layout.triggers.size());
        had_.resize(layout.triggers.size());
        verdicts_.resize(gathered.size());
        claimed_.resize(gathered.size());
        found_.resize(reaches.size());
    }

    // Returns whether any point's values changed.
    bool Run() {
        layout_->TakeValues();
        // Nothing is written before the claim pass ends, so what the points hold now is what it reads.
        layout_->TakeHeld();
        Reset();
        for (std::size_t i = 0; i < reaches_->size(); ++i) Claim(i);
        const std::vector<std::size_t>& partStarts = layout_->partStarts;
        bool changed = false;
        for (std::size_t part = partStarts.size() - 1; part-- > 0;)
            for (std::size_t i = partStarts[part]; i < partStarts[part + 1]; ++i)
                changed = Apply(i) || changed;
        Settle();
        return changed;
    }

private:
    enum class Verdict : std::uint8_t { Unknown, Accepts, Refuses };
    // What the claim pass found for a point.
    // What the point held then is the layout's copy: nothing retakes it before this sweep's first write,
    // and from that write on it is not read.
    struct Found {
        Outcome outcome;
        bool ignoreOccupied;
    };

    // Drops every claim here, and what the values accepted in the last sweep. The triggers keep theirs until
    // Settle: nothing reads them before a write could, and what they held is noted, so settling touches only
    // the triggers whose claim ends up other than before.
    void Reset() {
        claims_.clear();
        std::map<std::pair<const AdaptTriggerModule*, std::int32_t>, std::uint32_t> shared;
        for (std::size_t i = 0; i < layout_->triggers.size(); ++i) {
            const AdaptTriggerPoint& trigger = *layout_->triggers[i].trigger;
            // Shared points keep one claim in their module, as the triggers do.
            std::uint32_t at = static_cast<std::uint32_t>(claims_.size());
            if (trigger.shareIsOccupied && trigger.owner) {
                at = shared.try_emplace({trigger.owner, trigger.shareIndex}, at).first->second;
                // A shared claim not yet in its module counts as other than any, so settling makes it.
                const auto found = trigger.owner->occupied.find(trigger.shareIndex);
                had_[i] =
                    found == trigger.owner->occupied.end() ? Had{nullptr, false} : Had{found->second, true};
            } else {
                had_[i] = {trigger.occupant, true};
            }
            if (at == claims_.size()) claims_.push_back(nullptr);
            claimOf_[i] = at;
        }
        std::fill(verdicts_.begin(), verdicts_.end(), Verdict::Unknown);
        wrote_ = false;
        settled_ = false;
    }

    // Gives the triggers the claims kept here, as the sweep would have left them by now had it written each
    // claim straight to its trigger. From here on, claims go straight to the triggers too.
    void Settle() {
        if (settled_) return;
        settled_ = true;
        for (std::size_t i = 0; i < layout_->triggers.size(); ++i) {
            AdaptPoint* const claim = claims_[claimOf_[i]];
            if (!had_[i].present || had_[i].claim != claim) layout_->triggers[i].trigger->SetOccupied(claim);
        }
    }

    AdaptPoint*& ClaimOn(std::uint32_t trigger) { return claims_[claimOf_[trigger]]; }

    Entry EntryAt(std::size_t index) const {
        const Layout::Point& point = layout_->points[index];
        const Reach& reach = (*reaches_)[index];
        return {point.module, point.transform, point.point, &layout_->pointValues[index],
                reach.begin,  reach.end};
    }

    // Whether the point may take the `pair`th gathered trigger, by the claims kept here; the values are
    // asked once per sweep.
    bool Accepts(const Entry& entry, std::size_t pair) {
        const Candidate& candidate = (*gathered_)[pair];
        if (KeptOff(*entry.module, *entry.point, *candidate.trigger, ClaimOn(candidate.index))) return false;
        Verdict& verdict = verdicts_[pair];
        if (verdict == Verdict::Unknown)
            verdict = ValuesAccept(Kept{layout_->triggerValues}, entry, candidate) ? Verdict::Accepts
                                                                                   : Verdict::Refuses;
        return verdict == Verdict::Accepts;
    }

    void Claim(std::size_t index) {
        const Entry entry = EntryAt(index);
        candidates_.clear();
        for (std::size_t i = entry.begin; i < entry.end; ++i) {
            claimed_[i] = Accepts(entry, i);
            if (claimed_[i]) candidates_.push_back((*gathered_)[i]);
        }
        Found& found = found_[index];
        const Kept kept{layout_->triggerValues};
        found.outcome = OutcomeOf(kept, entry, Choose(kept, entry, candidates_));
        const Held& held = layout_->held[index];
        found.ignoreOccupied = entry.module->ignoreOccupied;
        if (found.outcome.chosen && !found.ignoreOccupied && Keeps(held, found.outcome))
            SetClaim(found.outcome, *entry.point);
    }

    bool Apply(std::size_t index) {
        const Entry entry = EntryAt(index);
        AdaptPoint& point = *entry.point;
        if (wrote_) {
            // Afresh: the triggers' own claims and the values as they are now.
            candidates_.clear();
            for (std::size_t i = entry.begin; i < entry.end; ++i) {
                AdaptTriggerPoint& trigger = *(*gathered_)[i].trigger;
                if (!KeptOff(*entry.module, point, trigger, trigger.Occupied()) &&
                    ValuesAccept(Live{}, entry, (*gathered_)[i]))
                    candidates_.push_back((*gathered_)[i]);
            }
            const Outcome outcome = OutcomeOf(Live{}, entry, Choose(Live{}, entry, candidates_));
            const bool changed = Differs(HeldBy(point), outcome);
            Write(point, outcome, nullptr);
            if (outcome.chosen && !entry.module->ignoreOccupied) SetClaim(outcome, point);
            return changed;
        }
        const Found& found = found_[index];
        const Held& held = layout_->held[index];
        bool same = true;
        candidates_.clear();
        for (std::size_t i = entry.begin; i < entry.end; ++i) {
            const bool accepted = Accepts(entry, i);
            same = same && accepted == claimed_[i];
            if (accepted) candidates_.push_back((*gathered_)[i]);
        }
        // The same triggers give the same choice, and the same choice the same outcome.
        Outcome outcome = found.outcome;
        if (!same) {
            const Kept kept{layout_->triggerValues};
            const Candidate* chosen = Choose(kept, entry, candidates_);
            if ((chosen ? chosen->trigger : nullptr) != found.outcome.chosen)
                outcome = OutcomeOf(kept, entry, chosen);
        }
        const bool changed = Differs(held, outcome);
        // A write may set off handlers that read claims, or a nested run.
        if (Writes(held, outcome)) Settle();
        wrote_ = Write(point, outcome, &held);
        if (outcome.chosen && !found.ignoreOccupied) SetClaim(outcome, point);
        return changed;
    }

    void SetClaim(const Outcome& outcome, AdaptPoint& point) {
        if (settled_) outcome.chosen->SetOccupied(&point);
        ClaimOn(outcome.index) = &point;
    }

    Layout* layout_ = nullptr;
    const std::vector<Reach>* reaches_ = nullptr;
    const std::vector<Candidate>* gathered_ = nullptr;
    std::vector<std::uint32_t> claimOf_;  // per trigger: where its claim is kept (shared points share one)
    std::vector<AdaptPoint*> claims_;
    // Per trigger: its claim when the sweep began; `present` is false for a shared claim its module lacks.
    struct Had {
        AdaptPoint* claim;
        bool present;
    };
    std::vector<Had> had_;
    std::vector<Verdict> verdicts_;  // per gathered pair
    std::vector<bool> claimed_;      // per gathered pair: accepted in the claim pass
    std::vector<Found> found_;       // per entry
    std::vector<Candidate> candidates_;
    bool wrote_ = false;    // in this apply pass
    bool settled_ = false;  // the triggers hold this sweep's claims
};

// What a run builds and walks, kept from one run to the next.
struct RunLists {
    Sweep sweep;
};

// Lends a run its layout's gathering, or, when an outer run on the same layout still walks that one, a
// gathering of its own made afresh.
class GatheringLoan {
public:
    explicit GatheringLoan(Layout& layout) {
        if (layout.gathering.inUse) {
            own_ = std::make_unique<Gathering>();
            gathering_ = own_.get();
        } else {
            gathering_ = &layout.gathering;
        }
        gathering_->inUse = true;
    }
    ~GatheringLoan() { gathering_->inUse = false; }
    GatheringLoan(const GatheringLoan&) = delete;
    GatheringLoan& operator=(const GatheringLoan&) = delete;

    Gathering& operator*() const { return *gathering_; }

private:
    std::unique_ptr<Gathering> own_;
    Gathering* gathering_;
};

}  // namespace

void AdaptModule::Initialize() {
    if (applyFairingConeFix && original.Value() == -1.0f) original.SetValue(width.Value());
}

void AdaptModule::OnStart() {
    if (BuildManager::main.Get()) {
        for (AdaptPoint& point : adaptPoints)
            for (AdaptExtraType& extra : point.extraTypes)
                extra.apply.OnChange() += engine::Handler<>::Owned(
                    *this, engine::HandlerKey(this), [this] { OnCanAdaptChange(*sceneObject(), started_); });
    }
    started_ = true;
}

void AdaptModule::UpdateAdaptation(const std::vector<Part*>& parts) {
    const std::shared_ptr<Layout> layout = LayoutOf(parts);
    layout->Update();
    layout->TakeValues();
    // The lists of the last run are taken over, keeping their room; a nested run finds none and makes its
    // own.
    static std::unique_ptr<RunLists> spare;
    std::unique_ptr<RunLists> lists = spare ? std::move(spare) : std::make_unique<RunLists>();
    const GatheringLoan loan(*layout);
    Gathering& gathering = *loan;

    const std::size_t triggerCount = layout->triggers.size();
    // Made valid again only once the grid and the gathered lists are whole.
    bool triggersMoved = !std::exchange(gathering.valid, false);
    gathering.triggerPositions.resize(triggerCount);
    gathering.triggerNormals.resize(triggerCount);
    for (std::size_t i = 0; i < triggerCount; ++i) {
        const Layout::Trigger& found = layout->triggers[i];
        AdaptTriggerPoint& trigger = *found.trigger;
        const Layout::World& world = layout->worlds[found.place];
        const engine::Matrix4x4 localToWorld = world.Matrix();
        const engine::Vector2 position = ToWorld(localToWorld, layout->triggerValues[i].position);
        const engine::Vector2 normal =
            TransformUtility::LocalToWorldDirection(localToWorld, world.LossyScale(), trigger.normal);
        Store(trigger.worldPosition, position);
        Store(trigger.worldNormal, normal);
        if (!SameBits(gathering.triggerPositions[i], position) ||
            !SameBits(gathering.triggerNormals[i], normal)) {
            gathering.triggerPositions[i] = position;
            gathering.triggerNormals[i] = normal;
            triggersMoved = true;
        }
    }
    TriggerGrid& grid = gathering.grid;
    if (triggersMoved) {
        grid.Clear();
        for (std::size_t i = 0; i < triggerCount; ++i)
            grid.Add(*layout->triggers[i].trigger, static_cast<std::uint32_t>(i),
                     gathering.triggerPositions[i], gathering.triggerNormals[i]);
        grid.Build();
    }

    // The points in part order; each part's points form one run of entries, which the second pass of a
    // sweep visits with the parts taken backwards.
    std::vector<Reach>& reaches = gathering.reaches;
    std::vector<Candidate>& gathered = gathering.gathered;
    bool pointsMoved = triggersMoved || reaches.size() != layout->points.size();
    reaches.resize(layout->points.size());
    for (std::size_t i = 0; i < layout->points.size(); ++i) {
        const Layout::Point& found = layout->points[i];
        PointValues& values = layout->pointValues[i];
        AdaptPoint& point = *found.point;
        const Layout::World& world = layout->worlds[found.place];
        const engine::Matrix4x4 localToWorld = world.Matrix();
        Store(point.worldPosition, ToWorld(localToWorld, values.position));
        Store(point.worldNormal,
              TransformUtility::LocalToWorldDirection(localToWorld, world.LossyScale(), point.normal));
        Reach& reach = reaches[i];
        if (!SameBits(reach.position, point.worldPosition) || !SameBits(reach.normal, point.worldNormal) ||
            reach.receiver != point.reciverType) {
            reach = {point.worldPosition, point.worldNormal, 0, 0, point.reciverType};
            pointsMoved = true;
        }
    }
    if (pointsMoved) {
        gathered.clear();
        for (Reach& reach : reaches) GatherAll(reach, grid, gathered);
    }
    gathering.valid = true;

    // Values written in the first sweep can change the trigger values the second one reads. A first sweep
    // that wrote no new value changed nothing the second could read: it would repeat the first exactly.
    Sweep& sweep = lists->sweep;
    sweep.Begin(*layout, reaches, gathered);
    for (int i = 0; i < 2; ++i)
        if (!sweep.Run()) break;
    spare = std::move(lists);
}

void AdaptModule::OnCanAdaptChange(engine::SceneObject& object, bool canAdapt) {
    if (!canAdapt) return;
    if (PartHolder* holder = object.GetComponentInParent<PartHolder>(true)) UpdateAdaptation(holder->parts);
}

}  // namespace Tavo
