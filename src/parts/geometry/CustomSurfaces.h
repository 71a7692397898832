#pragma once
#include "src/parts/geometry/ComposedSurfaces.h"
#include "src/parts/geometry/SurfaceData.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "engine/math/Vector2.h"

#include <vector>

namespace Tavo {

// Surface chains given point by point, computed once from the part's variables when the part is set up.
class CustomSurfaces : public SurfaceData, public I_InitializePartModule {
public:
    std::vector<ComposedSurfaces> pointsArray = std::vector<ComposedSurfaces>(1);
    // Authoring aids; the game does not read them.
    bool edit = false;
    bool view = false;
    float gridSize = 0.1f;
    // The older single chain; authoring moves it into pointsArray.
    std::vector<Variables::Composed_Vector2> points;
    bool loop = false;

    std::int32_t Priority() const override { return 10; }
    void Initialize() override { Output(); }
    void Output() override;
    // Authoring: the older single chain becomes the only entry of pointsArray.
    void MoveLegacyPoints();
};

}  // namespace Tavo
