#include "src/career/UpgradeAsset.h"

#include "src/career/CareerManager.h"

#include <algorithm>

namespace Tavo {

bool UpgradeAsset::IsComplete() const {
    // The record itself, not HasUpgrade: the tree only exists in career worlds, where both agree.
    const CareerManager* career = CareerManager::main.Get();
    if (!career) return false;
    const std::vector<std::string>& bought = career->state->unlocked_Upgrades;
    return std::find(bought.begin(), bought.end(), name) != bought.end();
}

}  // namespace Tavo
