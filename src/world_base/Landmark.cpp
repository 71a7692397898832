#include "src/world_base/Landmark.h"

#include "src/world_base/Planet.h"

namespace Tavo {

void Landmark::Initialize(const LandmarkData& landmarkData, Planet* owner) {
    data = landmarkData;
    planet = owner;
}

}  // namespace Tavo
