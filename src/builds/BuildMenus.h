#pragma once
#include "src/foundation/variables/Bool_Local.h"
#include "src/ui/menus/MenuOpenState.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace Tavo {

class BuildSelector;
class Part;
class Staging;
class StagingDrawer;

// The menus around the build view. For now the design's staging, the stage list and the part selection.
class BuildMenus : public engine::Behaviour {
public:
    engine::Ref<Staging> staging;
    engine::Ref<StagingDrawer> stagingDrawer;
    engine::Ref<BuildSelector> selector;
    Variables::Bool_Local stagingMode;    // the stage list replaces the part picker
    MenuOpenState attachedPartMenuState;  // the statistics popup attached to the selection

    // Shows the menus that fit the selection and what the hold grid carries. For now nothing.
    std::function<void()> UpdateSelectUI = [] {};

    // Staging mode with a stage selected in the list.
    bool IsEditingStage() const;

    // The parts area select found on one grid. For now they join the selection.
    std::function<void(const std::vector<Part*>& parts)> OnAreaSelect =
        [this](const std::vector<Part*>& parts) { SelectAreaParts(parts); };

private:
    void SelectAreaParts(const std::vector<Part*>& parts);
};

}  // namespace Tavo
