#include "src/app/services/GameManager.h"

namespace Tavo {

void GameManager::OnCreate() {
    main = this;
}

}  // namespace Tavo
