#pragma once
#include "src/parts/modules/DetachJoint.h"
#include "src/parts/modules/SeparatorBase.h"

#include "src/foundation/variables/Composed_Vector2.h"
#include "src/foundation/variables/Float_Reference.h"
#include "src/world/Rocket.h"

#include "engine/core/Ref.h"
#include "engine/core/templates/TemplateEvent.h"

#include <vector>

namespace Tavo {

class SurfaceData;
class UsePartData;

// A decoupler: breaks every joint across its separation surface, lets the rocket fall apart into separate
// rockets and pushes the pieces apart once the whole use has acted, keeping the view on the player.
class DetachModule : public SeparatorBase, public Rocket::I_Rocket {
public:
    DetachModule() { SkipFrameCallbacks(); }

    engine::Ref<SurfaceData> separationSurface;
    Variables::Composed_Vector2 separationForce;  // kN, in the part's local frame
    bool showDescription = true;
    bool showForceMultiplier = false;
    bool useForceMultiplierEvenIfNotShown = false;
    Variables::Float_Reference forceMultiplier;  // 0 to 1; 0.5 is the template force
    bool cannotDetachIfSurfaceCovered = false;
    engine::Ref<SurfaceData> surfaceForCover;
    bool activatedByLES = false;       // fired by a launch escape tower
    engine::TemplateEvent<> onDetach;  // after a separation that broke at least one joint
    engine::Ref<Rocket> rocket;

    // Bound to the part's use; also fired by launch escape towers.
    void Detach(UsePartData& data);
    // The joints this separator would break now, in the joint group's order.
    std::vector<DetachJoint> GetDetachJoints() const;

    // 1 when neither flag asks for the slider; otherwise twice the slider value.
    float ForceMultiplier() const;
    bool UsesForceMultiplier() const { return showForceMultiplier || useForceMultiplierEvenIfNotShown; }

    void Draw(const std::vector<SeparatorBase*>& modules, StatsMenu& menu,
              const PartDrawSettings& settings) override;
    bool ShowDescription() const override { return showDescription; }

    void SetRocket(Rocket* owner) override { rocket = owner; }

private:
    // Total length of the separation surface: each chain's first two points (local units).
    float SurfaceLength() const;
};

}  // namespace Tavo
