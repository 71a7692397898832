#pragma once
#include <cstddef>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <stdexcept>
#include <vector>

namespace Tavo {

// A map that keeps its keys in insertion order, for records whose member order is read back or written
// out (saved variables, dictionaries in saves). Assigning to an existing key keeps its place.
template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) Set(key, value);
    }

    // Inserts at the end, or replaces the value in place.
    void Set(const K& key, V value) {
        auto found = index_.find(key);
        if (found != index_.end()) {
            entries_[found->second].second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }

    // Removes the key, keeping the others in order; false when it was missing. Linear in the size.
    bool Erase(const K& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return false;
        const std::size_t at = found->second;
        index_.erase(found);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& entry : index_)
            if (entry.second > at) --entry.second;
        return true;
    }
    bool Contains(const K& key) const { return index_.count(key) > 0; }
    // Null when the key is missing.
    const V* Find(const K& key) const {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    V* Find(const K& key) {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }

    // Like std::map::at: a missing key throws std::out_of_range.
    const V& at(const K& key) const {
        if (const V* value = Find(key)) return *value;
        throw std::out_of_range("OrderedMap::at: no such key");
    }
    V& at(const K& key) {
        if (V* value = Find(key)) return *value;
        throw std::out_of_range("OrderedMap::at: no such key");
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

private:
    std::vector<value_type> entries_;
    std::unordered_map<K, std::size_t> index_;
};

}  // namespace Tavo
