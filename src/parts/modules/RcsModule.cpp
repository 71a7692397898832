#include "src/parts/modules/RcsModule.h"

#include "src/foundation/logging/NoLogger.h"
#include "src/parts/Units.h"
#include "src/parts/geometry/TransformUtility.h"
#include "src/parts/modules/FlowModule.h"
#include "src/parts/modules/OnOffText.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/Arrowkeys.h"
#include "src/world/UsePartData.h"

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace Tavo {

namespace {

constexpr float kGravity = 9.8f;       // m/s², tonnes-force to kilonewtons
constexpr float kZeroSqr = 1e-10f;     // squared length below which a vector counts as none
constexpr float kNoInputSqr = 0.01f;   // squared translation input below which there is none
constexpr float kNoTurn = 0.01f;       // turn command below which there is none
constexpr float kFullTurn = 0.95f;     // from here the turn fires even a slowly turning rocket
constexpr float kTurnDeadZone = 0.1f;  // turn command the torque test needs
constexpr std::int32_t kThrustRowPriority = 60;
constexpr std::int32_t kEfficiencyRowPriority = 50;

// Unsigned, 0 to 180 degrees; 0 when either vector has no length.
float AngleBetween(engine::Vector2 a, engine::Vector2 b) {
    const float lengths = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (lengths < 1e-15f) return 0.0f;
    const float cosine = std::clamp(engine::Vector2::Dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * (180.0f / std::numbers::pi_v<float>);
}

NoLogger& Discard() {
    static NoLogger dropped;
    return dropped;
}

}  // namespace

bool RcsModule::RcsOn() const {
    const Rocket* owner = rocket_.Get();
    return owner && owner->arrowkeys && owner->arrowkeys->rcs.Value();
}

void RcsModule::SetRcs(bool on) {
    if (Rocket* owner = rocket_.Get(); owner && owner->arrowkeys) owner->arrowkeys->rcs.SetValue(on);
}

void RcsModule::ToggleRCS(UsePartData& data) {
    ToggleRcsState(data, true);
}

void RcsModule::ToggleRcsState(UsePartData& data, bool showMessages) {
    if (data.shared) {
        if (data.shared->handledOnce) return;
        data.shared->handledOnce = true;
    }
    MsgLogger& logger = showMessages && isPlayer_ ? MsgDrawer::MainOrNone() : Discard();
    const bool on = RcsOn();
    // The flow module says why it cannot run; a block without one cannot switch on at all.
    if (!on && (!source || !source->CanFlow(logger))) return;
    SetRcs(!on);
    logger.Log(TranslationState::current().Msg_RCS_Module_State().Inject(OnOffText(!on), "state").GetText());
}

bool RcsModule::DirectionTest(engine::Vector2 d) const {
    if (directionalAxis_.SqrMagnitude() < kZeroSqr) return false;
    return AngleBetween(d, directionalAxis_) <= directionAngleThreshold;
}

bool RcsModule::TorqueTest(engine::Vector2 d, engine::Vector2 toCentre) const {
    if (d.SqrMagnitude() < kZeroSqr || toCentre.SqrMagnitude() < kZeroSqr) return false;
    const engine::RigidBody* body = rocket_ ? rocket_->rb2d.Get() : nullptr;
    const float angularSpeed = body ? std::abs(body->angularVelocity()) : 0.0f;
    if (std::abs(turnAxis_) < kFullTurn && angularSpeed < kSlowTurn) return false;
    const engine::Vector2 plus{-toCentre.y, toCentre.x};   // turned by +90°
    const engine::Vector2 minus{toCentre.y, -toCentre.x};  // turned by -90°
    if (turnAxis_ > kTurnDeadZone) return AngleBetween(d, plus) <= torqueAngleThreshold;
    if (turnAxis_ < -kTurnDeadZone) return AngleBetween(d, minus) <= torqueAngleThreshold;
    return false;
}

void RcsModule::OnStart() {
    if (source) source->onStateChange += engine::Handler<>::Bind(this, &RcsModule::OnFlowStateChange);
}

void RcsModule::OnFlowStateChange() {
    if (!RcsOn() || !source) return;
    if (source->CanFlow(isPlayer_ ? MsgDrawer::MainOrNone() : Discard())) return;
    // Out of propellant: off for the whole rocket, without a message of its own.
    UsePartData use(std::make_shared<UsePartSharedData>(false), nullptr);
    ToggleRcsState(use, false);
}

void RcsModule::Idle() {
    for (Thruster& thruster : thrusters)
        if (MoveModule* effect = thruster.effect.Get()) effect->SetTargetTime(0.0f);
    if (source) source->SetMassFlow(0.0);
}

void RcsModule::PhysicsUpdate() {
    const Rocket* owner = rocket_.Get();
    engine::RigidBody* body = owner ? owner->rb2d.Get() : nullptr;
    if (!body || !RcsOn() ||
        (std::abs(turnAxis_) < kNoTurn && directionalAxis_.SqrMagnitude() < kNoInputSqr)) {
        Idle();
        return;
    }
    const engine::Vector2 position = transform()->TransformPoint(thrustPosition).XY();
    const engine::Vector2 toCentre = body->worldCenterOfMass() - position;
    int firing = 0;
    engine::Vector2 sum;
    for (Thruster& thruster : thrusters) {
        const engine::Vector2 d =
            TransformUtility::LocalToWorldDirection(*transform(), thruster.thrustNormal);
        const bool fires = TorqueTest(d, toCentre) || DirectionTest(d);
        if (fires) {
            ++firing;
            sum += d;
        }
        if (MoveModule* effect = thruster.effect.Get()) effect->SetTargetTime(fires ? 1.0f : 0.0f);
    }
    // The summed directions times the count: two thrusters pushing one way give four times one's force.
    if (sum.SqrMagnitude() >= kZeroSqr)
        body->AddForceAtPosition(sum * static_cast<float>(firing) * thrust * kGravity, position);
    if (source) source->SetMassFlow(static_cast<double>(static_cast<float>(firing) * thrust / ISP));
}

void RcsModule::DrawStats(StatsMenu& menu, const PartDrawSettings& /*settings*/) {
    menu.DrawStat(kThrustRowPriority, Units::FormatThrust(thrust), std::nullopt);
    menu.DrawStat(kEfficiencyRowPriority, Units::FormatEfficiency(ISP), std::nullopt);
}

}  // namespace Tavo
