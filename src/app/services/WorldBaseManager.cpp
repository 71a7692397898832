#include "src/app/services/WorldBaseManager.h"

#include "src/app/Base.h"

namespace Tavo {

bool WorldBaseManager::AllowsCheats() const {
    // Only an open world has a mode; none can be open yet.
    return false;
}

bool WorldBaseManager::CheatsAllowed() {
    const WorldBaseManager* worldBase = Base::worldBase.Get();
    return worldBase != nullptr && worldBase->AllowsCheats();
}

void WorldBaseManager::ExitWorld() {
    insideWorld.SetValue(false);
    settings.reset();
}

}  // namespace Tavo
