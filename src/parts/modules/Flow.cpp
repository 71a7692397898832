/*
 * Finds the tanks one resource flows from or to, tracks whether it can flow, and moves the
 * resource. FindSources fills the source list, registers this flow with each source and sets the
 * first state. Drain and Fill then change the tanks step by step and refresh the state once the
 * sources run empty or full. CanFlow reads only that stored state, so its answer is as recent as
 * the last UpdateState.
 */
#include "src/parts/modules/Flow.h"

#include "src/foundation/logging/MsgLogger.h"
#include "src/parts/Part.h"
#include "src/parts/ResourceType.h"
#include "src/parts/geometry/SurfaceData.h"
#include "src/parts/geometry/SurfaceUtility.h"
#include "src/parts/modules/FlowModule.h"
#include "src/parts/modules/FuelPipeModule.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/translations/TranslationField.h"
#include "src/translations/TranslationState.h"
#include "src/world/JointGroup.h"
#include "src/world/Rocket.h"
#include "src/world/RocketResources.h"
#include "src/world/scene/CheatsMenu.h"

#include <algorithm>
#include <stdexcept>

namespace Tavo {

namespace {

bool InfiniteFuel() {
    return World::CheatsMenu::Current().infiniteFuel;
}

void AddOnce(std::vector<ResourceModule*>& list, ResourceModule* tank) {
    if (std::ranges::find(list, tank) == list.end()) list.push_back(tank);
}

}  // namespace

void Flow::FindSources(Rocket& rocket, Part& part, FlowModule& owner) {
    sources.clear();
    switch (sourceSearchMode) {
        case SourceSearchMode::Global:
            // A rocket without resources leaves the list empty, which ends as NoSource.
            if (rocket.resources)
                for (ResourceModule* group : rocket.resources->globalGroups)
                    if (group->resourceType == resourceType) sources.push_back(group);
            break;
        case SourceSearchMode::Surfaces:
            sources = GetConnectedTanks(rocket.jointsGroup, part, false);
            break;
        case SourceSearchMode::Local:
            for (ResourceModule* tank : part.GetModules<ResourceModule>())
                if (tank->resourceType == resourceType) sources.push_back(tank);
            break;
        default:
            throw std::logic_error("Flow::FindSources: unknown source search mode");
    }
    for (ResourceModule* source : sources) source->flowModules.push_back({&owner, this});
    UpdateState();
}

// Looks at the parts jointed to this one and keeps those whose surface meets the flow's own. A
// neighbour is checked both as a tank and as a pipe, and only its first module of each kind
// counts. Without a surface the result is empty.
std::vector<ResourceModule*> Flow::GetConnectedTanks(const JointGroup& group, Part& part,
                                                     bool buildCheck) const {
    std::vector<ResourceModule*> out;
    if (!surface) return out;
    float overlap = 0.0f;
    engine::Vector2 point;
    for (const JointGroup::Joint& joint : group.JointsOf(&part)) {
        Part* other = joint->GetOtherPart(&part);
        if (other->HasModule<ResourceModule>() &&
            SurfaceUtility::SurfacesConnect(*other, *surface, overlap, point)) {
            ResourceModule* tank = other->GetModules<ResourceModule>().front();
            // Several touching tanks can share one parent; AddOnce then lists it a single time, so
            // its contents are not counted twice.
            if (!buildCheck) tank = tank->parent.Get();
            if (tank != nullptr && tank->resourceType == resourceType) AddOnce(out, tank);
        }
        if (!other->HasModule<FuelPipeModule>()) continue;
        FuelPipeModule* pipe = other->GetModules<FuelPipeModule>().front();
        // A flow that fills pushes into the pipe's inlet, one that drains draws from its outlet.
        const SurfaceData* pipeSurface =
            (flowType == FlowType::Positive ? pipe->surface_In : pipe->surface_Out).Get();
        if (pipeSurface == nullptr ||
            !SurfaceUtility::SurfacesConnect(*pipeSurface, *surface, overlap, point))
            continue;
        if (buildCheck) {
            out.push_back(nullptr);
            continue;
        }
        for (ResourceModule* tank : pipe->FindFlowsForEngine(flowType))
            if (tank->resourceType == resourceType) AddOnce(out, tank);
    }
    return out;
}

double Flow::SourcesAmount() const {
    double total = 0.0;
    for (const ResourceModule* source : sources) total += source->ResourceAmount();
    return total;
}

double Flow::SourcesSpace() const {
    double total = 0.0;
    for (const ResourceModule* source : sources) total += source->ResourceSpace();
    return total;
}

// The order matters: a flow without sources also sums to 0, so it must be caught before the empty
// and full tests. With infinite fuel an empty or full flow reports CanFlow, never IsFlowing, even
// at a positive rate.
void Flow::UpdateState() {
    if (sources.empty())
        state.SetValue(FlowState::NoSource);
    else if (flowType == FlowType::Negative && SourcesAmount() == 0.0)
        state.SetValue(InfiniteFuel() ? FlowState::CanFlow : FlowState::NoResource);
    else if (flowType == FlowType::Positive && SourcesSpace() == 0.0)
        state.SetValue(InfiniteFuel() ? FlowState::CanFlow : FlowState::NoSpace);
    else
        state.SetValue(flowRate.Value() > 0.0 ? FlowState::IsFlowing : FlowState::CanFlow);
}

bool Flow::CanFlow(MsgLogger& logger) const {
    const FlowState current = state.Value();
    if (current == FlowState::NoSource || current == FlowState::NoResource) {
        Tavo_Translation& texts = TranslationState::current();
        const TranslationField& message =
            current == FlowState::NoSource ? texts.Msg_No_Resource_Source() : texts.Msg_No_Resource_Left();
        logger.Log(resourceType ? message.InjectVariable(resourceType->displayName, "resource").GetText()
                                : message.InjectText("", "resource").GetText());
    }
    return current == FlowState::CanFlow || current == FlowState::IsFlowing;
}

void Flow::Drain(double seconds) {
    if (InfiniteFuel()) return;
    ResourceModule::HoldWritesUntilStepEnd();
    const double total = SourcesAmount();
    // With 100 units in total, a rate of 20 and a step of 0.02, the share is 0.004: a tank holding
    // 75 gives 0.3 and one holding 25 gives 0.1. A total of 0 takes share 1, which avoids dividing
    // by zero and still reaches the state update below.
    const double share = total > 0.0 ? std::min(flowRate.Value() * seconds / total, 1.0) : 1.0;
    // Every source loses the same fraction of its contents, so they run dry together.
    for (ResourceModule* source : sources) source->TakeResource(share * source->ResourceAmount());
    if (share == 1.0) UpdateState();
}

void Flow::Fill(double seconds) {
    ResourceModule::HoldWritesUntilStepEnd();
    const double total = SourcesSpace();
    // Shares by free space, not contents, so the sources fill up together. Infinite fuel does not
    // stop filling.
    const double share = total > 0.0 ? std::min(flowRate.Value() * seconds / total, 1.0) : 1.0;
    for (ResourceModule* source : sources) source->AddResource(share * source->ResourceSpace());
    if (share == 1.0) UpdateState();
}

}  // namespace Tavo
