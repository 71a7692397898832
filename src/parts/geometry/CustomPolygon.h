/*
 * Holds a corner list and publishes it as a polygon during initialization.
 */
#pragma once
#include "src/parts/geometry/PolygonData.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "engine/math/Vector2.h"

#include <vector>

namespace Tavo {

// An outline given point by point.
class CustomPolygon : public PolygonData, public I_InitializePartModule {
public:
    std::vector<engine::Vector2> polygonVertices{{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}};

    std::int32_t Priority() const override { return 10; }
    // No change event is bound here, so later edits to polygonVertices take effect only after
    // another Output call.
    void Initialize() override { Output(); }
    void Output() override;
};

}  // namespace Tavo
