#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace Tavo {

// Items that per-frame drawing reuses instead of making anew: ResetAll, then Get once per thing to show.
// Items are made on demand and never removed; they stay in place, so references from Get stay valid.
template <class T>
class ObjectPool {
public:
    ObjectPool(std::function<T()> create, std::function<void(T&)> reset)
        : create_(std::move(create)), reset_(std::move(reset)) {}

    // The next item not handed out, made with `create` when all are.
    T& Get() {
        if (usedCount_ == items_.size()) items_.push_back(create_());
        return items_[usedCount_++];
    }

    // `reset` on every item ever made, handed out or not, in creation order; then none is handed out.
    void ResetAll() {
        for (T& item : items_) reset_(item);
        usedCount_ = 0;
    }
    // None handed out, without resetting.
    void Rewind() { usedCount_ = 0; }

    const std::deque<T>& Items() const { return items_; }
    int UsedCount() const { return static_cast<int>(usedCount_); }

private:
    std::function<T()> create_;
    std::function<void(T&)> reset_;
    std::deque<T> items_;
    std::size_t usedCount_ = 0;
};

}  // namespace Tavo
