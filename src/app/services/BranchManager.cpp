/*
 * Points `main` at the branch manager when it is created; a later one replaces it.
 */
#include "src/app/services/BranchManager.h"

namespace Tavo {

void BranchManager::OnCreate() {
    main = this;
}

}  // namespace Tavo
