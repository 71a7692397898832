#pragma once

namespace Tavo {

class StatsMenu;
struct PartDrawSettings;

// A module that queues its own rows in a part's statistics menu.
class I_PartStatsDrawer {
public:
    virtual ~I_PartStatsDrawer() = default;

    virtual void DrawStats(StatsMenu& menu, const PartDrawSettings& settings) = 0;
};

}  // namespace Tavo
