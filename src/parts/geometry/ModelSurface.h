#pragma once
#include "src/parts/geometry/SurfaceData.h"

#include "engine/math/Vector2.h"

#include <vector>

namespace Tavo {

// Surface chains of a 2D model, stored as points when the part is authored. They are made as the module is
// created, so modules that build on them find them when the part is set up.
class ModelSurface : public SurfaceData {
public:
    struct Surface {
        std::vector<engine::Vector2> points;
        bool loop = false;
    };

    std::vector<Surface> points = std::vector<Surface>(1);

    void Output() override;

protected:
    void OnCreate() override { Output(); }
};

}  // namespace Tavo
