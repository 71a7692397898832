/*
 * Forwards static input registrations to the current manager's virtual `_Inputs` methods. Without
 * a manager a registration is dropped, not queued, so callers must register after OnCreate has set
 * `main`.
 */
#include "src/app/services/GameManager.h"

namespace Tavo {

void GameManager::OnCreate() {
    main = this;
}

void GameManager::AddOnKeyDown(InputKey* key, std::function<void()> action) {
    if (GameManager* manager = main.Get()) manager->AddOnKeyDown_Inputs(key, std::move(action));
}

void GameManager::AddOnKey(InputKey* key, std::function<void()> action) {
    if (GameManager* manager = main.Get()) manager->AddOnKey_Inputs(key, std::move(action));
}

void GameManager::AddAxis(std::pair<InputKey*, InputKey*> keys, Variables::Float_Local& axis) {
    if (GameManager* manager = main.Get()) manager->AddAxis_Inputs(keys, axis);
}

}  // namespace Tavo
