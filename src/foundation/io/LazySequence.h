#pragma once
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Tavo {

// A sequence computed while the caller iterates. Every begin() starts a fresh pass, so a sequence over the
// file system reads it again each time; failures of the first step surface from begin().
template <class T>
class LazySequence {
public:
    using Next = std::function<std::optional<T>()>;  // yields items until it returns nothing
    using Start = std::function<Next()>;

    explicit LazySequence(Start start) : start_(std::move(start)) {}

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = const T&;
        using pointer = const T*;

        iterator() = default;
        reference operator*() const { return *current_; }
        pointer operator->() const { return &*current_; }
        iterator& operator++() {
            current_ = (*next_)();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& it, std::default_sentinel_t) { return !it.current_; }

    private:
        friend class LazySequence;
        explicit iterator(Next next) : next_(std::make_shared<Next>(std::move(next))) { ++*this; }

        std::shared_ptr<Next> next_;
        std::optional<T> current_;
    };

    iterator begin() const { return iterator(start_()); }
    std::default_sentinel_t end() const { return {}; }

    std::vector<T> ToVector() const {
        std::vector<T> items;
        for (const T& item : *this) items.push_back(item);
        return items;
    }

    // The items for which `pick` gives a value, as that value; lazy like this sequence.
    template <class U, class Pick>
    LazySequence<U> Select(Pick pick) const {
        return LazySequence<U>([start = start_, pick]() -> typename LazySequence<U>::Next {
            return [next = start(), pick]() -> std::optional<U> {
                while (std::optional<T> item = next())
                    if (std::optional<U> picked = pick(*item)) return picked;
                return std::nullopt;
            };
        });
    }

private:
    Start start_;
};

}  // namespace Tavo
