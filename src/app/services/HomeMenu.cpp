/*
 * Points `main` at the home menu when it is created; a later one replaces it.
 */
#include "src/app/services/HomeMenu.h"

namespace Tavo {

void HomeMenu::OnCreate() {
    main = this;
}

}  // namespace Tavo
