/*
 * Splits one mass flow over several resource flows and runs them each physics step. A changed rate
 * updates its flow's state, and a changed state raises onStateChange, which recomputes all flows
 * and enables the module only while one is flowing. That loop ends because an unchanged state
 * raises nothing.
 */
#include "src/parts/modules/FlowModule.h"

#include "src/parts/Part.h"
#include "src/parts/ResourceType.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Tavo {

void FlowModule::OnCreate() {
    for (Flow& flow : sources) {
        // The handler keeps this address, so the flow list must not grow or be reassigned after
        // creation.
        Flow* held = &flow;
        flow.flowRate.OnChange() += engine::Handler<>::Owned(
            *this, engine::HandlerKey(held, &Flow::UpdateState), [held] { held->UpdateState(); });
        flow.state.OnChange() += engine::Handler<>::Bind(this, &FlowModule::RaiseStateChange);
    }
    onStateChange += engine::Handler<>::Bind(this, &FlowModule::UpdateStates);
}

void FlowModule::FindSources(Rocket& rocket) {
    Part* part = sceneObject()->GetComponentInParent<Part>(true);
    if (part == nullptr) return;
    for (Flow& flow : sources) flow.FindSources(rocket, *part, *this);
}

double FlowModule::MassPerUnit() const {
    double total = 0.0;
    for (const Flow& flow : sources)
        total += (flow.resourceType ? flow.resourceType->resourceMass : 0.0) * flow.flowPercent;
    return total;
}

void FlowModule::SetMassFlow(double massFlow) {
    // The initial NaN equals nothing, so the first call passes even with a mass flow of 0.
    if (massFlow == lastMassFlow) return;
    lastMassFlow = massFlow;
    const double perUnit = MassPerUnit();
    // Resources that weigh nothing flow at their weight in units per second, whatever the mass flow.
    const double units = perUnit > 0.0 ? massFlow / perUnit : 1.0;
    for (Flow& flow : sources) flow.flowRate.SetValue(units * flow.flowPercent);
    UpdateStates();
}

bool FlowModule::CanFlow(MsgLogger& logger) const {
    for (const Flow& flow : sources)
        if (!flow.CanFlow(logger)) return false;
    return true;
}

void FlowModule::UpdateStates() {
    bool flowing = false;
    for (Flow& flow : sources) flow.UpdateState();
    for (const Flow& flow : sources) flowing = flowing || flow.state.Value() == FlowState::IsFlowing;
    SetEnabled(flowing);
}

void FlowModule::PhysicsUpdate() {
    const double step = engine::Time::fixedDeltaTime();
    for (Flow& flow : sources) {
        if (flow.flowType == FlowType::Positive)
            flow.Fill(step);
        else
            flow.Drain(step);
    }
}

}  // namespace Tavo
