#pragma once
// Internal to the JSON files of this folder: the only header here that includes the JSON library.
#include <nlohmann/json.hpp>

#include <cassert>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {

// The JSON library's document, with members kept in the order they come.
using JsonTree = nlohmann::ordered_json;

// Fills a JsonTree value by value, as a writer or a parser produces them. Object members are appended
// without the library's search for an equal name (quadratic on large objects), so repeated names stay.
class JsonTreeBuilder {
public:
    explicit JsonTreeBuilder(JsonTree& root) : root_(root) {}

    // Places the value at the current spot and returns where it went.
    JsonTree* Put(JsonTree value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        JsonTree& container = *open_.back();
        if (container.is_array()) {
            auto& array = container.get_ref<JsonTree::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        assert(member_ && "JsonTreeBuilder: a value inside an object needs a key first");
        JsonTree* slot = std::exchange(member_, nullptr);
        *slot = std::move(value);
        return slot;
    }
    void Open(JsonTree container) { open_.push_back(Put(std::move(container))); }
    void Close() {
        assert(!open_.empty() && "JsonTreeBuilder: closing with nothing open");
        open_.pop_back();
    }
    void Key(std::string name) {
        assert(!open_.empty() && open_.back()->is_object() && "JsonTreeBuilder: a key outside an object");
        auto& object = open_.back()->get_ref<JsonTree::object_t&>();
        object.emplace_back(std::move(name), nullptr);
        member_ = &object.back().second;
    }

    bool InArray() const { return !open_.empty() && open_.back()->is_array(); }
    bool InObject() const { return !open_.empty() && open_.back()->is_object(); }
    bool Complete() const { return open_.empty(); }

private:
    JsonTree& root_;
    std::vector<JsonTree*> open_;  // the containers being filled, innermost last
    JsonTree* member_ = nullptr;   // the slot the last key made
};

}  // namespace Tavo
