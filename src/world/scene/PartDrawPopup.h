#pragma once
#include "src/ui/menus/MenuOpenState.h"
#include "src/ui/widgets/AttachWithArrow.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Tavo {
class Part;
class StatsMenu;
struct PartDrawSettings;
}  // namespace Tavo

namespace Tavo::World {

// The information popup beside a tapped part: the statistics popup with its rows, kept beside the part
// on screen with an arrow pointing at it. The scene's one instance; the flight and build scenes close it
// when the selection goes.
class PartDrawPopup : public engine::Behaviour {
public:
    static inline engine::Ref<PartDrawPopup> main;

    static constexpr const char* kTemplate = "Part Draw Popup";

    using Condition = std::function<bool()>;
    using Action = std::function<void()>;
    using RowBuilder = std::function<void(StatsMenu&)>;

    engine::Ref<StatsMenu> drawer;        // holds the rows
    engine::Ref<AttachWithArrow> attach;  // keeps the popup beside its point

    // Shows the rows of the first part's statistics drawing (given all `parts`) beside `position`; the
    // popup closes when any shown part is destroyed. Without parts nothing opens and the handle is closed.
    // A hook, so that tests of the parts that open it can stand in for the popup.
    using OpenDrawPart = std::function<MenuOpenState(
        Condition closeCondition, const std::vector<Part*>& parts, const PartDrawSettings& settings,
        AttachWithArrow::PositionGetter position, bool scaleWithBuildCamera, bool skipAnimation,
        Action onOpen, Action onClose)>;
    OpenDrawPart Open_DrawPart = [this](Condition closeCondition, const std::vector<Part*>& parts,
                                        const PartDrawSettings& settings,
                                        AttachWithArrow::PositionGetter position, bool scaleWithBuildCamera,
                                        bool skipAnimation, Action onOpen, Action onClose) {
        return DrawParts(std::move(closeCondition), parts, settings, std::move(position),
                         scaleWithBuildCamera, skipAnimation, std::move(onOpen), std::move(onClose));
    };

    // Attaches the popup to `position` and opens it with the rows `build` queues.
    MenuOpenState Open(Condition closeCondition, const RowBuilder& build,
                       AttachWithArrow::PositionGetter position, bool scaleWithBuildCamera,
                       bool skipAnimation, const Action& onOpen = {}, const Action& onClose = {});
    // Detaches the popup from its part and closes it.
    virtual void Close();

    // Puts the popup together under this object from the game's arrow popup and statistics popup: the
    // statistics box is what moves beside the point, and the arrow hangs from it.
    void Assemble();

protected:
    void OnCreate() override { main = this; }

private:
    MenuOpenState DrawParts(Condition closeCondition, const std::vector<Part*>& parts,
                            const PartDrawSettings& settings, AttachWithArrow::PositionGetter position,
                            bool scaleWithBuildCamera, bool skipAnimation, Action onOpen, Action onClose);

    std::uint64_t opened_ = 0;  // tells the destruction subscriptions of one opening from the next
};

}  // namespace Tavo::World
