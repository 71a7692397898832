/*
 * Points `main` at the career manager when it is created; a later one replaces it.
 */
#include "src/app/services/CareerManager.h"

namespace Tavo {

void CareerManager::OnCreate() {
    main = this;
}

}  // namespace Tavo
