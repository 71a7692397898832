/*
 * Keeps the shared flag in step with the component, so HeatManager::ApplyHeat drops its edges.
 */
#include "src/world/aero/HeatModuleBase.h"

namespace Tavo::World::Drag {

void HeatModuleBase::OnEnable() {
    valid->isValid = true;
}

void HeatModuleBase::OnDisable() {
    valid->isValid = false;
}

}  // namespace Tavo::World::Drag
