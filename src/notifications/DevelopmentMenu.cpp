#include "src/notifications/DevelopmentMenu.h"

namespace Tavo {

void DevelopmentMenu::Initialize() {}

void DevelopmentMenu::OnCreate() {
    main = this;
}

}  // namespace Tavo
