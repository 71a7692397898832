#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tavo {

// Small generic helpers over sequences and lists.
class CollectionExtensions {
public:
    // The first element, replaced by each later one for which isBetter(candidate, best) holds; ties keep
    // the earlier element. The empty value for an empty sequence.
    template <class Range, class Better>
    static auto Best(const Range& sequence, Better isBetter) {
        using T = std::decay_t<decltype(*std::begin(sequence))>;
        auto it = std::begin(sequence);
        const auto end = std::end(sequence);
        if (it == end) return T{};
        T best = *it;
        for (++it; it != end; ++it)
            if (isBetter(*it, best)) best = *it;
        return best;
    }

    // The element with the greatest key, the first of equal keys; a NaN key counts below every number.
    // An empty sequence is a programming error and throws std::invalid_argument.
    template <class Range, class KeyOf, class K>
    static auto MaxBy(const Range& sequence, KeyOf keyOf, K& bestKey) {
        using T = std::decay_t<decltype(*std::begin(sequence))>;
        auto it = std::begin(sequence);
        const auto end = std::end(sequence);
        if (it == end) throw std::invalid_argument("CollectionExtensions::MaxBy: empty sequence");
        T best = *it;
        bestKey = keyOf(best);
        for (++it; it != end; ++it) {
            K key = keyOf(*it);
            if (Greater(key, bestKey)) {
                best = *it;
                bestKey = std::move(key);
            }
        }
        return best;
    }

    template <class Range, class Action>
    static void ForEach(const Range& sequence, Action action) {
        for (const auto& element : sequence) action(element);
    }

    template <class Outer>
    static auto Flatten(const Outer& sequences) {
        using Inner = std::decay_t<decltype(*std::begin(sequences))>;
        using T = std::decay_t<decltype(*std::begin(std::declval<const Inner&>()))>;
        std::vector<T> out;
        for (const auto& inner : sequences) out.insert(out.end(), std::begin(inner), std::end(inner));
        return out;
    }

    // Removes every element that `other` contains (by ==); returns how many went.
    template <class T, class Other>
    static int RemoveAllIn(std::vector<T>& list, const Other& other) {
        const auto before = list.size();
        std::erase_if(list, [&](const T& element) {
            return std::find(std::begin(other), std::end(other), element) != std::end(other);
        });
        return static_cast<int>(before - list.size());
    }

    template <class List>
    static bool IsValidIndex(const List& list, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < std::size(list);
    }
    template <class List>
    static bool CanInsertAt(const List& list, int index) {
        return index >= 0 && static_cast<std::size_t>(index) <= std::size(list);
    }

private:
    template <class K>
    static bool Greater(const K& key, const K& best) {
        if constexpr (std::is_floating_point_v<K>) {
            if (std::isnan(key)) return false;
            if (std::isnan(best)) return true;
        }
        return best < key;
    }
};

}  // namespace Tavo
