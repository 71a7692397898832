#include "src/career/CareerManager.h"

namespace Tavo {

void CareerManager::OnCreate() {
    main = this;
}

}  // namespace Tavo
