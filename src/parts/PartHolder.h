#pragma once
#include "src/parts/ModuleCache.h"
#include "src/parts/Part.h"

#include "engine/core/Behaviour.h"
#include "engine/core/HandlerList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace Tavo {

// The ordered parts of one rocket or build grid. Everything that follows the parts listens to its events,
// and module questions over all parts are answered here, cached until the next change. A change is
// complete (list, set, caches) before any event is raised.
class PartHolder : public engine::Behaviour {
public:
    using Parts = std::vector<Part*>;

    Parts parts;  // the craft's order everywhere: saves, drawing, iteration
    std::unordered_set<Part*> partsSet;
    engine::HandlerList<const Parts&> onPartsAdded;
    engine::HandlerList<const Parts&> onPartsRemoved;
    engine::HandlerList<> onPartsChanged;  // after every change, after the added or removed event

    void AddParts(const Parts& added);
    void AddPartAtIndex(std::size_t index, Part* part);
    // Listeners get the whole array, also parts that were not held.
    void RemoveParts(const Parts& removed);
    void RemovePartAtIndex(std::size_t index);
    void SetParts(const Parts& newParts);
    void ClearParts();

    // The same array object until the next change.
    std::shared_ptr<const Parts> GetArray();
    bool ContainsPart(Part* part) const { return partsSet.contains(part); }

    // Every part's modules of type T, in part order.
    template <class T>
    const std::vector<T*>& GetModules() {
        return modules_.Modules<T>([this](std::vector<T*>& out) {
            for (Part* part : parts) {
                const std::vector<T*>& own = part->GetModules<T>();
                out.insert(out.end(), own.begin(), own.end());
            }
        });
    }
    template <class T>
    std::int32_t GetModuleCount() {
        return modules_.ModuleCount<T>([this] {
            std::int32_t sum = 0;
            for (Part* part : parts) sum += part->GetModuleCount<T>();
            return sum;
        });
    }
    template <class T>
    bool HasModule() {
        return GetModuleCount<T>() > 0;
    }

    using PartAction = std::function<void(Part*)>;
    using Action = std::function<void()>;
    // Calls onAdded for every held part now, then follows every change. Subscriptions last as long as the
    // holder.
    void TrackParts(PartAction onAdded, PartAction onRemoved, Action onRemovedAfter);

    template <class T>
    void TrackModules(std::function<void(T*)> onAdded, std::function<void(T*)> onRemoved,
                      Action onRemovedAfter) {
        for (T* module : GetModules<T>()) onAdded(module);
        onPartsAdded += Subscriber([onAdded](const Parts& added) {
            for (Part* part : added)
                for (T* module : part->GetModules<T>()) onAdded(module);
        });
        onPartsRemoved += Subscriber([onRemoved, onRemovedAfter](const Parts& removed) {
            for (Part* part : removed)
                for (T* module : part->GetModules<T>()) onRemoved(module);
            if (onRemovedAfter) onRemovedAfter();
        });
    }

private:
    engine::Handler<const Parts&> Subscriber(std::function<void(const Parts&)> call);
    // Drops what depends on the list; the parts' own caches are left alone.
    void Changed();

    std::shared_ptr<const Parts> array_;
    ModuleCache modules_;
    std::uint64_t nextSubscriber_ = 0;
};

}  // namespace Tavo
