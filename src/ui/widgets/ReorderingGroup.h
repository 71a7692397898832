#pragma once
#include "src/ui/widgets/LayoutMode.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <vector>

namespace engine {
class LayoutGroup;
class RectTransform;
}  // namespace engine

namespace Tavo {

class ReorderingModule;
class ScrollElement;

// The container of a list whose rows the player picks up with a long press and drops elsewhere. It carries
// at most one row at a time, shows a placeholder where that row will land and scrolls the list near its
// edges. Disabling the group drops the carried row.
class ReorderingGroup : public engine::Behaviour {
public:
    static constexpr float kScrollRampTime = 0.2f;  // unscaled seconds from still to full auto-scroll

    // Template fields.
    bool elementsDifferInSize = false;  // search the landing place by laying the list out at each index
    engine::Ref<engine::LayoutGroup> layoutGroup;
    engine::Ref<engine::RectTransform> heldHolder;  // parent of a row while it is carried
    engine::Ref<engine::RectTransform> positionIndicator;
    LayoutMode layoutMode = LayoutMode::Free;
    engine::Vector2 holdOffset{0, 0};  // screen pixels from the pointer to the carried row
    int extraElements = 0;             // children of the container placed before the rows
    engine::Ref<ScrollElement> scrollElement;
    bool scrollHorizontal = false;
    bool scrollVertical = false;
    float scrollSpeed = 200;     // scroll content's local units per second at full speed
    float scrollAreaMargin = 0;  // edge zone inside the scroll frame, in the group's units

    engine::Ref<ReorderingModule> holding;
    std::vector<engine::Ref<ReorderingModule>> modules;
    // Called with the dropped row once it has taken its new sibling index; may be empty.
    std::function<void(ReorderingModule*)> onReorder;

    void Add(ReorderingModule* module);
    void Remove(ReorderingModule* module);

    // Makes the placeholder a child of the group at `siblingIndex`, sized `size` and placed at
    // `worldPosition`.
    void ActivatePositionIndicator(int siblingIndex, engine::Vector3 worldPosition, engine::Vector2 size);
    // Where the placeholder should go for the carried row, or -1 to leave it where it is.
    int GetIndicatorSiblingIndex(ReorderingModule* carried);
    void DeactivatePositionIndicator();

protected:
    void OnDisable() override;

private:
    int SearchByLayout(engine::Vector2 carried);
    int SearchByRows(const ReorderingModule* carried, engine::Vector2 carriedAt);
};

}  // namespace Tavo
