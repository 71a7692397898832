/*
 * Maps layer names to stable ids and ids to drawing positions, held in one state for the whole
 * program. Reordering rewrites positions and never ids, so ids that renderers store stay usable
 * until Reset. Id 0 is "Default" and stands in for ids out of range.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {
namespace {

// An id is the index into both vectors, so they must grow together and entries must not be removed
// or moved.
struct State {
    std::vector<std::string> names{"Default"};  // by id
    std::vector<int> values{0};                 // by id
};

State& state() {
    static State s;
    return s;
}

int FindId(const State& s, std::string_view name) {
    for (size_t i = 0; i < s.names.size(); ++i)
        if (s.names[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

// With ids Default 0, A 1 and B 2, listing only B gives the order 0, 2, 1, so the values become
// Default 0, B 1, A 2. A name listed twice keeps its first place.
void SortingLayers::SetOrder(const std::vector<std::string>& bottomToTop) {
    State& s = state();
    std::vector<int> order;  // ids bottom to top
    for (const std::string& name : bottomToTop) {
        int id = IdOf(name);
        if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
    }
    if (std::find(order.begin(), order.end(), 0) == order.end()) order.insert(order.begin(), 0);
    // Layers known before but not listed keep their relative order above the listed ones.
    for (size_t id = 0; id < s.names.size(); ++id)
        if (std::find(order.begin(), order.end(), static_cast<int>(id)) == order.end())
            order.push_back(static_cast<int>(id));
    for (size_t position = 0; position < order.size(); ++position)
        s.values[static_cast<size_t>(order[position])] = static_cast<int>(position);
}

int SortingLayers::IdOf(std::string_view name) {
    State& s = state();
    if (name.empty()) return 0;
    int id = FindId(s, name);
    if (id >= 0) return id;
    // The state starts with one layer and never loses it, so there is a maximum to read. The first
    // name added to a fresh state gets id 1 and value 1.
    const int top = *std::max_element(s.values.begin(), s.values.end());
    s.names.emplace_back(name);
    s.values.push_back(top + 1);
    return static_cast<int>(s.names.size() - 1);
}

// Unlike IdOf, an empty name finds nothing here rather than "Default".
std::optional<int> SortingLayers::Find(std::string_view name) {
    const int id = FindId(state(), name);
    if (id < 0) return std::nullopt;
    return id;
}

int SortingLayers::ValueOf(int id) {
    const State& s = state();
    if (id < 0 || static_cast<size_t>(id) >= s.values.size()) return s.values[0];
    return s.values[static_cast<size_t>(id)];
}

// The reference points into the vector, so adding a layer can invalidate it; copy the name to keep
// it.
const std::string& SortingLayers::NameOf(int id) {
    const State& s = state();
    if (id < 0 || static_cast<size_t>(id) >= s.names.size()) return s.names[0];
    return s.names[static_cast<size_t>(id)];
}

std::vector<std::string> SortingLayers::names() {
    const State& s = state();
    std::vector<std::pair<int, std::string>> byValue;
    for (size_t i = 0; i < s.names.size(); ++i) byValue.emplace_back(s.values[i], s.names[i]);
    // Values are unique, so the names in the pairs never decide the order.
    std::sort(byValue.begin(), byValue.end());
    std::vector<std::string> out;
    for (auto& [value, name] : byValue) out.push_back(std::move(name));
    return out;
}

void SortingLayers::Reset() {
    state() = State{};
}

}  // namespace engine
