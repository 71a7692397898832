#pragma once
#include "src/parts/stats/I_PartStatsDrawer.h"

#include "engine/core/Behaviour.h"

#include <string>

namespace Tavo {

// Shows the heat tolerance of the heated object beside it (the part itself or a heat module).
class HeatInfoModule : public engine::Behaviour, public I_PartStatsDrawer {
public:
    HeatInfoModule() { SkipFrameCallbacks(); }

    void DrawStats(StatsMenu& menu, const PartDrawSettings& settings) override;
    // Empty when nothing beside it heats.
    std::string RowText() const;
};

}  // namespace Tavo
