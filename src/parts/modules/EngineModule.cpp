/*
 * Runs a rocket engine. The on switch and the throttle input combine into throttle_Out, whose
 * handlers set the mass flow, steer the gimbal and enable or disable the component. While enabled,
 * the physics step pushes the body and moves the heating area. A change in the flow source can
 * switch the engine off, and that travels along the same chain. OnStart does the wiring, and its
 * order matters.
 */
#include "src/parts/modules/EngineModule.h"

#include "src/app/Base.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/GameManager.h"
#include "src/menus/HomeMenu.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/foundation/logging/NoLogger.h"
#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/Part.h"
#include "src/parts/Units.h"
#include "src/parts/geometry/TransformUtility.h"
#include "src/parts/modules/FlowModule.h"
#include "src/parts/stats/StatChange.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/translations/TranslationField.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/WorldView.h"
#include "src/world/scene/PartDrawSettings.h"
#include "src/world_base/WorldSettings.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"

#include <cmath>

namespace Tavo {

namespace {

// Tonnes-force to kilonewtons on a body whose mass is in tonnes.
constexpr float kGravity = 9.8f;
constexpr std::int32_t kThrustRowPriority = 50;
constexpr std::int32_t kEfficiencyRowPriority = 40;
constexpr std::int32_t kToggleRowPriority = 0;

// Null when no world is open; both multipliers then fall back to 1.
const WorldSettings* OpenWorld() {
    const WorldBaseManager* world = Base::worldBase.Get();
    if (world == nullptr || !world->insideWorld.Value()) return nullptr;
    return world->settings.get();
}

}  // namespace

double EngineModule::IspMultiplier() {
    const WorldSettings* world = OpenWorld();
    return world ? world->difficulty.IspMultiplier() : 1.0;
}

double EngineModule::EngineMassMultiplier() {
    const WorldSettings* world = OpenWorld();
    return world ? world->difficulty.EngineMassMultiplier() : 1.0;
}

void EngineModule::OnCreate() {
    ApplyDifficultyMass();
}

void EngineModule::ApplyDifficultyMass() {
    // NaN marks an engine with no mass to scale. The result is worked out from oldMass, not from
    // the current variable, so repeated calls do not compound: 2 with a multiplier of 0.5 gives 1
    // each time.
    if (std::isnan(oldMass)) return;
    Part* part = sceneObject()->GetComponentInParent<Part>(true);
    if (part == nullptr || !part->variablesModule) return;
    part->variablesModule->doubleVariables.SetValue("mass", oldMass * EngineMassMultiplier(),
                                                    Variables::AddMissingVariables{true, false});
}

void EngineModule::OnStart() {
    if (HomeMenu::main) {
        // In the home menu the engine subscribes to nothing and stays disabled.
        SetEnabled(false);
        return;
    }
    if (source) source->onStateChange += engine::Handler<>::Bind(this, &EngineModule::CheckFlow);
    // Mass flow depends on thrust, ISP and throttle, so one handler listens to all three.
    const engine::Handler<> massFlow = engine::Handler<>::Bind(this, &EngineModule::UpdateMassFlow);
    thrust.OnChange() += massFlow;
    ISP.OnChange() += massFlow;
    throttle_Out.OnChange() += massFlow;
    throttle_Out.OnChange() += engine::Handler<>::Bind(this, &EngineModule::UpdateEnabled);
    const bool inFlight = static_cast<bool>(GameManager::main);
    // Comes before the throttle handlers are added, so an engine that starts switched on but
    // cannot flow is off before UpdateThrottle first reads the switch.
    if (inFlight) CheckFlow();
    const engine::Handler<> throttle = engine::Handler<>::Bind(this, &EngineModule::UpdateThrottle);
    engineOn.OnChange() += throttle;
    throttleInput.OnChange() += throttle;
    if (hasGimbal) {
        const engine::Handler<> steer = engine::Handler<>::Bind(this, &EngineModule::UpdateGimbal);
        throttle_Out.OnChange() += steer;
        turnAxisInput.OnChange() += steer;
    }
    if (heatHolder) heatHolder->SetActive(true);
    // The rest position must be recorded before the first physics step moves the holder.
    if (inFlight && heatHolder) heatHolderLocalPosition = heatHolder->transform()->localPosition();
    if (inFlight && WorldView::main) {
        WorldView::main->onVelocityOffset +=
            engine::Handler<engine::Vector2>::Bind(this, &EngineModule::OnVelocityOffset);
        // Lets OnDestroy take back only a subscription that was really made.
        velocityOffsetSubscribed_ = true;
    }
}

void EngineModule::OnDestroy() {
    if (velocityOffsetSubscribed_ && WorldView::main)
        WorldView::main->onVelocityOffset -=
            engine::Handler<engine::Vector2>::Bind(this, &EngineModule::OnVelocityOffset);
}

void EngineModule::SetRb2d(engine::RigidBody* body) {
    // Deliberately no re-evaluation of the enabled state: the next throttle change does that.
    rb2d_ = body;
}

void EngineModule::PhysicsUpdate() {
    engine::RigidBody* body = rb2d_.Get();
    if (body == nullptr) return;
    const engine::Vector2 normal = thrustNormal.Value();
    // Thrust 10 at half throttle gives 10 x 9.8 x 0.5 = 49 kN along a normal of length 1.
    const float factor = thrust.Value() * kGravity * throttle_Out.Value();
    const engine::Vector2 local = normal * factor;
    // Where cheats are allowed a scaled-up part pushes harder; elsewhere only its turn and mirroring count.
    const engine::Vector2 force = WorldBaseManager::CheatsAllowed()
                                      ? transform()->TransformVector(local).XY()
                                      : TransformUtility::LocalToWorldDirection(*transform(), local);
    // The thrust point goes from the engine's frame to the body's and then to the world, so an
    // engine off the centre of mass also turns the rocket.
    const engine::Vector2 bodyPoint =
        TransformUtility::LocalToLocalPoint(*transform(), *body->transform(), thrustPosition.Value());
    body->AddForceAtPosition(force, body->GetWorldPoint(bodyPoint));
    UpdateHeatHolder();
}

void EngineModule::UpdateMassFlow() {
    if (!source) return;
    const float length = transform()->TransformVector(thrustNormal.Value()).XY().Magnitude();
    const float isp = ISP.Value() * static_cast<float>(IspMultiplier());
    // No gravity factor here: tonnes-force divided by a specific impulse in seconds is already
    // tonnes per second. Thrust 100 at half throttle, with length 1 and isp 250, uses 0.2.
    const float flow = length * thrust.Value() * throttle_Out.Value() / isp;
    source->SetMassFlow(static_cast<double>(flow));
}

void EngineModule::UpdateThrottle() {
    // Switching off keeps the throttle input, so switching on again returns to the same throttle.
    throttle_Out.SetValue(engineOn.Value() ? throttleInput.Value() : 0.0f);
}

void EngineModule::UpdateEnabled() {
    // Without a body or throttle the component is disabled and its physics step does not run. A
    // body set later takes effect here at the next change of throttle_Out.
    SetEnabled(rb2d_ && throttle_Out.Value() > 0.0f);
}

// Runs when the source changes state. An engine that is already off is left alone, without asking
// the source.
void EngineModule::CheckFlow() {
    // No message of its own: the flow module has said why.
    if (engineOn.Value() && !CanFlow(GetLogger())) engineOn.SetValue(false);
}

void EngineModule::UpdateGimbal() {
    // With gimbalOn off the target is left where it was, not centred.
    if (!gimbalOn.Value() || !gimbal) return;
    // A mirrored part has to deflect the other way to steer the same way: input 1 with mirror sign
    // -1 gives -1. Without throttle the target returns to 0.
    const float target = throttle_Out.Value() > 0.0f
                             ? turnAxisInput.Value() * TransformUtility::GetMirrorSign(*transform())
                             : 0.0f;
    gimbal->targetTime.SetValue(target);
}

void EngineModule::UpdateHeatHolder() {
    // The holder is left alone while a scene is being unloaded.
    if (!heatHolder || (Base::sceneLoader && Base::sceneLoader->isUnloading)) return;
    engine::RigidBody* body = rb2d_.Get();
    if (body == nullptr) return;
    engine::Transform* holder = heatHolder->transform();
    // The heating area leads the part by one physics step of travel.
    engine::Vector3 lead = engine::Vector3(body->velocity() * engine::Time::fixedDeltaTime());
    if (engine::Transform* parent = holder->parent()) lead = parent->InverseTransformDirection(lead);
    // Set from the recorded rest position, so leads do not add up from step to step: at 100 m/s
    // and a step of 0.02 s the area stays 2 m ahead. The lead was turned into the parent's axes
    // because this is a local position.
    holder->SetLocalPosition(heatHolderLocalPosition + lead);
}

// Only the player's engine writes to the message drawer; messages of other engines, or without a
// drawer, go to a logger that drops them.
MsgLogger& EngineModule::GetLogger() const {
    static NoLogger dropped;
    if (isPlayer_ && MsgDrawer::main) return *MsgDrawer::main.Get();
    return dropped;
}

bool EngineModule::CanFlow(MsgLogger& logger) const {
    // An engine without a source cannot flow, so EnableEngine refuses it.
    return source && source->CanFlow(logger);
}

void EngineModule::ToggleEngine() {
    if (engineOn.Value())
        DisableEngine(GetLogger());
    else
        EnableEngine(GetLogger());
}

namespace {

std::string StateMessage(bool on) {
    Tavo_Translation& texts = TranslationState::current();
    return texts.Engine_Module_State().Inject(on ? texts.State_On() : texts.State_Off(), "state").GetText();
}

}  // namespace

void EngineModule::EnableEngine(MsgLogger& logger) {
    // CanFlow gets the logger so the refusal can be explained there; the switch stays as it was.
    if (!CanFlow(logger)) return;
    // UpdateThrottle runs from this change, so the test below already sees the new throttle.
    engineOn.SetValue(true);
    // Without throttle no flame shows that the engine is on.
    if (throttle_Out.Value() == 0.0f) logger.Log(StateMessage(true));
}

void EngineModule::DisableEngine(MsgLogger& logger) {
    // Read before switching off: afterwards throttle_Out is 0 in any case, and the message would
    // appear even when the flame going out has shown it.
    const float before = throttle_Out.Value();
    engineOn.SetValue(false);
    if (before == 0.0f) logger.Log(StateMessage(false));
}

void EngineModule::Draw(const std::vector<EngineModule*>& modules, StatsMenu& menu,
                        const PartDrawSettings& settings) {
    menu.DrawStat(kThrustRowPriority, Units::FormatThrust(thrust.Value()), std::nullopt);
    // Shows the efficiency after difficulty scaling, the same figure UpdateMassFlow divides by.
    menu.DrawStat(kEfficiencyRowPriority,
                  Units::FormatEfficiency(ISP.Value() * static_cast<float>(IspMultiplier())), std::nullopt);
    if (!settings.buildStats && !settings.worldStats) return;
    DrawToggleRow(modules, menu, TranslationState::current().Engine_On_Label().ToText(),
                  &EngineModule::engineOn);
    if (hasGimbal)
        DrawToggleRow(modules, menu, TranslationState::current().Gimbal_On_Label().ToText(),
                      &EngineModule::gimbalOn);
}

void EngineModule::DrawToggleRow(const std::vector<EngineModule*>& modules, StatsMenu& menu,
                                 const std::string& label, Variables::Bool_Reference EngineModule::*setting) {
    // The member pointer lets the engine and gimbal rows share this code: it picks the same
    // setting on this module and on the others.
    Variables::Bool_Reference& own = this->*setting;
    menu.DrawToggle(
        kToggleRowPriority, [label] { return label; },
        [&own, modules, setting] {
            // Every engine shown takes the opposite of this one's value.
            const bool value = !own.Value();
            // The value is settled before recording, so running the change again sets the same
            // state instead of flipping it. Mixed engines end up alike: if this one is on and
            // another off, both go off.
            StatChange::Record(
                StatChange::PartsOf(modules),
                [modules, setting, value] {
                    for (EngineModule* module : modules) (module->*setting).SetValue(value);
                },
                true);
        },
        [&own] { return own.Value(); },
        [&own](const engine::Handler<>& refresh) { own.OnChange() += refresh; },
        [&own](const engine::Handler<>& refresh) { own.OnChange() -= refresh; });
}

}  // namespace Tavo
