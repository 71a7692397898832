#include "src/career/FeatureAvailability.h"

#include "src/career/CareerManager.h"

namespace Tavo {

bool FeatureAvailability::Allowed() const {
    if (careerOnly && !CareerManager::IsCareerWorld()) return false;
    if (sandboxOnly && !CareerManager::IsSandboxWorld()) return false;
    return true;
}

}  // namespace Tavo
