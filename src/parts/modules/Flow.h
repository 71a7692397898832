#pragma once
#include "src/foundation/variables/Double_Reference.h"
#include "src/foundation/variables/Obs.h"
#include "src/parts/modules/FlowState.h"
#include "src/parts/modules/FlowType.h"
#include "src/parts/modules/SourceSearchMode.h"

#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace Tavo {

class FlowModule;
class JointGroup;
class MsgLogger;
class Part;
class ResourceModule;
class ResourceType;
class Rocket;
class SurfaceData;

// One resource of a flow module: where its tanks are, which way it moves, how fast, and whether it can.
// A record of the part template.
class Flow {
public:
    // Plain equality: every different state is a change.
    class State_Local : public Variables::Obs<FlowState> {
    public:
        State_Local() : Obs(FlowState::NoSource) {}

    protected:
        bool IsEqual(Arg a, Arg b) const override { return a == b; }
    };

    // Template fields. Tanks match by identity of the asset.
    std::shared_ptr<const ResourceType> resourceType;
    float flowPercent = 1.0f;  // weight in the module's mass flow
    SourceSearchMode sourceSearchMode = SourceSearchMode::Global;
    engine::Ref<SurfaceData> surface;  // read in Surfaces mode only
    FlowType flowType = FlowType::Negative;
    Variables::Double_Reference flowRate;  // units per second

    State_Local state;
    // Tanks or tank groups this flow takes from or gives to; valid until the rocket's next rebuild.
    std::vector<ResourceModule*> sources;

    // Finds the sources on `rocket` for `part` (which holds `owner`) and registers with them.
    void FindSources(Rocket& rocket, Part& part, FlowModule& owner);
    // The tanks (local groups; the part tanks themselves with `buildCheck`) and pipe-fed tanks touching
    // `surface`. With `buildCheck` a touching pipe counts as one null entry, not followed.
    std::vector<ResourceModule*> GetConnectedTanks(const JointGroup& group, Part& part,
                                                   bool buildCheck) const;
    void UpdateState();
    // Whether the flow can run; tells `logger` why not (except when full).
    bool CanFlow(MsgLogger& logger) const;

    // One physics step of `seconds`.
    void Drain(double seconds);
    void Fill(double seconds);

    double SourcesAmount() const;
    double SourcesSpace() const;
};

}  // namespace Tavo
