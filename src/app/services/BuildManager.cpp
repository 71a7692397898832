/*
 * Points `main` at the build manager when it is created; a later one replaces it.
 */
#include "src/app/services/BuildManager.h"

namespace Tavo {

void BuildManager::OnCreate() {
    main = this;
}

}  // namespace Tavo
