/*
 * Publishes the menu through `main` as soon as it is created.
 */
#include "src/app/services/RevertMenu.h"

namespace Tavo {

void RevertMenu::OnCreate() {
    main = this;
}

}  // namespace Tavo
