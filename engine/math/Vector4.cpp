/*
 * Takes the plain square root of all four squared components, w included.
 */
#include "engine/math/Vector4.h"

#include <cmath>

namespace engine {

float Vector4::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

}  // namespace engine
