#pragma once
#include "src/parts/geometry/PolygonData.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "engine/math/Vector2.h"

namespace Tavo {

// A rectangular outline between two corners.
class BoxPolygon : public PolygonData, public I_InitializePartModule {
public:
    engine::Vector2 point_A{0.0f, 0.0f};
    engine::Vector2 point_B{1.0f, 1.0f};

    std::int32_t Priority() const override { return 10; }
    void Initialize() override { Output(); }
    // The corners A, (A.x, B.y), B, (B.x, A.y): clockwise when B lies up and right of A.
    void Output() override;
};

}  // namespace Tavo
