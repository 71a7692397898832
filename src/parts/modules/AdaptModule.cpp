#include "src/parts/modules/AdaptModule.h"

#include "src/app/services/BuildManager.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/geometry/TransformUtility.h"
#include "src/parts/modules/AdaptTriggerModule.h"
#include "src/parts/modules/MagnetModule.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StructureVersion.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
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

engine::Vector2 ToWorld(const engine::Transform& transform, engine::Vector2 local) {
    return transform.TransformPoint({local.x, local.y, 0.0f}).XY();
}

engine::Vector2 ToLocal(const engine::Transform& transform, engine::Vector2 world) {
    return transform.InverseTransformPoint({world.x, world.y, 0.0f}).XY();
}

struct Candidate {
    AdaptTriggerPoint* trigger;
    float sqrDistance;
};

// The trigger points of one run by cell, in one flat list: cells in the order they were first filled,
// each cell's triggers in the order they were added. A cell is found through a flat hash table, so
// building and looking up cost the same per trigger whatever the size of the design.
class TriggerGrid {
public:
    // The trigger's world position and normal are kept here too, so gathering reads only this list.
    struct Slot {
        MagnetModule::Cell cell;
        AdaptTriggerPoint* trigger;
        engine::Vector2 position;
        engine::Vector2 normal;
    };
    using Range = std::pair<const Slot*, const Slot*>;

    void Add(AdaptTriggerPoint& trigger) {
        const std::optional<MagnetModule::Cell> cell = MagnetModule::CellOf(trigger.worldPosition, kCellSize);
        if (!cell) return;  // a position that is not finite touches nothing
        added_.push_back({*cell, &trigger, trigger.worldPosition, trigger.worldNormal});
    }
    // After the last Add.
    void Build() {
        // At most half full, so probes stay short.
        std::size_t capacity = 16;
        while (capacity < 2 * added_.size()) capacity *= 2;
        table_.assign(capacity, Bucket{{0, 0}, kEmpty});
        std::vector<std::uint32_t> cellOf(added_.size());
        std::vector<std::size_t> counts;
        for (std::size_t i = 0; i < added_.size(); ++i) {
            Bucket& bucket = table_[Probe(added_[i].cell)];
            if (bucket.index == kEmpty) {
                bucket = {added_[i].cell, static_cast<std::uint32_t>(counts.size())};
                counts.push_back(0);
            }
            cellOf[i] = bucket.index;
            ++counts[bucket.index];
        }
        starts_.assign(counts.size() + 1, 0);
        for (std::size_t c = 0; c < counts.size(); ++c) starts_[c + 1] = starts_[c] + counts[c];
        slots_.resize(added_.size());
        std::vector<std::size_t> next(starts_.begin(), starts_.end() - 1);
        for (std::size_t i = 0; i < added_.size(); ++i) slots_[next[cellOf[i]]++] = added_[i];
    }
    Range Find(const MagnetModule::Cell& cell) const {
        const Bucket& bucket = table_[Probe(cell)];
        return bucket.index == kEmpty ? Range{nullptr, nullptr} : CellRange(bucket.index);
    }
    std::size_t CellCount() const { return starts_.size() - 1; }
    // The `index`th cell in first-fill order.
    Range FilledCell(std::size_t index) const { return CellRange(index); }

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
        return {slots_.data() + starts_[cell], slots_.data() + starts_[cell + 1]};
    }

    std::vector<Slot> added_;          // in add order
    std::vector<Slot> slots_;          // by cell
    std::vector<std::size_t> starts_;  // per cell, and the end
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

// What a sweep can change: occupants, switches, types, the area, the position and the trigger's value.
bool Accepts(const AdaptModule& module, const engine::Transform& transform, AdaptPoint& point,
             AdaptTriggerPoint& trigger) {
    const AdaptPoint* occupant = trigger.Occupied();
    if (occupant && occupant != &point) {
        if (!module.ignoreOccupied || IsSeparatorTrigger(module, trigger)) return false;
    }
    if (trigger.toggle && !trigger.enabled.Value()) return false;
    if (!TypeAccepted(point, trigger.type)) return false;

    if (point.reciverType != AdaptReceiverType::Point) {
        const engine::Vector2 local = ToLocal(transform, trigger.worldPosition);
        const engine::Rect area = point.inputArea.Value();
        if (!(local.x > area.xMin() - kReach && local.x < area.xMax() + kReach &&
              local.y > area.yMin() - kReach && local.y < area.yMax() + kReach))
            return false;
    }
    if (IsSeparatorTrigger(module, trigger)) {
        const engine::Vector2 local = ToLocal(transform, trigger.worldPosition);
        if (local.y - point.position.Value().y < kSeparatorClearance) return false;
    }
    const float value = trigger.output.Value();
    return value > point.adaptRange.min.Value() - kRangeSlack &&
           value < point.adaptRange.max.Value() + kRangeSlack;
}

float Score(AdaptPriority priority, AdaptPoint& point, const Candidate& candidate) {
    AdaptTriggerPoint& trigger = *candidate.trigger;
    switch (priority) {
        case AdaptPriority::MinDistance:
            return -candidate.sqrDistance;
        case AdaptPriority::MaxDistance:
            return candidate.sqrDistance;
        case AdaptPriority::MinValue:
            return -trigger.output.Value();
        case AdaptPriority::MaxValue:
            return trigger.output.Value();
        case AdaptPriority::ClosestValue:
            return -std::abs(point.defaultOutput.Value() - (trigger.output.Value() + trigger.outputOffset));
    }
    return 0.0f;
}

// Narrows `candidates` (in gathering order) by the point's priorities; the first left wins.
AdaptTriggerPoint* Choose(AdaptPoint& point, std::vector<Candidate>& candidates) {
    if (candidates.empty()) return nullptr;
    for (const AdaptPriority priority : point.priority) {
        if (candidates.size() == 1) break;
        float best = Score(priority, point, candidates.front());
        for (const Candidate& c : candidates) best = std::max(best, Score(priority, point, c));
        std::erase_if(candidates, [&](const Candidate& c) { return Score(priority, point, c) != best; });
    }
    return candidates.front().trigger;
}

// One adapt point of a run with its triggers in reach, gathered once in grid order. The point's world
// position and normal are kept here too, so gathering reads only the entries and the grid.
struct Entry {
    AdaptModule* module;
    const engine::Transform* transform;  // the module's, looked up once
    AdaptPoint* point;
    AdaptReceiverType receiver;
    engine::Vector2 position;
    engine::Vector2 normal;
    std::size_t begin;
    std::size_t end;
};

void Gather(const Entry& entry, const TriggerGrid::Slot& slot, std::vector<Candidate>& out) {
    for (std::size_t i = entry.begin; i < out.size(); ++i)
        if (out[i].trigger == slot.trigger) return;
    if (!InReachAndFacing(entry.receiver, entry.position, entry.normal, slot.position, slot.normal)) return;
    out.push_back({slot.trigger, (slot.position - entry.position).SqrMagnitude()});
}

void GatherAll(Entry& entry, const TriggerGrid& grid, std::vector<Candidate>& out) {
    entry.begin = out.size();
    const auto gatherRange = [&](TriggerGrid::Range range) {
        for (const TriggerGrid::Slot* slot = range.first; slot != range.second; ++slot)
            Gather(entry, *slot, out);
    };
    if (entry.receiver == AdaptReceiverType::Area) {
        for (std::size_t cell = 0; cell < grid.CellCount(); ++cell) gatherRange(grid.FilledCell(cell));
    } else {
        for (const MagnetModule::Cell& key : MagnetModule::GetDictionaryKeys(entry.position, kCellSize))
            gatherRange(grid.Find(key));
    }
    entry.end = out.size();
}

enum class Mode { Claim, Apply };

// In Apply mode, returns whether any of the point's values changed.
bool AdaptPointTo(const Entry& entry, const std::vector<Candidate>& gathered,
                  std::vector<Candidate>& candidates, Mode mode) {
    AdaptModule& module = *entry.module;
    AdaptPoint& point = *entry.point;
    candidates.clear();
    for (std::size_t i = entry.begin; i < entry.end; ++i)
        if (Accepts(module, *entry.transform, point, *gathered[i].trigger)) candidates.push_back(gathered[i]);

    AdaptTriggerPoint* chosen = Choose(point, candidates);
    float value = point.defaultOutput.Value();
    engine::Vector2 difference{0.0f, 0.0f};
    if (chosen) {
        value = chosen->output.Value() + TypeOffset(point, chosen->type) + chosen->outputOffset;
        if (point.reciverType == AdaptReceiverType::Area)
            difference = ToLocal(*entry.transform, chosen->worldPosition) - point.position.Value();
    }

    const bool claims = chosen && !module.ignoreOccupied;
    if (mode == Mode::Apply) {
        // Not equal also for NaN, so a NaN counts as a change: the second sweep runs, as it always did.
        const bool changed =
            point.isOccupied.Value() != (chosen != nullptr) || !(point.output.Value() == value) ||
            !(point.differenceX.Value() == difference.x) || !(point.differenceY.Value() == difference.y);
        point.isOccupied.SetValue(chosen != nullptr);
        point.output.SetValue(value);
        point.differenceX.SetValue(difference.x);
        point.differenceY.SetValue(difference.y);
        if (claims) chosen->SetOccupied(&point);
        return changed;
    }
    // A point already holding this trigger's value keeps the trigger against the points that follow.
    if (claims && point.output.Value() == value && point.differenceX.Value() == difference.x &&
        point.differenceY.Value() == difference.y)
        chosen->SetOccupied(&point);
    return false;
}

// What a run has to find in the parts before it can start: every trigger point and adapt point with its
// module's transform, in part order. Kept for one part list while no object gains or loses a component or
// a child (the module lists and their points stay as they were made), so the runs between two changes of
// a design walk these flat lists instead of each part's modules and objects.
struct Layout {
    struct Trigger {
        AdaptTriggerPoint* trigger;
        const engine::Transform* transform;
    };
    struct Point {
        AdaptModule* module;
        const engine::Transform* transform;
        AdaptPoint* point;
    };
    std::vector<Part*> parts;
    unsigned version = 0;
    std::vector<Trigger> triggers;
    std::vector<Point> points;
    std::vector<std::size_t> partStarts;  // each part's first point, and the end
};

std::shared_ptr<const Layout> LayoutOf(const std::vector<Part*>& parts) {
    // Shared: a value written by a run can set off another run (a switch it feeds), which may replace the
    // kept layout while the first still walks its own.
    static std::shared_ptr<const Layout> kept;
    const unsigned version = engine::StructureVersion::current();
    if (kept && kept->version == version && kept->parts == parts) return kept;
    auto made = std::make_shared<Layout>();
    made->parts = parts;
    made->version = version;
    for (Part* part : parts)
        for (AdaptTriggerModule* module : part->GetModules<AdaptTriggerModule>()) {
            const engine::Transform* transform = module->transform();
            for (AdaptTriggerPoint& trigger : module->points) made->triggers.push_back({&trigger, transform});
        }
    made->partStarts.reserve(parts.size() + 1);
    for (Part* part : parts) {
        made->partStarts.push_back(made->points.size());
        for (AdaptModule* module : part->GetModules<AdaptModule>()) {
            const engine::Transform* transform = module->transform();
            for (AdaptPoint& point : module->adaptPoints) made->points.push_back({module, transform, &point});
        }
    }
    made->partStarts.push_back(made->points.size());
    kept = std::move(made);
    return kept;
}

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
    const std::shared_ptr<const Layout> layout = LayoutOf(parts);
    TriggerGrid grid;
    for (const Layout::Trigger& found : layout->triggers) {
        AdaptTriggerPoint& trigger = *found.trigger;
        trigger.worldPosition = ToWorld(*found.transform, trigger.position.Value());
        trigger.worldNormal = TransformUtility::LocalToWorldDirection(*found.transform, trigger.normal);
        grid.Add(trigger);
    }
    grid.Build();

    // The points in part order; each part's points form one run of entries, which the second pass of a
    // sweep visits with the parts taken backwards.
    std::vector<Entry> entries;
    std::vector<Candidate> gathered;
    entries.reserve(layout->points.size());
    for (const Layout::Point& found : layout->points) {
        AdaptPoint& point = *found.point;
        point.worldPosition = ToWorld(*found.transform, point.position.Value());
        point.worldNormal = TransformUtility::LocalToWorldDirection(*found.transform, point.normal);
        entries.push_back({found.module, found.transform, &point, point.reciverType, point.worldPosition,
                           point.worldNormal, 0, 0});
    }
    for (Entry& entry : entries) GatherAll(entry, grid, gathered);

    // Values written in the first sweep can change the trigger values the second one reads. A first sweep
    // that wrote no new value changed nothing the second could read: it would repeat the first exactly.
    const std::vector<std::size_t>& partStarts = layout->partStarts;
    std::vector<Candidate> candidates;
    for (int sweep = 0; sweep < 2; ++sweep) {
        for (const Layout::Trigger& found : layout->triggers) found.trigger->SetOccupied(nullptr);
        for (const Entry& entry : entries) AdaptPointTo(entry, gathered, candidates, Mode::Claim);
        bool changed = false;
        for (std::size_t part = parts.size(); part-- > 0;)
            for (std::size_t i = partStarts[part]; i < partStarts[part + 1]; ++i)
                changed = AdaptPointTo(entries[i], gathered, candidates, Mode::Apply) || changed;
        if (!changed) break;
    }
}

void AdaptModule::OnCanAdaptChange(engine::SceneObject& object, bool canAdapt) {
    if (!canAdapt) return;
    if (PartHolder* holder = object.GetComponentInParent<PartHolder>(true)) UpdateAdaptation(holder->parts);
}

}  // namespace Tavo
