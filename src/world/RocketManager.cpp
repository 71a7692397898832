#include "src/world/RocketManager.h"

#include "src/app/services/RevertMenu.h"
#include "src/world/Rocket.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"

namespace Tavo {

void RocketManager::DestroyRocket(Rocket& rocket, DestructionReason reason) {
    if (rocket.isPlayer.Value() && RevertMenu::main) RevertMenu::main->OnPlayerDestroyed(rocket, reason);
    engine::SceneObject* object = rocket.sceneObject();
    object->SetActive(false);
    engine::Destroy(object);
}

}  // namespace Tavo
