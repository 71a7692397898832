/*
 * Reaches the transform through the owning object, which must already be set.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return sceneObject_->transform();
}

}  // namespace engine
