/*
 * Switches an object on or off with the interior view. OnCreate subscribes Apply to the view's
 * switch, and OnDestroy takes the handler off again if the switch is still there.
 */
#include "src/parts/modules/InteriorModule.h"

#include "src/app/Base.h"
#include "src/app/SceneLoader.h"
#include "src/parts/rendering/InteriorView.h"

#include "engine/core/SceneObject.h"

#include <stdexcept>
#include <string>

namespace Tavo {

void InteriorModule::OnCreate() {
    // Checked first because Apply would treat any value other than Interior as Exterior.
    if (layerType != LayerType::Interior && layerType != LayerType::Exterior)
        throw std::invalid_argument("InteriorModule: unknown layer type " +
                                    std::to_string(static_cast<int>(layerType)));
    if (InteriorView::main) {
        InteriorView::main->interiorView.OnChange() += engine::Handler<>::Bind(this, &InteriorModule::Apply);
        subscribed_ = true;
    } else {
        Apply();  // no switch in this scene: the view counts as off
    }
}

void InteriorModule::OnDestroy() {
    // A module created without a switch has no handler to remove, even if a switch has appeared
    // since.
    if (!subscribed_ || !InteriorView::main) return;
    // An unloading scene takes the switch with it.
    if (Base::sceneLoader && Base::sceneLoader->isUnloading) return;
    InteriorView::main->interiorView.OnChange() -= engine::Handler<>::Bind(this, &InteriorModule::Apply);
}

void InteriorModule::Apply() {
    const bool interiorOn = InteriorView::main && InteriorView::main->interiorView.Value();
    // With the view off, Interior objects are hidden and Exterior ones shown.
    sceneObject()->SetActive(layerType == LayerType::Interior ? interiorOn : !interiorOn);
}

}  // namespace Tavo
