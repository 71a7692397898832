#pragma once
#include "src/ui/menus/MenuOpenState.h"
#include "src/ui/widgets/AttachWithArrow.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace Tavo {
class Part;
struct PartDrawSettings;
}  // namespace Tavo

namespace Tavo::World {

// The information popup beside a tapped part. For now the scene's one instance, its closing, which the
// flight and build scenes call when the selection goes, and the opening hook they fill once the popup is
// drawn; until then nothing opens.
class PartDrawPopup : public engine::Behaviour {
public:
    static inline engine::Ref<PartDrawPopup> main;

    using Condition = std::function<bool()>;
    using Action = std::function<void()>;
    // Shows the rows of the first part's statistics drawing (given all `parts`) beside `position`; the
    // popup closes when any shown part is destroyed.
    using OpenDrawPart = std::function<MenuOpenState(
        Condition closeCondition, const std::vector<Part*>& parts, const PartDrawSettings& settings,
        AttachWithArrow::PositionGetter position, bool scaleWithBuildCamera, bool skipAnimation,
        Action onOpen, Action onClose)>;
    OpenDrawPart Open_DrawPart = [](Condition, const std::vector<Part*>&, const PartDrawSettings&,
                                    AttachWithArrow::PositionGetter, bool, bool, Action,
                                    Action) { return MenuOpenState(); };

    // Detaches the popup from its part and closes it.
    virtual void Close() {}

protected:
    void OnCreate() override { main = this; }
};

}  // namespace Tavo::World
