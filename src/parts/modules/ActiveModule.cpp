/*
 * Shows or hides its own object as a variable changes, with `invert` swapping the two.
 */
#include "src/parts/modules/ActiveModule.h"

#include "engine/core/SceneObject.h"

namespace Tavo {

void ActiveModule::Initialize() {
    active.OnChange() += engine::Handler<>::Bind(this, &ActiveModule::Apply);
}

void ActiveModule::Apply() {
    const bool visible = active.Value() != invert;
    // Skips the call when nothing would change.
    if (sceneObject()->activeSelf() != visible) sceneObject()->SetActive(visible);
}

}  // namespace Tavo
