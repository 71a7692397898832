#pragma once
#include "src/parts/stats/I_PartStatsDrawer.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "engine/core/Behaviour.h"

namespace Tavo {

// The crew seats of a crewed part. Seats come with the astronauts; until then the module sets nothing up
// and draws no rows.
class CrewModule : public engine::Behaviour, public I_InitializePartModule, public I_PartStatsDrawer {
public:
    std::int32_t Priority() const override { return 0; }
    void Initialize() override {}
    void DrawStats(StatsMenu& menu, const PartDrawSettings& settings) override;
    // Frees every seat; there are none to free until seats come with the astronauts.
    virtual void EmptySeats() {}
};

}  // namespace Tavo
