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
};

}  // namespace Tavo
