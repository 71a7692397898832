/*
 * Rewrites the local scale whenever the computed 2D value reports a change; z is set to 0 each
 * time.
 */
#include "src/parts/modules/ScaleModule.h"

#include "engine/core/Transform.h"

namespace Tavo {

void ScaleModule::OnCreate() {
    scale.OnChange() += engine::Handler<>::Bind(this, &ScaleModule::Apply);
}

void ScaleModule::Apply() {
    const engine::Vector2 value = scale.Value();
    transform()->SetLocalScale({value.x, value.y, 0});
}

}  // namespace Tavo
