/*
 * Rewrites the local Euler angles whenever the computed angle reports a change, with x and y
 * zeroed.
 */
#include "src/parts/modules/RotationModule.h"

#include "engine/core/Transform.h"

namespace Tavo {

void RotationModule::OnCreate() {
    rotation.OnChange() += engine::Handler<>::Bind(this, &RotationModule::Apply);
}

void RotationModule::Apply() {
    transform()->SetLocalEulerAngles({0, 0, rotation.Value()});
}

}  // namespace Tavo
