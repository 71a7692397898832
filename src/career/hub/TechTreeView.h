#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

#include <string>
#include <vector>

namespace Tavo {

// The hub's tech-tree panel: the trees it shows, each from one root element. The panel's dragging,
// zooming and node selection come with the hub.
class TechTreeView : public engine::Behaviour {
public:
    struct Root {
        std::string codeName;      // name_ID of a root element
        engine::Vector2 position;  // of the root's node in the tree holder
    };

    std::vector<Root> roots;
};

}  // namespace Tavo
