/*
 * Shows the holder object while the menu is open and hides it again on closing.
 */
#include "src/input/BasicMenu.h"

#include "src/input/ScreenManager.h"
#include "src/ui/widgets/ScrollElement.h"

#include "engine/core/SceneObject.h"

namespace Tavo {

void BasicMenu::Open() {
    if (IsCurrent()) return;
    if (ScrollElement* list = scroll.Get()) list->ResetPosition();
    MenuScreen::Open();
}

void BasicMenu::OnOpen() {
    if (menuHolder) menuHolder->SetActive(true);
}

void BasicMenu::OnClose() {
    if (menuHolder) menuHolder->SetActive(false);
}

void BasicMenu::Close() {
    // Asked before both ways out, so a refusal also keeps the holder of a menu that is not
    // current.
    if (refuseClose && refuseClose()) return;
    if (IsCurrent())
        ScreenManager::main->CloseCurrent();
    else if (closeAnyway && menuHolder)
        menuHolder->SetActive(false);
}

}  // namespace Tavo
