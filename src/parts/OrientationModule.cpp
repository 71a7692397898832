/*
 * Subscribes to the part's orientation and copies x and y into the transform's scale, so a
 * negative value mirrors, and z into its rotation.
 */
#include "src/parts/OrientationModule.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace Tavo {

void OrientationModule::Initialize() {
    orientation.OnChange() += engine::Handler<>::Bind(this, &OrientationModule::ApplyOrientation);
}

void OrientationModule::ApplyOrientation() {
    const Orientation& o = orientation.Value();
    engine::Transform& t = *transform();
    t.SetLocalScale({o.x, o.y, 1.0f});
    t.SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, o.z));
}

}  // namespace Tavo
