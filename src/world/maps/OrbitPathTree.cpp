/*
 * Builds a tree of transfer legs and reads back the chain of least summed cost by finding its leaf
 * and following the parent pointers up.
 */
#include "src/world/maps/OrbitPathTree.h"

#include <limits>
#include <utility>

namespace Tavo {

OrbitPathTree& OrbitPathTree::AddChild(std::shared_ptr<Orbit> orbit, double cost, OrbitPathNode::Draw draw) {
    auto child = std::make_unique<OrbitPathTree>();
    child->node.emplace(std::move(orbit), cost, std::move(draw));
    // Children live on the heap and cannot be copied, so this pointer and the returned reference
    // stay valid while the list grows.
    child->parent = this;
    children.push_back(std::move(child));
    return *children.back();
}

std::vector<OrbitPathNode> OrbitPathTree::GetCheapestPath() const {
    double cost = 0.0;
    std::vector<const OrbitPathNode*> fromLeaf;
    // The climb stops at the root, which has no node.
    for (const OrbitPathTree* at = FindCheapestLeaf(cost); at && at->node; at = at->parent)
        fromLeaf.push_back(&*at->node);
    std::vector<OrbitPathNode> path;
    path.reserve(fromLeaf.size());
    for (auto it = fromLeaf.rbegin(); it != fromLeaf.rend(); ++it) path.push_back(**it);
    return path;
}

const OrbitPathTree* OrbitPathTree::FindCheapestLeaf(double& cost) const {
    if (children.empty()) {
        if (node) {
            cost = node->cost;
            return this;
        }
        cost = std::numeric_limits<double>::quiet_NaN();
        return nullptr;
    }
    cost = std::numeric_limits<double>::infinity();
    const OrbitPathTree* best = nullptr;
    for (const std::unique_ptr<OrbitPathTree>& child : children) {
        double childCost = 0.0;
        const OrbitPathTree* leaf = child->FindCheapestLeaf(childCost);
        if (!best || childCost < cost) {
            best = leaf;
            cost = childCost;
        }
    }
    // Sums form on the way up: a leg of 100 with children of 40 and 25 reports 125 and the second
    // leaf.
    if (node) cost += node->cost;
    return best;
}

}  // namespace Tavo
