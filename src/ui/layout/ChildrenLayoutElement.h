#pragma once
#include "src/ui/layout/LayoutElement.h"

#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class LayoutGroup;
}

namespace Tavo {

// A holder of independent roots: lays out each child as a root of its own. Never a sized child.
class ChildrenLayoutElement : public LayoutElement {
public:
    engine::Ref<engine::LayoutGroup> layoutGroup;
    std::vector<engine::Ref<LayoutElement>> children;

    void AddChild(LayoutElement* child);
    void ActAsRoot() override;
    // Not supported: fail with a not-implemented error.
    engine::Vector2 ComputePreferredSize() override;
    void ApplySize(engine::Vector2 size) override;

protected:
    void OnCreate() override;
};

}  // namespace Tavo
