#pragma once
#include "src/foundation/variables/Float_Reference.h"
#include "src/parts/stats/I_PartStatsDrawer.h"
#include "src/world/Location.h"
#include "src/world/Rocket.h"

#include "src/foundation/util/Double2.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/templates/TemplateEvent.h"
#include "engine/math/FloatCurve.h"

namespace engine {
class Transform;
}

namespace Tavo {

class UsePartData;

// A parachute part: each use steps it closed -> half deployed -> fully deployed -> cut, within the
// limits of height, speed and air, which scale with the planet's parachute multiplier. The rocket's
// aerodynamics read `drag` over `state`; the part's animation moves `state` towards `targetState`.
class ParachuteModule : public engine::Behaviour, public Rocket::I_Location, public I_PartStatsDrawer {
public:
    double maxDeployHeight = 0.0;    // m above the terrain, before the planet multiplier
    double maxDeployVelocity = 0.0;  // m/s, before the planet multiplier
    engine::FloatCurve drag;         // drag coefficient over `state`
    // The canopy, turned to trail behind the part's motion.
    engine::Ref<engine::Transform> parachute;
    Variables::Float_Reference state;
    Variables::Float_Reference targetState;  // 0 closed, 1 half deployed, 2 fully deployed, 3 cut
    // The global point the canopy trails towards; (0, 0) until the first frame deployed places it.
    Double2 trailPoint;
    engine::TemplateEvent<> onDeploy;  // on half deployment

    // Bound to the part's use action. A refused step marks the use as failed.
    void DeployParachute(UsePartData& data);

    void SetLocation(const Location& location) override { location_ = location; }
    const Location& GetLocation() const { return location_; }

    // The height limit, with its decimal.
    void DrawStats(StatsMenu& menu, const PartDrawSettings& settings) override;

    // The planet's parachute multiplier, or 1 without atmosphere physics.
    double Multiplier() const;

protected:
    void OnStart() override;
    void LateUpdate() override;

private:
    void UpdateEnabled();
    void Cut();
    // Global position of the part.
    Double2 PartPosition() const;
    // Keeps the trail point at most 10 m behind and turns the canopy towards it, swaying.
    void OrientParachute();

    Location location_;
};

}  // namespace Tavo
