#include "src/app/services/WorldBaseManager.h"

namespace Tavo {

bool WorldBaseManager::AllowsCheats() const {
    // Only an open world has a mode; none can be open yet.
    return false;
}

void WorldBaseManager::ExitWorld() {
    insideWorld.SetValue(false);
    settings.reset();
}

}  // namespace Tavo
