#include "src/input/BasicMenu.h"

#include "src/input/ScreenManager.h"

#include "engine/core/SceneObject.h"

namespace Tavo {

void BasicMenu::OnOpen() {
    if (menuHolder) menuHolder->SetActive(true);
}

void BasicMenu::OnClose() {
    if (menuHolder) menuHolder->SetActive(false);
}

void BasicMenu::Close() {
    if (refuseClose && refuseClose()) return;
    if (IsCurrent())
        ScreenManager::main->CloseCurrent();
    else if (closeAnyway && menuHolder)
        menuHolder->SetActive(false);
}

}  // namespace Tavo
