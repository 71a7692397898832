/*
 * Walks the entries in list order and switches each object by comparing its entry's platform with
 * kPlatform, skipping empty references.
 */
#include "src/app/PlatformObjects.h"

namespace Tavo {

void PlatformObjects::OnCreate() {
    for (const PlatformSpecific& entry : allPlatformSpecific)
        for (const engine::Ref<engine::SceneObject>& object : entry.affiliatedGameObject)
            if (engine::SceneObject* target = object.Get())
                target->SetActive(entry.platformType == kPlatform);
}

}  // namespace Tavo
