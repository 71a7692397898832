#include "src/world/RocketResources.h"

#include <algorithm>

namespace Tavo {

void RocketResources::ToggleTransfer(Part* part, ResourceModule* group) {
    const auto picked = std::ranges::find(transfers, group, &Transfer::group);
    if (picked != transfers.end()) {
        transfers.erase(picked);
        return;
    }
    transfers.push_back({part, group});
    if (transfers.size() > 2) transfers.erase(transfers.begin());
}

}  // namespace Tavo
