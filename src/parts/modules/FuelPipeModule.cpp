/*
 * Finds what touches a fuel pipe and moves resource along the resulting flows. FindNeighbours
 * turns the rocket's joints into links to feeding pipes and to the tanks at both ends. FindFlow
 * and FindFlowsForEngine walk those links upstream through CollectInputTanks, so the neighbours of
 * the whole chain must be found before either is called. PipeFlowStep takes the finished flows and
 * works out the tanks' shares before it moves anything.
 */
#include "src/parts/modules/FuelPipeModule.h"

#include "src/parts/Part.h"
#include "src/parts/ResourceType.h"
#include "src/parts/geometry/SurfaceData.h"
#include "src/parts/geometry/SurfaceUtility.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/world/JointGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Tavo {

namespace {

// A tank's part in one pipe step: how many active flows use it and what each may move.
struct TankShare {
    ResourceModule* tank;
    int count;
    // Stays 0 until the flows using the tank have been counted.
    double allowed;
};

TankShare& ShareOf(std::vector<TankShare>& shares, ResourceModule* tank) {
    for (TankShare& share : shares)
        if (share.tank == tank) return share;
    // The returned reference lasts until the next new entry, because growing the vector may move
    // the others; callers therefore use it at once.
    return shares.emplace_back(TankShare{tank, 0, 0.0});
}

bool IsActive(const Rocket::PipeFlow& flow) {
    // Written as a negated comparison so that a NaN space also counts as inactive.
    if (!(flow.second->ResourceSpace() > 0.0)) return false;
    return std::ranges::any_of(flow.first,
                               [](const ResourceModule* source) { return source->ResourceAmount() > 0.0; });
}

}  // namespace

void FuelPipeModule::FindNeighbours(const JointGroup& group) {
    // Cleared before the early return, so a pipe without a part or surface ends up with no
    // neighbours instead of pointers from the last rebuild.
    inputPipes.clear();
    inputTank = nullptr;
    outputTank = nullptr;
    Part* part = sceneObject()->GetComponentInParent<Part>(true);
    if (part == nullptr || !surface_In || !surface_Out) return;
    float overlap = 0.0f;
    engine::Vector2 point;
    for (const JointGroup::Joint& joint : group.JointsOf(part)) {
        Part* other = joint->GetOtherPart(part);
        if (other->HasModule<FuelPipeModule>()) {
            FuelPipeModule* pipe = other->GetModules<FuelPipeModule>().front();
            // Only the upstream side is recorded: a pipe touching this one's output stores the
            // link when its own neighbours are found.
            if (pipe->surface_Out &&
                SurfaceUtility::SurfacesConnect(*pipe->surface_Out, *surface_In, overlap, point))
                inputPipes.push_back(pipe);
        }
        if (!other->HasModule<ResourceModule>()) continue;
        // The tank met last wins.
        ResourceModule* group = other->GetModules<ResourceModule>().front()->parent.Get();
        if (SurfaceUtility::SurfacesConnect(*other, *surface_In, overlap, point)) inputTank = group;
        if (SurfaceUtility::SurfacesConnect(*other, *surface_Out, overlap, point)) outputTank = group;
    }
}

std::vector<ResourceModule*> FuelPipeModule::CollectInputTanks() const {
    std::vector<ResourceModule*> result;
    std::vector<const FuelPipeModule*> visited;
    std::vector<const FuelPipeModule*> stack{this};
    while (!stack.empty()) {
        const FuelPipeModule* pipe = stack.back();
        stack.pop_back();
        // The starting pipe is not in visited, so a ring of pipes reaches it a second time; this
        // search keeps its tank from being listed twice.
        if (pipe->inputTank != nullptr && std::ranges::find(result, pipe->inputTank) == result.end())
            result.push_back(pipe->inputTank);
        for (const FuelPipeModule* input : pipe->inputPipes) {
            if (std::ranges::find(visited, input) != visited.end()) continue;
            visited.push_back(input);
            stack.push_back(input);
        }
    }
    return result;
}

std::vector<ResourceModule*> FuelPipeModule::FindFlowsForEngine(FlowType flowType) const {
    // Pipes only feed consumers; nothing flows backwards into the tanks at their start.
    if (flowType != FlowType::Negative) return {};
    return CollectInputTanks();
}

std::optional<Rocket::PipeFlow> FuelPipeModule::FindFlow() const {
    // A pipe that ends in another pipe makes no flow of its own; the last pipe of the chain
    // collects its tanks.
    if (outputTank == nullptr) return std::nullopt;
    std::vector<ResourceModule*> sources;
    for (ResourceModule* tank : CollectInputTanks())
        if (tank->resourceType == outputTank->resourceType) sources.push_back(tank);
    if (sources.empty()) return std::nullopt;
    return Rocket::PipeFlow{std::move(sources), outputTank};
}

void FuelPipeModule::PipeFlowStep(const std::vector<Rocket::PipeFlow>& flows) {
    // Reused from step to step: a flight step allocates nothing once these have grown.
    static std::vector<const Rocket::PipeFlow*> active;
    static std::vector<TankShare> takes;
    static std::vector<TankShare> gives;
    // The buffers are shared by all calls, so two steps must not overlap. The pointers in active
    // refer into flows and hold for this call only.
    active.clear();
    takes.clear();
    gives.clear();
    for (const Rocket::PipeFlow& flow : flows)
        if (IsActive(flow)) active.push_back(&flow);
    for (const Rocket::PipeFlow* flow : active) {
        // Only active flows are counted, so an idle one does not shrink the others' shares: a tank
        // holding 100 with two active flows allows 50 to each.
        for (ResourceModule* source : flow->first) ++ShareOf(takes, source).count;
        ++ShareOf(gives, flow->second).count;
    }
    // What each tank may give or receive is fixed before anything moves.
    for (TankShare& take : takes) take.allowed = take.tank->ResourceAmount() / take.count;
    // An entry exists only once a flow has counted it, so count is at least 1 here.
    for (TankShare& give : gives) give.allowed = give.tank->ResourceSpace() / give.count;

    const double step = engine::Time::fixedDeltaTime();
    // Joins the step's held fills when the engines' flows opened them; on its own it writes straight on.
    for (const Rocket::PipeFlow* flow : active) {
        ResourceModule* target = flow->second;
        double allowedToTake = 0.0;
        for (ResourceModule* source : flow->first) allowedToTake += ShareOf(takes, source).allowed;
        const double rate = target->resourceType ? target->resourceType->transferRate : 0.0;
        // With rate 10, step 0.02, sources allowing 0.05 and 0.1, and ample space, the amount is
        // min(0.2, 0.15) = 0.15, or 0.075 from each source. If the first holds just 0.05, the
        // target gets 0.05 + 0.075 = 0.125.
        const double amount = std::min({rate * step, allowedToTake, ShareOf(gives, target).allowed});
        if (!(amount > 0.0)) continue;
        const double share = amount / static_cast<double>(flow->first.size());
        // A source holding less than its share gives what it holds; the target gets what was given.
        double given = 0.0;
        bool short_ = false;
        for (ResourceModule* source : flow->first) {
            // Read before the take below, which changes it.
            const double held = source->ResourceAmount();
            short_ = short_ || held < share;
            given += std::min(held, share);
            source->TakeResource(share);
        }
        // When no source was short, the amount itself is used, which avoids the rounding of summed
        // shares.
        target->AddResource(short_ ? given : amount);
    }
}

}  // namespace Tavo
