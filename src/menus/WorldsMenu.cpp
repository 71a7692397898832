#include "src/menus/WorldsMenu.h"

namespace Tavo {

// Declared for the home screens; the list completes it.
BasicMenu* WorldsMenu::AddToHome(engine::Transform&) {
    return nullptr;
}

}  // namespace Tavo
