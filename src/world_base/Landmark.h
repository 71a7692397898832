#pragma once
#include "src/world_base/LandmarkData.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tavo {

class Planet;

// A named surface region of a planet, one per entry of its data, on the planet's object.
class Landmark : public engine::Component {
public:
    LandmarkData data;
    engine::Ref<Planet> planet;

    void Initialize(const LandmarkData& landmarkData, Planet* owner);
};

}  // namespace Tavo
