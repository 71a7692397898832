#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Tavo {

class InputKey;

// Key actions in the order their keys were first added; keys are compared by identity.
template <class Action>
class KeyActionMap {
public:
    using Entry = std::pair<InputKey*, Action>;

    Action* Find(const InputKey* key) {
        for (Entry& entry : entries_)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    Action& GetOrAdd(InputKey* key) {
        if (Action* found = Find(key)) return *found;
        entries_.emplace_back(key, Action{});
        return entries_.back().second;
    }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }
    // Copies, so an action that adds keys does not disturb the walk.
    std::vector<Entry> Snapshot() const { return entries_; }
    // Whether `test` holds for some key: a frame where none does needs no snapshot.
    template <class Test>
    bool AnyKey(Test test) const {
        for (const Entry& entry : entries_)
            if (test(*entry.first)) return true;
        return false;
    }

private:
    std::vector<Entry> entries_;
};

}  // namespace Tavo
