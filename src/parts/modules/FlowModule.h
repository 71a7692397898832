#pragma once
#include "src/parts/modules/Flow.h"

#include "engine/core/Behaviour.h"
#include "engine/core/HandlerList.h"

#include <limits>
#include <vector>

namespace Tavo {

class MsgLogger;
class Rocket;

// Connects a part that uses or makes resources (an engine, a thruster) with its rocket's tanks: one flow
// per resource. The owner sets a total mass flow and asks whether flowing is possible; the module splits
// the mass flow over its resources and moves them each physics step, and sleeps while nothing flows.
class FlowModule : public engine::Behaviour {
public:
    // Template field: the module's flows, one per resource, in the order of every loop below.
    std::vector<Flow> sources;
    // Raised whenever the state of any flow changes; not called at once on adding.
    engine::HandlerList<> onStateChange;
    double lastMassFlow = std::numeric_limits<double>::quiet_NaN();  // t/s

    // Every flow searches its sources on `rocket`; run whenever the rocket rebuilds its tank groups.
    void FindSources(Rocket& rocket);
    // t/s, shared over the flows by weight and resource mass.
    void SetMassFlow(double massFlow);
    // True when every flow can run; the first one that cannot ends the test and says why.
    bool CanFlow(MsgLogger& logger) const;
    // The mass of one unit of the flows' mix, by weight.
    double MassPerUnit() const;

protected:
    void OnCreate() override;
    void PhysicsUpdate() override;

private:
    void UpdateStates();
    void RaiseStateChange() { onStateChange.Invoke(); }
};

}  // namespace Tavo
