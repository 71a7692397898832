/*
 * Forwards world entry and the cheat question to the manager held in Base::worldBase, through
 * virtual calls, so a derived manager's answers apply.
 */
#include "src/app/services/WorldBaseManager.h"

#include "src/app/Base.h"

#include "engine/core/Log.h"

namespace Tavo {

void WorldBaseManager::EnterWorld(const std::string& worldName, std::function<void()> onDone) {
    if (WorldBaseManager* worldBase = Base::worldBase.Get()) worldBase->Enter(worldName, std::move(onDone));
}

void WorldBaseManager::Enter(const std::string& worldName, std::function<void()> /*onDone*/) {
    engine::Log::Warning("Can't open the world \"" + worldName + "\": the game's world layer is not loaded");
}

bool WorldBaseManager::IsCareer() const {
    return false;
}

bool WorldBaseManager::IsChallenge() const {
    return false;
}

bool WorldBaseManager::AllowsCheats() const {
    return false;
}

bool WorldBaseManager::CheatsAllowed() {
    const WorldBaseManager* worldBase = Base::worldBase.Get();
    return worldBase != nullptr && worldBase->AllowsCheats();
}

// `insideWorld` goes false while the world's data is still held. Both challenge containers own
// their entries jointly, so both must be cleared to release them.
void WorldBaseManager::ExitWorld() {
    insideWorld.SetValue(false);
    paths.reset();
    settings.reset();
    challengesArray.clear();
    challenges.clear();
}

}  // namespace Tavo
