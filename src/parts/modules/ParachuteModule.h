#pragma once
#include "src/foundation/variables/Float_Reference.h"
#include "src/parts/stats/I_PartStatsDrawer.h"
#include "src/world/Location.h"
#include "src/world/Rocket.h"

#include "engine/core/Behaviour.h"
#include "engine/math/FloatCurve.h"

#include <functional>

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
    Variables::Float_Reference state;
    Variables::Float_Reference targetState;  // 0 closed, 1 half deployed, 2 fully deployed, 3 cut
    std::function<void()> onDeploy;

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
    void Update() override;

private:
    void UpdateEnabled();
    void Cut();

    Location location_;
};

}  // namespace Tavo
