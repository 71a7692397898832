#pragma once
#include "src/foundation/util/OrderedMap.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
class RectTransform;
}

namespace Tavo {

class TechTreeInfoNode;
class TechTreeNode;
class TechTreePartsNode;
class TechTreeUpgradeNode;
class TechTreeView;
struct TT_Element;

// Makes the hub's tech-tree nodes, lines and click wiring from the linked tree, once per hub scene. Trees
// grow upwards: a child's layout box sits on its parent's top edge, shifted by the child's offset. Every
// node is placed in a box of the parts node's size, so rows stay level whatever the kinds in them; lines
// run between the nodes' own edges.
class TechTreeBuilder : public engine::Behaviour {
public:
    static inline engine::Ref<TechTreeBuilder> main;

    // Width of a line segment, in panel units; children within it of their parent get a straight line.
    static constexpr float kLineWidth = 7.0f;
    // Steps up the parent chain before a loop in it is reported.
    static constexpr int kMaxWalk = 21;

    // Template fields. The parts node's rectangle is the layout rectangle of every node.
    engine::Ref<TechTreePartsNode> partsPrefab;
    engine::Ref<TechTreeUpgradeNode> upgradePrefab;
    engine::Ref<TechTreeInfoNode> infoPrefab;
    engine::Ref<engine::RectTransform> linePrefab;  // one straight segment
    engine::Color lockedColor;                      // line to a child not yet unlockable
    engine::Color unlockedColor;                    // ... unlockable but not complete
    engine::Color completeColor;                    // ... complete

    // Builds every root of every view: nodes placed up the parent chain, lines coloured by state.
    void CreateTrees(const std::vector<TechTreeView*>& views);

    // The element's node pivot relative to its tree root's position.
    engine::Vector2 GetNodePosition(const TT_Element& element, bool includeOwnOffset) const;
    // The point of the element's node rectangle at the normalised pivot.
    engine::Vector2 GetPositionAtPivot(const TT_Element& element, engine::Vector2 pivot,
                                       bool includeOwnOffset) const;
    // The parts node template's rectangle, the same for every element.
    engine::Rect GetElementRect(const TT_Element& element) const;

    // (complete, total) over the subtrees of the view's roots: each element counts its item's Value in
    // the total, and in complete when the item IsComplete. Reads TechTree::main, linked; a root code
    // without an element there throws std::out_of_range.
    static std::pair<std::int32_t, std::int32_t> GetProgress(const TechTreeView& view);

protected:
    void OnCreate() override;

private:
    // Working state while one root is built.
    std::vector<TT_Element*> used;                   // the root's subtree in pre-order
    OrderedMap<TT_Element*, TechTreeNode*> created;  // element to its node, in creation order

    void CreateTree(TechTreeView& view, TT_Element& root, engine::Vector2 rootPosition);
    void CreateNode(TechTreeView& view, TT_Element& element);
    void CreateLines(TechTreeView& view, const TT_Element& element, TechTreeNode& node,
                     engine::Vector2 rootPosition);
    void CreateLine(TechTreeView& view, TechTreeNode& child, TechTreeNode* parent,
                    const std::vector<engine::Vector2>& points, std::size_t index, engine::Vector2 size);
    void WireClicks(TechTreeView& view, TechTreeNode& node);
    engine::Color LineColor(const TechTreeNode& child) const;
    // The point at the normalised pivot of the node's own rectangle, placed where the layout puts the
    // element: cards are smaller than the layout's box, and a line has to meet the card, not the box.
    engine::Vector2 PointOnNode(const TT_Element& element, const TechTreeNode* node,
                                engine::Vector2 pivot) const;
    // Size and pivot of the layout rectangle.
    engine::Vector2 LayoutSize() const;
    engine::Vector2 LayoutPivot() const;
};

}  // namespace Tavo
