/*
 * Publishes the stored points as a new polygon on each Output call.
 */
#include "src/parts/geometry/ModelPolygon.h"

namespace Tavo {

void ModelPolygon::Output() {
    SetPolygon(std::make_shared<const Polygon>(points));
}

}  // namespace Tavo
