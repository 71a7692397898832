/*
 * Turns the linked tech tree into nodes, connecting lines and click handlers under a view's tree
 * holder, one root at a time. CreateTrees sets up the dictionary and finds the roots; CreateTree
 * then works in passes over the shared members used and created: clone the nodes, place them and
 * subscribe them to their parents, draw the lines, wire the clicks. The later passes read created,
 * so cloning has to finish first. Positions come from the chain of parents and the parts
 * template's rectangle, not from nodes already placed. GetProgress is static and needs only the
 * linked tree and the view's roots.
 */
#include "src/career/hub/TechTreeBuilder.h"

#include "src/career/InfoAsset.h"
#include "src/career/PartsUnlockAsset.h"
#include "src/career/TT_Element.h"
#include "src/career/TechTree.h"
#include "src/career/TechTreeRules.h"
#include "src/career/UpgradeAsset.h"
#include "src/career/hub/TechTreeInfoNode.h"
#include "src/career/hub/TechTreePartsNode.h"
#include "src/career/hub/TechTreeUpgradeNode.h"
#include "src/career/hub/TechTreeView.h"
#include "src/parts/Part.h"
#include "src/parts/VariantRef.h"
#include "src/translations/TranslationField.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ScrollElement.h"

#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

namespace Tavo {
namespace {

using engine::Vector2;

// Each element once: a root that an authoring slip put inside a loop of parents ends instead of recursing.
void Count(const TT_Element& element, std::set<const TT_Element*>& seen, std::int32_t& complete,
           std::int32_t& total) {
    if (!seen.insert(&element).second) return;
    const std::int32_t value = element.asset->Value();
    total += value;
    if (element.asset->IsComplete()) complete += value;
    if (element.children)
        for (const TT_Element* child : *element.children) Count(*child, seen, complete, total);
}

// The element, then each child's subtree in children order; each element once.
void PreOrder(TT_Element& element, std::set<const TT_Element*>& seen, std::vector<TT_Element*>& out) {
    // The element goes in before its children, so used, and created after it, list a parent ahead
    // of its descendants.
    if (!seen.insert(&element).second) return;
    out.push_back(&element);
    if (element.children)
        for (TT_Element* child : *element.children) PreOrder(*child, seen, out);
}

template <class Node>
Node* Clone(const engine::Ref<Node>& prefab, TechTreeView& view, std::string name) {
    // A missing template throws, since the tree cannot be built without it. A view without a tree
    // holder still gets its nodes, cloned with no parent transform.
    if (!prefab) throw std::logic_error("Tech tree builder: a node template is missing");
    Node* node = engine::CloneObject(*prefab, view.treeHolder ? view.treeHolder->transform() : nullptr);
    if (!node) throw std::logic_error("Tech tree builder: a node template destroyed its copy");
    node->sceneObject()->SetName(std::move(name));
    return node;
}

}  // namespace

void TechTreeBuilder::OnCreate() {
    main = this;
}

// Without a parts template or its rectangle the size is zero, so boxes collapse and only the
// offsets separate the nodes.
Vector2 TechTreeBuilder::LayoutSize() const {
    const engine::RectTransform* rect =
        partsPrefab ? partsPrefab->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->rect().size() : Vector2{0.0f, 0.0f};
}

Vector2 TechTreeBuilder::LayoutPivot() const {
    const engine::RectTransform* rect =
        partsPrefab ? partsPrefab->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->pivot() : Vector2{0.5f, 0.5f};
}

// The element is ignored: one shared box keeps the rows level, whatever kind of node is drawn.
engine::Rect TechTreeBuilder::GetElementRect(const TT_Element&) const {
    const engine::RectTransform* rect =
        partsPrefab ? partsPrefab->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->rect() : engine::Rect{};
}

// Sums the layout from the element up to its root. With a 200 by 100 box and a centred pivot, a
// root lies at (0, 50); its child with offset (30, 20) lies at (0, 50) + (30, 20) + (0, 100) =
// (30, 170).
Vector2 TechTreeBuilder::GetNodePosition(const TT_Element& element, bool includeOwnOffset) const {
    const Vector2 size = LayoutSize();
    const Vector2 pivot = LayoutPivot();
    // From the node's bottom centre to its pivot.
    Vector2 position{size.x * (pivot.x - 0.5f), size.y * (pivot.y - 0.0f)};
    const TT_Element* current = &element;
    for (int steps = 0; current->HasParent(); ++steps) {
        // A chain of up to 21 parents is walked in full. Beyond that the walk logs a warning and
        // keeps the position summed so far, so a loop of parents cannot hang the build.
        if (steps == kMaxWalk) {
            engine::Log::Warning("LOOP: " + current->name_ID + "  " + current->parent_Name_ID);
            break;
        }
        // Onto the parent's top edge, then by the offset.
        position += current->GetOffset() + Vector2{size.x * (0.5f - 0.5f), size.y * (1.0f - 0.0f)};
        current = current->parent;
    }
    // By now current is where the walk stopped, so the flag adds the offset of the top of the
    // chain. The callers here pass false and add the view's root position instead.
    if (includeOwnOffset) position += current->GetOffset();
    return position;
}

// Shifts from the layout pivot to the one asked for. In a 200 by 100 box with a centred pivot,
// asking for (0.5, 1) adds (0, 50), the top edge.
Vector2 TechTreeBuilder::GetPositionAtPivot(const TT_Element& element, Vector2 pivot,
                                            bool includeOwnOffset) const {
    const Vector2 size = LayoutSize();
    const Vector2 own = LayoutPivot();
    return GetNodePosition(element, includeOwnOffset) +
           Vector2{size.x * (pivot.x - own.x), size.y * (pivot.y - own.y)};
}

void TechTreeBuilder::CreateTrees(const std::vector<TechTreeView*>& views) {
    TechTree* tree = TechTree::main.Get();
    if (!tree) throw std::logic_error("Tech tree builder: no tech tree in the scene");
    // Must come before the lookups below, which search elements_Dictionary by code name.
    tree->SetupRuntimeDictionary();
    for (TechTreeView* view : views) {
        if (!view) continue;
        for (const TechTreeView::Root& root : view->roots) {
            const auto found = tree->elements_Dictionary.find(root.codeName);
            if (found == tree->elements_Dictionary.end()) {
                // An unknown root is logged and skipped so that the other trees still get built;
                // GetProgress throws for the same case.
                engine::Log::Error("Tech tree: no root '" + root.codeName + "'");
                continue;
            }
            CreateTree(*view, *found->second, root.position);
        }
    }
    // Both hold raw pointers that matter only during the build, so nothing stale is kept
    // afterwards.
    used.clear();
    created = {};
}

void TechTreeBuilder::CreateTree(TechTreeView& view, TT_Element& root, Vector2 rootPosition) {
    used.clear();
    created = {};
    std::set<const TT_Element*> seen;
    PreOrder(root, seen, used);
    // An element without an item gets no node, yet its children are still built and still keep its
    // box's height in their positions.
    for (TT_Element* element : used)
        if (element->asset) CreateNode(view, *element);

    // Placing and subscribing wait until every node exists. A parent that has no node is left out,
    // and the child then refreshes only on its own completion.
    for (const auto& [element, node] : created) {
        const Vector2 at = GetNodePosition(*element, false) + rootPosition;
        node->transform()->SetLocalPosition({at.x, at.y, 0.0f});
        std::vector<TechTreeNode*> parents;
        if (element->HasParent())
            if (TechTreeNode* const* parent = created.Find(element->parent)) parents.push_back(*parent);
        node->SetupParents(&view, parents);
    }
    for (const auto& [element, node] : created)
        if (element->HasParent()) CreateLines(view, *element, *node, rootPosition);
    for (const auto& [element, node] : created) WireClicks(view, *node);
}

// The item's concrete type picks the template. The upgrade and info branches cast the shared
// pointer because their nodes take shared ownership of the typed asset; the parts branches read
// what they need and pass element.asset on.
void TechTreeBuilder::CreateNode(TechTreeView& view, TT_Element& element) {
    TechTreeNode* node = nullptr;
    const I_TechTreeData* item = element.asset.get();
    if (const auto* variant = dynamic_cast<const VariantRef*>(item)) {
        const Part* part = variant->part.Get();
        const TranslationField* title = part ? part->GetDisplayName() : nullptr;
        auto* parts = Clone(partsPrefab, view, part ? part->sceneObject()->name() : variant->GetNameID());
        node = parts;
        created.Set(&element, node);
        // A single variant goes in as a list of one, so parts and packs share the same node class
        // and preview code.
        parts->Initialize({*variant}, false, title ? title->ToText() : std::string(),
                          variant->GetVariant().cost, element.asset);
    } else if (const auto* pack = dynamic_cast<const PartsUnlockAsset*>(item)) {
        auto* parts = Clone(partsPrefab, view, pack->name);
        node = parts;
        created.Set(&element, node);
        parts->Initialize(pack->parts, pack->center, pack->displayName, pack->cost, element.asset);
    } else if (auto upgrade = std::dynamic_pointer_cast<const UpgradeAsset>(element.asset)) {
        auto* upgradeNode = Clone(upgradePrefab, view, upgrade->name);
        node = upgradeNode;
        created.Set(&element, node);
        upgradeNode->Initialize(std::move(upgrade));
    } else if (auto info = std::dynamic_pointer_cast<const InfoAsset>(element.asset)) {
        auto* infoNode = Clone(infoPrefab, view, info->name);
        node = infoNode;
        created.Set(&element, node);
        infoNode->Initialize(std::move(info));
    } else {
        // An item of another type gets no node and no entry in created, so the later passes skip
        // it.
        return;
    }
    // A new node starts unselected, whatever state the template was left in.
    if (engine::SceneObject* shown = node->unselectedHolder.Get()) shown->SetActive(true);
    if (engine::SceneObject* hidden = node->selectedHolder.Get()) hidden->SetActive(false);
}

Vector2 TechTreeBuilder::PointOnNode(const TT_Element& element, const TechTreeNode* node,
                                     Vector2 pivot) const {
    const engine::RectTransform* rect = node ? engine::RectTransform::Of(node->transform()) : nullptr;
    // Without a node to measure, the point falls back to the layout box, so a line can still be
    // drawn to an element that has no card.
    if (!rect) return GetPositionAtPivot(element, pivot, false);
    const engine::Rect own = rect->rect();
    // The rectangle is relative to the node's pivot. For a centred 160 by 80 card, pivot (0.5, 0)
    // gives (-80 + 80, -40) = (0, -40), while a layout box 100 high would give -50 and leave a gap
    // of 10.
    return GetNodePosition(element, false) +
           Vector2{own.xMin() + own.width * pivot.x, own.yMin() + own.height * pivot.y};
}

void TechTreeBuilder::CreateLines(TechTreeView& view, const TT_Element& element, TechTreeNode& node,
                                  Vector2 rootPosition) {
    TechTreeNode* const* found = created.Find(element.parent);
    TechTreeNode* parent = found ? *found : nullptr;
    // The child's bottom centre and the parent's top centre, on the nodes as drawn.
    const Vector2 b = PointOnNode(element, &node, TT_Element::BottomPivot()) + rootPosition;
    const Vector2 t = PointOnNode(*element.parent, parent, TT_Element::TopPivot()) + rootPosition;
    // A sideways step no wider than the line would make an elbow without a middle piece, so one
    // upright segment is used. From (0, 100) to (5, 140) it is 7 by 47, set at (2.5, 120).
    if (std::abs(b.x - t.x) <= kLineWidth) {
        CreateLine(view, node, parent, {t, b}, 0, {kLineWidth, b.y - t.y + kLineWidth});
        return;
    }
    // An elbow: the vertical pieces overlap the corners by half a width, the middle one stops inside them.
    // It turns halfway between the layout boxes, so the elbows out of one parent line up whatever kinds
    // of node they lead to.
    const float between = (GetPositionAtPivot(element, TT_Element::BottomPivot(), false).y +
                           GetPositionAtPivot(*element.parent, TT_Element::TopPivot(), false).y) *
                              0.5f +
                          rootPosition.y;
    // Cards and boxes differ in size, so the halfway height may fall outside the gap between the
    // cards; the clamp keeps the turn between them. The min and max order the bounds, as
    // std::clamp requires, even when an offset puts the child lower than its parent.
    const float m = std::clamp(between, std::min(t.y, b.y), std::max(t.y, b.y));
    const std::vector<Vector2> points{{t.x, t.y}, {t.x, m}, {b.x, m}, {b.x, b.y}};
    // With t (0, 100), b (60, 140) and m 120, the uprights are 7 by 27 at x 0 and x 60, and the
    // middle piece is 53 by 7 at (30, 120), spanning x 3.5 to 56.5. The pieces meet without
    // overlapping, so a translucent colour does not darken at the corners.
    CreateLine(view, node, parent, points, 0, {kLineWidth, m - t.y + kLineWidth});
    CreateLine(view, node, parent, points, 2, {kLineWidth, b.y - m + kLineWidth});
    CreateLine(view, node, parent, points, 1, {std::abs(b.x - t.x) - kLineWidth, kLineWidth});
}

// Draws the segment from points[index] to points[index + 1], so index must be below the last
// point. The caller supplies the size, including the overlap.
void TechTreeBuilder::CreateLine(TechTreeView& view, TechTreeNode& child, TechTreeNode* parent,
                                 const std::vector<Vector2>& points, std::size_t index, Vector2 size) {
    if (!linePrefab) throw std::logic_error("Tech tree builder: the line template is missing");
    engine::RectTransform* line =
        engine::CloneObject(*linePrefab, view.treeHolder ? view.treeHolder->transform() : nullptr);
    if (!line) return;
    line->sceneObject()->SetName("Line");
    line->Sync();
    line->transform()->SetAsFirstSibling();  // behind the nodes
    const Vector2 middle = (points[index] + points[index + 1]) * 0.5f;
    line->transform()->SetLocalPosition({middle.x, middle.y, 0.0f});
    line->SetSizeDelta(size);

    engine::Graphic* graphic = line->sceneObject()->GetComponent<engine::Graphic>();
    // A template without a Graphic leaves a plain segment that keeps its look and subscribes to
    // nothing.
    if (!graphic) return;
    // Held as a Ref and checked at each call, so a recolour that runs after the child node is gone
    // does nothing.
    engine::Ref<TechTreeNode> node = &child;
    auto recolour = [this, graphic, node] {
        if (const TechTreeNode* n = node.Get()) graphic->SetColor(LineColor(*n));
    };
    // The handlers run only on later completions, so the starting colour is set here.
    recolour();
    child.onComplete += engine::Handler<>::Owned(*graphic, engine::HandlerKey(graphic), recolour);
    // Buying the parent is what makes the child unlockable, and the child raises nothing then.
    if (parent)
        parent->onComplete += engine::Handler<>::Owned(*graphic, engine::HandlerKey(graphic), recolour);
}

// Completion is tested first, so a finished item shows completeColor whatever the unlock rules say
// about it.
engine::Color TechTreeBuilder::LineColor(const TechTreeNode& child) const {
    const I_TechTreeData* item = child.Data();
    if (!item) return lockedColor;
    if (item->IsComplete()) return completeColor;
    return TechTreeRules::IsUnlockable(*item) ? unlockedColor : lockedColor;
}

void TechTreeBuilder::WireClicks(TechTreeView& view, TechTreeNode& node) {
    Button* face = node.element.Get();
    if (!face) return;
    engine::Ref<TechTreeView> panel = &view;
    TechTreeNode* self = &node;
    // The rule is checked at click time, not when wiring, because buying another item can unlock
    // this one later. Clicking passes a delay of zero; a purchase uses a short one.
    face->onClick += engine::Handler<>::Owned(node, engine::HandlerKey(self, 1), [panel, self] {
        const I_TechTreeData* item = self->Data();
        if (item && TechTreeRules::IsUnlockable(*item))
            if (TechTreeView* v = panel.Get()) v->ToggleSelect(self, 0.0f);
    });
    if (ScrollElement* scroller = view.viewScroller.Get()) scroller->RegisterScrolling(face);
}

// The totals run on across the roots, while seen starts afresh for each. A root and two children
// worth 1 each, with the root and one child complete, give (2, 3).
std::pair<std::int32_t, std::int32_t> TechTreeBuilder::GetProgress(const TechTreeView& view) {
    const TechTree* tree = TechTree::main.Get();
    if (!tree) throw std::out_of_range("Tech tree: no tree to count");
    std::int32_t complete = 0;
    std::int32_t total = 0;
    for (const TechTreeView::Root& root : view.roots) {
        std::set<const TT_Element*> seen;
        const auto found = tree->elements_Dictionary.find(root.codeName);
        if (found == tree->elements_Dictionary.end())
            throw std::out_of_range("Tech tree: no root '" + root.codeName + "'");
        Count(*found->second, seen, complete, total);
    }
    return {complete, total};
}

}  // namespace Tavo
