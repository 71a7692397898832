#pragma once
#include "src/world/UsePartSharedData.h"

#include <memory>
#include <utility>

namespace Tavo {

class PolygonData;

// One use of one part. A module that cannot act on the use sets `used` false; staging then keeps the
// part in its stage.
class UsePartData {
public:
    UsePartData(std::shared_ptr<UsePartSharedData> shared, PolygonData* polygon)
        : shared(std::move(shared)), polygon(polygon) {}

    std::shared_ptr<UsePartSharedData> shared;
    bool used = true;
    // The polygon that was tapped; none when used through staging.
    PolygonData* polygon;
};

}  // namespace Tavo
