#include "src/app/services/AstronautManager.h"

namespace Tavo {

void AstronautManager::OnCreate() {
    main = this;
}

}  // namespace Tavo
