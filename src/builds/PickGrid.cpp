#include "src/builds/PickGrid.h"

#include "engine/core/SceneObject.h"

namespace Tavo {

bool PickGrid::IsShown() const {
    return sceneObject()->activeInHierarchy();
}

}  // namespace Tavo
