#pragma once
#include "src/world/maps/OrbitPathNode.h"

#include <memory>
#include <optional>
#include <vector>

namespace Tavo {

// Candidate transfer legs as a tree: each child continues from its parent, siblings are alternatives in the
// order they were found. The caller makes an empty root, a planner fills it, and the caller takes the
// cheapest path. The tree owns its nodes.
class OrbitPathTree {
public:
    std::optional<OrbitPathNode> node;  // none at the root
    OrbitPathTree* parent = nullptr;
    std::vector<std::unique_ptr<OrbitPathTree>> children;

    OrbitPathTree() = default;
    OrbitPathTree(const OrbitPathTree&) = delete;
    OrbitPathTree& operator=(const OrbitPathTree&) = delete;

    OrbitPathTree& AddChild(std::shared_ptr<Orbit> orbit, double cost, OrbitPathNode::Draw draw);
    // First leg first; empty when the tree has no child.
    std::vector<OrbitPathNode> GetCheapestPath() const;
    // The leaf of least summed cost; on equal cost the earlier child, and a NaN cost never replaces one.
    // Null (and cost NaN) for an empty root.
    const OrbitPathTree* FindCheapestLeaf(double& cost) const;
};

}  // namespace Tavo
