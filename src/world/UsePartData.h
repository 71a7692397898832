#pragma once
#include "src/world/UsePartSharedData.h"

#include <memory>
#include <utility>

namespace Tavo {

class PolygonData;

// One use of one part. A module that cannot act on the use sets `success` false; staging then keeps the
// part in its stage.
class UsePartData {
public:
    UsePartData(std::shared_ptr<UsePartSharedData> sharedData, PolygonData* clickPolygon)
        : sharedData(std::move(sharedData)), clickPolygon(clickPolygon) {}

    std::shared_ptr<UsePartSharedData> sharedData;
    bool success = true;
    // The polygon that was tapped; none when used through staging.
    PolygonData* clickPolygon;
};

}  // namespace Tavo
