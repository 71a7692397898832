#pragma once
#include "src/parts/geometry/PolygonData.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "engine/math/Vector2.h"

#include <vector>

namespace Tavo {

// The outline of a 2D model, stored as points when the part is authored. Made before every other shape
// module, so pipes and surfaces can build on it.
class ModelPolygon : public PolygonData, public I_InitializePartModule {
public:
    std::vector<engine::Vector2> points;

    std::int32_t Priority() const override { return 15; }
    void Initialize() override { Output(); }
    void Output() override;
};

}  // namespace Tavo
