#pragma once
#include "src/parts/geometry/Surfaces.h"

#include "engine/core/Behaviour.h"

#include <memory>
#include <vector>

namespace Tavo {

class Part;

// Base of the part modules that publish surface chains of a part: attachment surfaces (where parts can be
// joined) and, later, drag surfaces.
class SurfaceData : public engine::Behaviour {
public:
    bool attachmentSurfaces = true;
    std::vector<std::shared_ptr<const Surfaces>> surfaces;

    // The chains count for attachment: the flag is set and the module is active and enabled.
    bool Attachment() const;
    // The part whose outline this is: the nearest one on this object or above it; null outside a part.
    Part* GetPart() const;

protected:
    // Active in the hierarchy and enabled.
    bool IsLive() const;
};

}  // namespace Tavo
