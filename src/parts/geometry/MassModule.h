#pragma once
#include "src/foundation/variables/Float_Reference.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

class PolygonData;

// Gives a part a mass that follows the area of its outline: structure, nose cones and fuselages grow
// heavier as they are stretched.
class MassModule : public engine::Behaviour, public I_InitializePartModule {
public:
    engine::Ref<PolygonData> polygonModule;
    float density = 0.0f;             // tonnes per square unit
    Variables::Float_Reference mass;  // the part variable that receives the mass, tonnes

    std::int32_t Priority() const override { return -1; }
    void Initialize() override;
    // The outline's area, whichever way it winds.
    float GetArea() const;
    // Area × density to 0.01 t; never below 0.01 t, so a flat part still has a mass.
    void UpdateMass();
};

}  // namespace Tavo
