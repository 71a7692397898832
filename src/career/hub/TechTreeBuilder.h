#pragma once
#include "engine/core/Behaviour.h"

#include <cstdint>
#include <utility>

namespace Tavo {

class TechTreeView;

// Makes the hub's tech-tree nodes from the linked tree; the node layout comes with the hub. Here: the
// research progress the hub shows.
class TechTreeBuilder : public engine::Behaviour {
public:
    // (complete, total) over the subtrees of the view's roots: each element counts its item's Value in
    // the total, and in complete when the item IsComplete. Reads TechTree::main, linked; a root code
    // without an element there throws std::out_of_range.
    static std::pair<std::int32_t, std::int32_t> GetProgress(const TechTreeView& view);
};

}  // namespace Tavo
