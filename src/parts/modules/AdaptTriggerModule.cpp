/*
 * Ties trigger points to this module and, in the build scene, makes a change of a point's switch
 * start a new adaptation.
 */
#include "src/parts/modules/AdaptTriggerModule.h"

#include "src/app/services/BuildManager.h"
#include "src/parts/modules/AdaptModule.h"

#include "engine/core/HandlerKey.h"

namespace Tavo {

void AdaptTriggerModule::Initialize() {
    const bool inBuild = BuildManager::main.Get() != nullptr;
    for (AdaptTriggerPoint& point : points) {
        point.owner = this;
        if (inBuild)
            point.enabled.OnChange() += engine::Handler<>::Owned(*this, engine::HandlerKey(this), [this] {
                AdaptModule::OnCanAdaptChange(*sceneObject(), started_);
            });
    }
    // Set after the loop, so a handler that runs while it is being added passes false.
    started_ = true;
}

}  // namespace Tavo
