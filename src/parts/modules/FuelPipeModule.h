#pragma once
#include "src/parts/modules/FlowType.h"
#include "src/world/Rocket.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>
#include <vector>

namespace Tavo {

class JointGroup;
class ResourceModule;
class SurfaceData;

// Makes a part a fuel pipe: each physics step it moves resource from the tanks feeding it (directly or
// through a chain of pipes) into the tank at its output, and a consumer touching its output draws from the
// tanks at the start of the chain. Neighbours are found again whenever the rocket rebuilds its tank groups.
class FuelPipeModule : public engine::Behaviour {
public:
    // Template fields.
    engine::Ref<SurfaceData> surface_In;
    engine::Ref<SurfaceData> surface_Out;

    // Valid from one rebuild of the rocket's groups to the next.
    std::vector<FuelPipeModule*> inputPipes;  // pipes whose output touches this one's input
    ResourceModule* inputTank = nullptr;      // local group of the tank at the input
    ResourceModule* outputTank = nullptr;     // local group of the tank at the output

    void FindNeighbours(const JointGroup& group);
    // None without an output tank, or when nothing of its resource feeds the pipe.
    std::optional<Rocket::PipeFlow> FindFlow() const;
    // The tanks feeding this chain, for draining flows; a filling flow finds nothing through pipes.
    std::vector<ResourceModule*> FindFlowsForEngine(FlowType flowType) const;
    // Moves resource along every flow for one physics step.
    static void PipeFlowStep(const std::vector<Rocket::PipeFlow>& flows);

private:
    // Depth first against the flow, this pipe's own input tank first.
    std::vector<ResourceModule*> CollectInputTanks() const;
};

}  // namespace Tavo
