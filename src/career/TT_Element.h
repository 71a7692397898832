#pragma once
#include "src/parts/I_TechTreeData.h"

#include "engine/math/Vector2.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {

// One authored place in the tech tree: which item it shows, under which parent element, and the layout
// anchor. The links and the item are filled in at run time by TechTree::SetupRuntimeDictionary.
struct TT_Element {
    std::string name_ID;         // Name_ID of the item placed here
    std::string parent_Name_ID;  // empty for a root
    // Offset from the parent's attachment point, in panel units; a coordinate of -1 takes its default.
    engine::Vector2 anchor;

    // Run time only.
    std::shared_ptr<const I_TechTreeData> asset;
    TT_Element* parent = nullptr;
    std::optional<std::vector<TT_Element*>> children;  // absent, not empty, without children

    bool HasParent() const { return parent != nullptr; }
    bool HasChildren() const { return children.has_value(); }

    // Where a -1 anchor coordinate puts a node: centred on its parent, this far above its top edge.
    static constexpr float DefaultOffsetX = 0.0f;
    static constexpr float DefaultOffsetY = 80.0f;

    // The anchor with its -1 coordinates replaced by the defaults; says which ones were replaced.
    engine::Vector2 GetOffset(bool* defaultedX = nullptr, bool* defaultedY = nullptr) const {
        const bool x = anchor.x == -1.0f;
        const bool y = anchor.y == -1.0f;
        if (defaultedX) *defaultedX = x;
        if (defaultedY) *defaultedY = y;
        return {x ? DefaultOffsetX : anchor.x, y ? DefaultOffsetY : anchor.y};
    }

    // Normalised points of a node rectangle: the top centre, where children attach, and the bottom centre.
    static constexpr engine::Vector2 TopPivot() { return {0.5f, 1.0f}; }
    static constexpr engine::Vector2 BottomPivot() { return {0.5f, 0.0f}; }
    static constexpr engine::Vector2 GetPivot(bool top) { return top ? TopPivot() : BottomPivot(); }
};

}  // namespace Tavo
