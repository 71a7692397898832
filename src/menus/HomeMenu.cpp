#include "src/menus/HomeMenu.h"

namespace Tavo {

void HomeMenu::OnCreate() {
    main = this;
}

}  // namespace Tavo
