#include "src/stats/BranchManager.h"

namespace Tavo {

void BranchManager::OnCreate() {
    main = this;
}

}  // namespace Tavo
