/*
 * Builds a new polygon from the current vertex list on each Output call.
 */
#include "src/parts/geometry/CustomPolygon.h"

namespace Tavo {

void CustomPolygon::Output() {
    SetPolygon(std::make_shared<const Polygon>(polygonVertices));
}

}  // namespace Tavo
