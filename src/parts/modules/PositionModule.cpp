/*
 * Once initialized, copies a computed 2D value to the object's local position when it changes.
 */
#include "src/parts/modules/PositionModule.h"

#include "engine/core/Transform.h"

namespace Tavo {

void PositionModule::Initialize() {
    position.OnChange() += engine::Handler<>::Bind(this, &PositionModule::Apply);
}

void PositionModule::Apply() {
    const engine::Vector2 value = position.Value();
    // Overwrites local z too, so a depth set elsewhere is lost.
    transform()->SetLocalPosition({value.x, value.y, 0});
}

}  // namespace Tavo
