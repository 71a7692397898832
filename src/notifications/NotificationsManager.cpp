#include "src/notifications/NotificationsManager.h"

namespace Tavo {

void NotificationsManager::OnCreate() {
    main = this;
}

}  // namespace Tavo
