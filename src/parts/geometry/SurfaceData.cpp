#include "src/parts/geometry/SurfaceData.h"

#include "src/parts/Part.h"

#include "engine/core/SceneObject.h"

namespace Tavo {

bool SurfaceData::Attachment() const {
    return attachmentSurfaces && IsLive();
}

bool SurfaceData::IsLive() const {
    return enabled() && sceneObject()->activeInHierarchy();
}

Part* SurfaceData::GetPart() const {
    return sceneObject()->GetComponentInParent<Part>(true);
}

}  // namespace Tavo
