/*
 * Turns two opposite corners into a four-point outline, stored as a new immutable polygon.
 */
#include "src/parts/geometry/BoxPolygon.h"

namespace Tavo {

void BoxPolygon::Output() {
    SetPolygon(std::make_shared<const Polygon>(
        std::vector<engine::Vector2>{point_A, {point_A.x, point_B.y}, point_B, {point_B.x, point_A.y}}));
}

}  // namespace Tavo
