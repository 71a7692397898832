/*
 * Keeps an ordered part list, its lookup set and two lazily built caches in step, and tells
 * listeners about each change. Every mutator works in the same order: edit the list and set, drop
 * the caches through Changed, then raise the specific event and last the general one. A listener
 * can therefore query the holder from inside its callback and get the new state.
 */
#include "src/parts/PartHolder.h"

#include <algorithm>

namespace Tavo {

void PartHolder::Changed() {
    array_.reset();
    modules_.Clear();
}

void PartHolder::AddParts(const Parts& added) {
    parts.insert(parts.end(), added.begin(), added.end());
    partsSet.insert(added.begin(), added.end());
    Changed();
    onPartsAdded.Invoke(added);
    onPartsChanged.Invoke();
}

void PartHolder::AddPartAtIndex(std::size_t index, Part* part) {
    // An index past the end appends: index 9 in a list of 3 parts inserts at 3.
    parts.insert(parts.begin() + static_cast<std::ptrdiff_t>(std::min(index, parts.size())), part);
    partsSet.insert(part);
    Changed();
    onPartsAdded.Invoke(Parts{part});
    onPartsChanged.Invoke();
}

void PartHolder::RemoveParts(const Parts& removed) {
    for (Part* part : removed) {
        // All entries of a part go, so the set can drop it without a further look at the list.
        std::erase(parts, part);
        partsSet.erase(part);
    }
    Changed();
    onPartsRemoved.Invoke(removed);
    onPartsChanged.Invoke();
}

void PartHolder::RemovePartAtIndex(std::size_t index) {
    Part* part = parts.at(index);
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(index));
    // The same part may be listed twice; the set keeps it while any entry remains.
    if (std::find(parts.begin(), parts.end(), part) == parts.end()) partsSet.erase(part);
    Changed();
    onPartsRemoved.Invoke(Parts{part});
    onPartsChanged.Invoke();
}

void PartHolder::SetParts(const Parts& newParts) {
    // A part in both lists is reported twice: going from {A, B} to {B, C} raises removed {A, B},
    // then added {B, C}.
    const Parts former = std::exchange(parts, newParts);
    partsSet = std::unordered_set<Part*>(newParts.begin(), newParts.end());
    Changed();
    onPartsRemoved.Invoke(former);
    onPartsAdded.Invoke(newParts);
    onPartsChanged.Invoke();
}

void PartHolder::ClearParts() {
    const Parts former = std::exchange(parts, {});
    partsSet.clear();
    Changed();
    onPartsRemoved.Invoke(former);
    onPartsChanged.Invoke();
}

std::shared_ptr<const PartHolder::Parts> PartHolder::GetArray() {
    // A caller still holding the former array keeps it unchanged, since a change only drops the
    // holder's own pointer.
    if (!array_) array_ = std::make_shared<const Parts>(parts);
    return array_;
}

void PartHolder::TrackParts(PartAction onAdded, PartAction onRemoved, Action onRemovedAfter) {
    for (Part* part : parts) onAdded(part);
    onPartsAdded += Subscriber([onAdded](const Parts& added) {
        for (Part* part : added) onAdded(part);
    });
    onPartsRemoved += Subscriber([onRemoved, onRemovedAfter](const Parts& removed) {
        for (Part* part : removed) onRemoved(part);
        if (onRemovedAfter) onRemovedAfter();
    });
}

engine::Handler<const PartHolder::Parts&> PartHolder::Subscriber(std::function<void(const Parts&)> call) {
    // The counter gives each subscription a key of its own under this holder.
    return engine::Handler<const Parts&>::Owned(*this, engine::HandlerKey(this, nextSubscriber_++),
                                                std::move(call));
}

}  // namespace Tavo
