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
// equal handler, and changes made while an invocation runs apply from the next one. Copies of a list share
// its vector; a change made while the vector is shared or walked replaces it as a whole, any other change
// is made in place, so adding to a list nobody walks costs no copy of its handlers. An invocation walks
// the vector it started with without taking a reference; only when the list lets go of that vector while
// the walk runs (a change, an assignment, its destruction) is a reference handed to the walk. Not
// thread-safe: lists belong to the main thread.
template <class... Args>
class HandlerList {
    static_assert((!std::is_rvalue_reference_v<Args> && ...),
                  "HandlerList: every handler gets the same arguments, so none can be moved from");

public:
    using HandlerType = Handler<Args...>;

    HandlerList() = default;
    HandlerList(const HandlerList& other) : handlers_(other.handlers_) {}
    HandlerList(HandlerList&& other) noexcept {
        other.KeepForRunningInvocations();
        handlers_ = std::move(other.handlers_);
    }
    HandlerList& operator=(const HandlerList& other) {
        if (this != &other) Replace(other.handlers_);
        return *this;
    }
    HandlerList& operator=(HandlerList&& other) noexcept {
        if (this != &other) {
            other.KeepForRunningInvocations();
            Replace(std::move(other.handlers_));
        }
        return *this;
    }
    ~HandlerList() {
        KeepForRunningInvocations();
        for (Invocation* invocation = running_; invocation != nullptr; invocation = invocation->outer)
            invocation->list = nullptr;
    }

    void Add(HandlerType handler) {
        if (OwnsUnwalked()) {
            handlers_->push_back(std::move(handler));
            return;
        }
        auto next = std::make_shared<std::vector<HandlerType>>();
        next->reserve(Count() + 1);
        if (handlers_) next->assign(handlers_->begin(), handlers_->end());
        next->push_back(std::move(handler));
        Replace(std::move(next));
    }

    // Returns whether a handler with this key was there.
    bool Remove(const HandlerKey& key) {
        if (!handlers_) return false;
        const std::vector<HandlerType>& current = *handlers_;
        auto found = std::find_if(current.rbegin(), current.rend(),
                                  [&key](const HandlerType& handler) { return handler.key() == key; });
        if (found == current.rend()) return false;
        if (current.size() == 1) {
            Replace(nullptr);
            return true;
        }
        auto removed = std::prev(found.base());
        if (OwnsUnwalked()) {
            const auto place = handlers_->begin() + (removed - current.begin());
            const HandlerType gone = std::move(*place);  // its captures go once the list is whole again
            handlers_->erase(place);
            return true;
        }
        auto next = std::make_shared<std::vector<HandlerType>>();
        next->reserve(current.size() - 1);
        next->insert(next->end(), current.begin(), removed);
        next->insert(next->end(), std::next(removed), current.end());
        Replace(std::move(next));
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
        if (!handlers_) return;
        Invocation invocation{handlers_.get(), nullptr, running_, this};
        running_ = &invocation;
        const Leave leave{invocation};
        for (const HandlerType& handler : *invocation.walked) handler(args...);
    }

    std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
    bool Empty() const { return !handlers_; }
    void Clear() { Replace(nullptr); }

private:
    using Vector = std::vector<HandlerType>;

    // One running Invoke, on its caller's stack. Handlers may change this list, invoke it again or
    // destroy it while it runs.
    struct Invocation {
        const Vector* walked;
        std::shared_ptr<const Vector> kept;  // set once the list no longer holds `walked`
        Invocation* outer;
        const HandlerList* list;  // null once the list is destroyed
    };
    struct Leave {
        Invocation& invocation;
        ~Leave() {
            if (invocation.list != nullptr) invocation.list->running_ = invocation.outer;
        }
    };

    // Nobody else holds the vector and no invocation walks it: it may change in place.
    bool OwnsUnwalked() const { return handlers_ && handlers_.use_count() == 1 && running_ == nullptr; }

    // Walks that have no reference yet all walk the current vector.
    void KeepForRunningInvocations() {
        for (Invocation* invocation = running_; invocation != nullptr; invocation = invocation->outer)
            if (!invocation->kept) invocation->kept = handlers_;
    }
    void Replace(std::shared_ptr<Vector> next) {
        KeepForRunningInvocations();
        handlers_ = std::move(next);
    }

    std::shared_ptr<Vector> handlers_;       // null when empty, never an empty vector
    mutable Invocation* running_ = nullptr;  // innermost running Invoke of this list
};

}  // namespace engine
