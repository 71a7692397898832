#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Tavo {

class TechTreeView;

// Makes the hub's tech-tree nodes, lines and click wiring from the linked tree, once per hub scene.
class TechTreeBuilder : public engine::Behaviour {
public:
    static inline engine::Ref<TechTreeBuilder> main;

    // Builds every root of every view: nodes placed up the parent chain, lines coloured by state.
    void CreateTrees(const std::vector<TechTreeView*>& views);

    // (complete, total) over the subtrees of the view's roots: each element counts its item's Value in
    // the total, and in complete when the item IsComplete. Reads TechTree::main, linked; a root code
    // without an element there throws std::out_of_range.
    static std::pair<std::int32_t, std::int32_t> GetProgress(const TechTreeView& view);
};

}  // namespace Tavo
