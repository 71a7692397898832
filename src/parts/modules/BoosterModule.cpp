/*
 * Lights a solid booster, burns it down and keeps its mass, throttle and exhaust position in step.
 * Every way of lighting ends in Ignite, which enables the component so that PhysicsUpdate runs.
 * Each physics step drains fuelPercent and then pushes the rocket's body, until the empty booster
 * disables itself. Initialize adds the handlers that carry fuel changes into mass_Out and let a
 * throttle change light a primed booster.
 */
#include "src/parts/modules/BoosterModule.h"

#include "src/app/Base.h"
#include "src/career/CareerManager.h"
#include "src/app/services/GameManager.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/foundation/logging/NoLogger.h"
#include "src/parts/PartHolder.h"
#include "src/parts/ResourceType.h"
#include "src/parts/Units.h"
#include "src/parts/geometry/SurfaceData.h"
#include "src/parts/modules/OnOffText.h"
#include "src/parts/geometry/TransformUtility.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/translations/TranslationState.h"
#include "src/ui/util/ComponentUtils.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/WorldView.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world/scene/PlayerController.h"
#include "src/world_base/WorldSettings.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"

#include <limits>

namespace Tavo {

namespace {

constexpr float kGravity = 9.8f;  // m/s², tonnes-force to kilonewtons
constexpr float kPrimedIgnitionThrottle = 0.01f;

// Falls back to normal difficulty while no world is entered, so mass and burn time can be worked
// out there too.
Difficulty OpenDifficulty() {
    const WorldBaseManager* worldBase = Base::worldBase.Get();
    if (worldBase && worldBase->insideWorld.Value() && worldBase->settings)
        return worldBase->settings->difficulty;
    return Difficulty::Normal();
}

// A sink for messages, so CanIgnite can log its reason without asking each time whether it should
// be shown.
NoLogger& Discard() {
    static NoLogger dropped;
    return dropped;
}

}  // namespace

// GetFuelMass takes the remainder of this fraction, so a higher dry multiplier means less fuel in
// the same wet mass.
float BoosterModule::GetDryFraction() {
    return dryMassPercent.Value() * static_cast<float>(OpenDifficulty().DryMassMultiplier());
}

float BoosterModule::GetFuelMass() {
    return (1.0f - GetDryFraction()) * wetMass.Value();
}

// Thrust divided by ISP is the fuel flow in t/s. With 8 t of fuel, a thrust of 40 and a scaled ISP
// of 200, the flow is 0.2 t/s and the burn lasts 40 s.
float BoosterModule::GetBurnTime() {
    const float thrust = thrustVector.Value().Magnitude();
    const float isp = ISP.Value() * static_cast<float>(OpenDifficulty().IspMultiplier());
    return GetFuelMass() / (thrust / isp);
}

float BoosterModule::WetMass() const {
    // Reading a composed value may compute it first; the booster itself is not const.
    return const_cast<Variables::Composed_Float&>(wetMass).Value();
}

// False while the part has no rocket, so its messages are dropped then.
bool BoosterModule::IsPlayersRocket() const {
    const World::PlayerController* controller = World::PlayerController::main.Get();
    return rocket && controller && controller->player.Value().Get() == rocket.Get();
}

MsgLogger& BoosterModule::Logger() const {
    return IsPlayersRocket() ? MsgDrawer::MainOrNone() : Discard();
}

void BoosterModule::LogOutOfFuel(MsgLogger& logger) const {
    Tavo_Translation& texts = TranslationState::current();
    InjectedText message(texts.Msg_No_Resource_Left().ToText());
    if (resourceType)
        message = texts.Msg_No_Resource_Left().InjectVariable(resourceType->displayName, "resource");
    logger.Log(message.GetText());
}

// The first failed test gives the message. Cover and burning are tested before the fuel cheat, so
// infinite fuel lights neither a covered booster nor a burning one a second time.
bool BoosterModule::CanIgnite(const BoosterModule& candidate, bool showMessages) const {
    MsgLogger& logger = showMessages ? MsgDrawer::MainOrNone() : Discard();
    if (surfaceForCover && surfaceForCover->IsSurfaceCovered()) {
        logger.Log("Cannot ignite a covered booster");
        return false;
    }
    if (candidate.IsBurning()) {
        logger.Log("Solid fuel boosters cannot be turned off once ignited");
        return false;
    }
    if (World::CheatsMenu::Current().infiniteFuel) return true;
    if (candidate.fuelPercent.Value() != 0.0f) return true;
    LogOutOfFuel(logger);
    return false;
}

void BoosterModule::Ignite() {
    boosterPrimed.SetValue(false);
    throttle_Out.SetValue(1.0f);
    SetEnabled(true);
}

void BoosterModule::TryIgnitePrimed() {
    if (boosterPrimed.Value() && throttleInput.Value() > kPrimedIgnitionThrottle && CanIgnite(*this, false))
        Ignite();
}

void BoosterModule::Fire_Instantly() {
    if (CanIgnite(*this, IsPlayersRocket())) Ignite();
}

void BoosterModule::Fire() {
    if (!CanIgnite(*this, IsPlayersRocket())) return;
    if (CareerManager::FeatureAvailable(CareerState::throttleFeature)) {
        // A second use before ignition takes the priming back.
        boosterPrimed.SetValue(!boosterPrimed.Value());
        // The throttle may already be open, and then no change would come to light the booster, so
        // it is tried at once. The on/off message follows only if it did not light.
        TryIgnitePrimed();
        if (!IsBurning()) {
            MsgDrawer::MainOrNone().Log("Booster: " + OnOffText(boosterPrimed.Value()).ToText());
        }
        return;
    }

    // Grouped ignition: boosters fired within the delay of each other light together.
    std::vector<BoosterModule*> ready;
    if (const auto* owner = ComponentUtils::GetComponentInParents<Rocket>(transform())) {
        if (PartHolder* holder = owner->partHolder.Get())
            for (BoosterModule* booster : holder->GetModules<BoosterModule>())
                if (CanIgnite(*booster, false)) ready.push_back(booster);
    } else {
        ready.push_back(this);
    }
    if (ready.size() == 1) {
        Ignite();
        return;
    }
    // Boosters still at -1 were not fired and stay out of the group. If A is fired at 10.0 s it
    // waits for 10.75; firing B at 10.5 moves both to 11.25.
    fireTime = engine::Time::unscaledTime() + kGroupedIgnitionDelay;
    for (BoosterModule* booster : ready)
        if (booster->fireTime != -1.0f) booster->fireTime = fireTime;
    StartRoutine(IgniteAtFireTime());
}

engine::Routine BoosterModule::IgniteAtFireTime() {
    // fireTime may move later while this waits: another booster of the group was fired.
    while (engine::Time::unscaledTime() < fireTime) co_await engine::NextPhysicsStep{};
    Ignite();
}

void BoosterModule::Initialize() {
    const float fuel = fuelPercent.Value();
    // A partly used load means the booster was already lit, so it goes on burning. At exactly 1 it
    // is still unlit, and at 0 it is spent.
    SetEnabled(fuel > 0.0f && fuel < 1.0f);
    throttleInput.OnChange() += engine::Handler<>::Bind(this, &BoosterModule::TryIgnitePrimed);
    const engine::Handler<> updateMass = engine::Handler<>::Bind(this, &BoosterModule::UpdateMass);
    wetMass.OnChange() += updateMass;
    dryMassPercent.OnChange() += updateMass;
    fuelPercent.OnChange() += updateMass;
}

// The dry part stays while the fuel shrinks: 10 t wet with a dry fraction of 0.2 and half the fuel
// left gives 2 + 8 * 0.5 = 6 t.
void BoosterModule::UpdateMass() {
    mass_Out.SetValue(GetDryFraction() * wetMass.Value() + GetFuelMass() * fuelPercent.Value());
}

void BoosterModule::OnStart() {
    if (heatHolder) heatHolder->SetActive(heatOn.Value());
    if (GameManager::main && heatHolder) {
        // The rest position, from which UpdateHeatHolder measures its shift.
        heatHolderLocalPosition = heatHolder->transform()->localPosition();
        if (WorldView* view = WorldView::main.Get()) {
            view->onVelocityOffset +=
                engine::Handler<engine::Vector2>::Bind(this, &BoosterModule::OnVelocityOffset);
            followsVelocityOffset_ = true;
        }
    }
}

void BoosterModule::OnDestroy() {
    // Only a booster that added the handler removes it. The view is looked up again because it may
    // be gone by now.
    if (!followsVelocityOffset_) return;
    if (WorldView* view = WorldView::main.Get())
        view->onVelocityOffset -=
            engine::Handler<engine::Vector2>::Bind(this, &BoosterModule::OnVelocityOffset);
}

void BoosterModule::OnVelocityOffset(engine::Vector2 /*delta*/) {
    UpdateHeatHolder();
}

void BoosterModule::PhysicsUpdate() {
    if (!rocket) return;
    if (!World::CheatsMenu::Current().infiniteFuel) {
        // The share of a full load used in this step: with a 40 s burn, a 0.02 s step at full
        // throttle takes 0.0005.
        fuelPercent.SetValue(fuelPercent.Value() -
                             engine::Time::fixedDeltaTime() / GetBurnTime() * throttle_Out.Value());
        // The last step can overshoot below zero, so the fuel is set back to 0. That step returns
        // before any thrust is applied.
        if (fuelPercent.Value() <= 0.0f) {
            throttle_Out.SetValue(0.0f);
            fuelPercent.SetValue(0.0f);
            SetEnabled(false);
            if (IsPlayersRocket()) LogOutOfFuel(MsgDrawer::MainOrNone());
            return;
        }
    }
    if (engine::RigidBody* body = rocket->rb2d.Get()) {
        const engine::Vector2 local = thrustVector.Value() * kGravity;
        const engine::Vector2 force = WorldBaseManager::CheatsAllowed()
                                          ? transform()->TransformVector(local).XY()
                                          : TransformUtility::LocalToWorldDirection(*transform(), local);
        // The force acts at the thrust point, not the centre of mass, so an off-centre booster
        // also turns the rocket.
        const engine::Vector2 onBody =
            TransformUtility::LocalToLocalPoint(*transform(), *body->transform(), thrustPosition.Value());
        body->AddForceAtPosition(force, body->GetWorldPoint(onBody));
    }
    UpdateHeatHolder();
}

// Moves the exhaust ahead by one physics step of travel, 2 m at 100 m/s and 0.02 s. The shift is
// turned into the parent's space and added to the saved rest position, so repeated calls do not
// add up.
void BoosterModule::UpdateHeatHolder() {
    if (!heatHolder || !rocket || !rocket->rb2d) return;
    engine::Transform* holder = heatHolder->transform();
    const engine::Vector3 lead(rocket->rb2d->velocity() * engine::Time::fixedDeltaTime());
    const engine::Vector3 local = holder->parent() ? holder->parent()->InverseTransformVector(lead) : lead;
    holder->SetLocalPosition(heatHolderLocalPosition + local);
}

void BoosterModule::DrawStats(StatsMenu& menu, const PartDrawSettings& /*settings*/) {
    if (!showDescription) return;
    Tavo_Translation& texts = TranslationState::current();
    menu.DrawStat(51, Units::FormatThrust(thrustVector.Value().Magnitude()), std::nullopt);
    menu.DrawStat(50, Units::FormatBurnTime(GetBurnTime(), false), std::nullopt);
    menu.DrawStat(49, Units::FormatEfficiency(ISP.Value()), std::nullopt);
    // The amount line needs the resource's name. It shows the full load, not what is left.
    if (!resourceType) return;
    const std::string unit =
        resourceType->resourceUnit.Field() ? resourceType->resourceUnit.Field()->ToText() : "";
    menu.DrawStat(48,
                  texts.Info_Resource_Amount()
                      .InjectVariable(resourceType->displayName, "resource")
                      .InjectText(Units::FormatNumber(GetFuelMass(), 2, false) + unit, "amount")
                      .GetText(),
                  std::nullopt);
}

}  // namespace Tavo
