#include "src/builds/BuildMenus.h"

#include "src/builds/BuildSelector.h"
#include "src/world/staging/StagingDrawer.h"

namespace Tavo {

bool BuildMenus::IsEditingStage() const {
    const StagingDrawer* drawer = stagingDrawer.Get();
    return stagingMode.Value() && drawer && drawer->HasStageSelected();
}

void BuildMenus::SelectAreaParts(const std::vector<Part*>& parts) {
    // Select skips parts already selected, so repeats in the list do no harm.
    if (BuildSelector* chosen = selector.Get()) chosen->Select(parts);
}

}  // namespace Tavo
