#pragma once
#include "src/foundation/variables/Bool_Reference.h"
#include "src/foundation/variables/Composed_Float.h"
#include "src/parts/stats/I_PartStatsDrawer.h"

#include "engine/core/Component.h"

#include <string>

namespace Tavo {

// The turning torque a part gives its rocket (kN). The rocket adds `torque` of every such module whose
// `enabled` is true or not bound to a part variable.
class TorqueModule : public engine::Component, public I_PartStatsDrawer {
public:
    TorqueModule() { enabled.localValue = true; }

    Variables::Bool_Reference enabled;
    Variables::Composed_Float torque;
    bool showDescription = true;

    // On every preset, unless the template hides it.
    void DrawStats(StatsMenu& menu, const PartDrawSettings& settings) override;
    std::string RowText();
};

}  // namespace Tavo
