#pragma once
#include "src/foundation/variables/Float_Reference.h"
#include "src/parts/modules/AdaptPoint.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "engine/core/Behaviour.h"

#include <cstdint>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Tavo {

class Part;

// Makes a part take over a value (a width, typically) from the neighbour it is placed against, so cones
// and fairings fit what they sit on. Runs over a whole design after every change of it.
class AdaptModule : public engine::Behaviour, public I_InitializePartModule {
public:
    std::vector<AdaptPoint> adaptPoints;
    bool ignoreOccupied = false;  // neither respects nor makes claims
    bool applySeparatorFix = false;
    bool applyFairingConeFix = false;
    Variables::Float_Reference original;
    Variables::Float_Reference width;

    std::int32_t Priority() const override { return 8; }
    void Initialize() override;

    // Adapts every adapt point of the parts to the trigger points of the same parts.
    static void UpdateAdaptation(const std::vector<Part*>& parts);
    // With `canAdapt`, re-adapts every part of the nearest part holder at or above `object`.
    static void OnCanAdaptChange(engine::SceneObject& object, bool canAdapt);

protected:
    void OnStart() override;

private:
    bool started_ = false;
};

}  // namespace Tavo
