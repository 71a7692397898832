#include "src/app/services/GameManager.h"

namespace Tavo {

void GameManager::OnCreate() {
    main = this;
}

void GameManager::AddOnKeyDown(InputKey* key, std::function<void()> action) {
    if (GameManager* manager = main.Get()) manager->AddOnKeyDown_Inputs(key, std::move(action));
}

}  // namespace Tavo
