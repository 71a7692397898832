#pragma once
#include "engine/core/Handler.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// An ordered list of handlers called as one event: call order is add order, removal takes the most recent
// equal handler, and changes made while an invocation runs apply from the next one. The vector is never
// changed in place but replaced as a whole, so an invocation keeps the one it started with and copies of
// a list are cheap. Not thread-safe: lists belong to the main thread.
template <class... Args>
class HandlerList {
    static_assert((!std::is_rvalue_reference_v<Args> && ...),
                  "HandlerList: every handler gets the same arguments, so none can be moved from");

public:
    using HandlerType = Handler<Args...>;

    void Add(HandlerType handler) {
        auto next = std::make_shared<std::vector<HandlerType>>();
        next->reserve(Count() + 1);
        if (handlers_) next->assign(handlers_->begin(), handlers_->end());
        next->push_back(std::move(handler));
        handlers_ = std::move(next);
    }

    // Returns whether a handler with this key was there.
    bool Remove(const HandlerKey& key) {
        if (!handlers_) return false;
        const std::vector<HandlerType>& current = *handlers_;
        auto found = std::find_if(current.rbegin(), current.rend(),
                                  [&key](const HandlerType& handler) { return handler.key() == key; });
        if (found == current.rend()) return false;
        if (current.size() == 1) {
            handlers_.reset();
            return true;
        }
        auto removed = std::prev(found.base());
        auto next = std::make_shared<std::vector<HandlerType>>();
        next->reserve(current.size() - 1);
        next->insert(next->end(), current.begin(), removed);
        next->insert(next->end(), std::next(removed), current.end());
        handlers_ = std::move(next);
        return true;
    }

    HandlerList& operator+=(HandlerType handler) {
        Add(std::move(handler));
        return *this;
    }
    HandlerList& operator-=(const HandlerKey& key) {
        Remove(key);
        return *this;
    }
    HandlerList& operator-=(const HandlerType& handler) {
        Remove(handler.key());
        return *this;
    }

    // A handler that throws stops this invocation; the exception reaches the caller.
    void Invoke(Args... args) const {
        // Our own reference: handlers may change this list, or destroy it, while we run.
        const std::shared_ptr<const std::vector<HandlerType>> snapshot = handlers_;
        if (!snapshot) return;
        for (const HandlerType& handler : *snapshot) handler(args...);
    }

    std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
    bool Empty() const { return !handlers_; }
    void Clear() { handlers_.reset(); }

private:
    std::shared_ptr<const std::vector<HandlerType>> handlers_;  // null when empty, never an empty vector
};

}  // namespace engine
