/*
 * Publishes the template's menu screens as static references on creation; a later component
 * replaces them all, even with fields left empty.
 */
#include "src/ui/menus/Menu.h"

#include "src/input/BasicMenu.h"
#include "src/ui/menus/LoadMenu.h"
#include "src/ui/menus/LoadingMenu.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/menus/TextInputMenu.h"

namespace Tavo {

void Menu::OnCreate() {
    read = readMenu;
    settings = settingsMenu;
    textInput = textInputMenu;
    options = optionsMenu;
    loading = loadingMenu;
    load = loadMenu;
}

}  // namespace Tavo
