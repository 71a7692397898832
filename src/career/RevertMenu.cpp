#include "src/career/RevertMenu.h"

namespace Tavo {

void RevertMenu::OnCreate() {
    main = this;
}

}  // namespace Tavo
