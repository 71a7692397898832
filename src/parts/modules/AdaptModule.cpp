#include "src/parts/modules/AdaptModule.h"

#include "src/app/services/BuildManager.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/geometry/TransformUtility.h"
#include "src/parts/modules/AdaptTriggerModule.h"
#include "src/parts/modules/MagnetModule.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

// The trigger points of one run by cell, in one flat list sorted by cell (each cell's triggers in the
// order they were added); cells can also be walked in the order they were first filled.
class TriggerGrid {
public:
    struct Slot {
        MagnetModule::Cell cell;
        std::size_t added;  // add order
        AdaptTriggerPoint* trigger;
    };
    using Range = std::pair<const Slot*, const Slot*>;

    void Add(AdaptTriggerPoint& trigger) {
        const std::optional<MagnetModule::Cell> cell = MagnetModule::CellOf(trigger.worldPosition, kCellSize);
        if (!cell) return;  // a position that is not finite touches nothing
        slots_.push_back({*cell, slots_.size(), &trigger});
    }
    // After the last Add.
    void Build() {
        std::ranges::sort(slots_, [](const Slot& a, const Slot& b) {
            return a.cell != b.cell ? a.cell < b.cell : a.added < b.added;
        });
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (i == 0 || slots_[i].cell != slots_[i - 1].cell) starts_.push_back(i);
        starts_.push_back(slots_.size());
        fillOrder_.resize(starts_.size() - 1);
        for (std::size_t c = 0; c < fillOrder_.size(); ++c) fillOrder_[c] = c;
        // A cell's first slot holds its first trigger.
        std::ranges::sort(fillOrder_, [this](std::size_t a, std::size_t b) {
            return slots_[starts_[a]].added < slots_[starts_[b]].added;
        });
    }
    Range Find(const MagnetModule::Cell& cell) const {
        std::size_t low = 0;
        std::size_t high = starts_.size() - 1;
        while (low < high) {
            const std::size_t middle = (low + high) / 2;
            if (slots_[starts_[middle]].cell < cell)
                low = middle + 1;
            else
                high = middle;
        }
        if (low == starts_.size() - 1 || slots_[starts_[low]].cell != cell) return {nullptr, nullptr};
        return CellRange(low);
    }
    std::size_t CellCount() const { return fillOrder_.size(); }
    // The `index`th cell in first-fill order.
    Range FilledCell(std::size_t index) const { return CellRange(fillOrder_[index]); }

private:
    Range CellRange(std::size_t cell) const {
        return {slots_.data() + starts_[cell], slots_.data() + starts_[cell + 1]};
    }

    std::vector<Slot> slots_;
    std::vector<std::size_t> starts_;  // per cell in cell order, and the end
    std::vector<std::size_t> fillOrder_;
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
bool InReachAndFacing(const AdaptPoint& point, const AdaptTriggerPoint& trigger) {
    if (point.reciverType == AdaptReceiverType::Point &&
        (trigger.worldPosition - point.worldPosition).SqrMagnitude() >= kReach * kReach)
        return false;
    return (point.worldNormal + trigger.worldNormal).SqrMagnitude() < kFacing;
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

void Gather(const AdaptPoint& point, AdaptTriggerPoint& trigger, std::vector<Candidate>& out,
            std::size_t begin) {
    for (std::size_t i = begin; i < out.size(); ++i)
        if (out[i].trigger == &trigger) return;
    if (!InReachAndFacing(point, trigger)) return;
    out.push_back({&trigger, (trigger.worldPosition - point.worldPosition).SqrMagnitude()});
}

// One adapt point of a run with its triggers in reach, gathered once in grid order.
struct Entry {
    AdaptModule* module;
    const engine::Transform* transform;  // the module's, looked up once
    AdaptPoint* point;
    std::size_t begin;
    std::size_t end;
};

void GatherAll(Entry& entry, const TriggerGrid& grid, std::vector<Candidate>& out) {
    const AdaptPoint& point = *entry.point;
    entry.begin = out.size();
    const auto gatherRange = [&](TriggerGrid::Range range) {
        for (const TriggerGrid::Slot* slot = range.first; slot != range.second; ++slot)
            Gather(point, *slot->trigger, out, entry.begin);
    };
    if (point.reciverType == AdaptReceiverType::Area) {
        for (std::size_t cell = 0; cell < grid.CellCount(); ++cell) gatherRange(grid.FilledCell(cell));
    } else {
        for (const MagnetModule::Cell& key : MagnetModule::GetDictionaryKeys(point.worldPosition, kCellSize))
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

template <class T>
std::vector<T*> ModulesOf(const std::vector<Part*>& parts) {
    std::vector<T*> out;
    for (Part* part : parts) {
        const std::vector<T*>& own = part->GetModules<T>();
        out.insert(out.end(), own.begin(), own.end());
    }
    return out;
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
    const std::vector<AdaptTriggerModule*> triggerModules = ModulesOf<AdaptTriggerModule>(parts);
    TriggerGrid grid;
    for (AdaptTriggerModule* module : triggerModules) {
        const engine::Transform& transform = *module->transform();
        for (AdaptTriggerPoint& trigger : module->points) {
            trigger.worldPosition = ToWorld(transform, trigger.position.Value());
            trigger.worldNormal = TransformUtility::LocalToWorldDirection(transform, trigger.normal);
            grid.Add(trigger);
        }
    }
    grid.Build();

    // The points in part order; each part's points form one run of entries, which the second pass of a
    // sweep visits with the parts taken backwards.
    std::vector<Entry> entries;
    std::vector<std::size_t> partStarts;
    std::vector<Candidate> gathered;
    partStarts.reserve(parts.size() + 1);
    for (Part* part : parts) {
        partStarts.push_back(entries.size());
        for (AdaptModule* module : part->GetModules<AdaptModule>()) {
            const engine::Transform& transform = *module->transform();
            for (AdaptPoint& point : module->adaptPoints) {
                point.worldPosition = ToWorld(transform, point.position.Value());
                point.worldNormal = TransformUtility::LocalToWorldDirection(transform, point.normal);
                entries.push_back({module, &transform, &point, 0, 0});
            }
        }
    }
    partStarts.push_back(entries.size());
    for (Entry& entry : entries) GatherAll(entry, grid, gathered);

    // Values written in the first sweep can change the trigger values the second one reads. A first sweep
    // that wrote no new value changed nothing the second could read: it would repeat the first exactly.
    std::vector<Candidate> candidates;
    for (int sweep = 0; sweep < 2; ++sweep) {
        for (AdaptTriggerModule* module : triggerModules)
            for (AdaptTriggerPoint& trigger : module->points) trigger.SetOccupied(nullptr);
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
