/*
 * Hides the listed objects at creation, skipping references that resolve to null.
 */
#include "src/app/DeactivateOnAwake.h"

namespace Tavo {

void DeactivateOnAwake::OnCreate() {
    for (const engine::Ref<engine::SceneObject>& object : a)
        if (engine::SceneObject* target = object.Get()) target->SetActive(false);
}

}  // namespace Tavo
