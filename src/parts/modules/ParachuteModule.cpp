/*
 * Takes a parachute through its stages: 0 packed, 1 half open, 2 fully open, 3 cut. targetState is
 * the stage asked for and state the one reached; a use advances the parachute only when the two
 * agree. DeployParachute handles uses by the player, while LateUpdate turns the canopy, opens it
 * fully near the ground and cuts it once the part has stopped. UpdateEnabled keeps those updates
 * running in stages 1 and 2 only.
 */
#include "src/parts/modules/ParachuteModule.h"

#include "src/app/services/GameManager.h"
#include "src/parts/Part.h"
#include "src/parts/Units.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/UsePartData.h"
#include "src/world/WorldView.h"
#include "src/world_base/Planet.h"


#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

namespace Tavo {

namespace {

// Opening fully by itself waits until this far below the full-deployment limit.
constexpr double kAutoDeployMargin = 250.0;  // m
constexpr double kStoppedSpeed = 0.01;       // m/s
constexpr double kMinDeploySpeed = 3.0;      // m/s
constexpr double kFullDeployFraction = 0.2;
constexpr double kVacuumFraction = 0.9;
constexpr std::int32_t kStatsRowPriority = 40;
constexpr double kMaxTrailDistance = 10.0;  // m the canopy's trail point may lag behind the part
constexpr float kSwayAmplitude = 3.0f;      // degrees

}  // namespace

// Scales the height and speed limits by planet; without a planet or atmosphere physics they stay
// as set on the part.
double ParachuteModule::Multiplier() const {
    const Planet* planet = location_.planet.Get();
    if (planet == nullptr || !planet->HasAtmospherePhysics()) return 1.0;
    return planet->data.atmospherePhysics->parachuteMultiplier;
}

void ParachuteModule::DrawStats(StatsMenu& menu, const PartDrawSettings& /*settings*/) {
    menu.DrawStat(kStatsRowPriority,
                  TranslationState::current()
                      .Info_Parachute_Max_Height()
                      .InjectText(Units::FormatDistance(maxDeployHeight, true), "height")
                      .GetText(),
                  std::nullopt);
}

void ParachuteModule::DeployParachute(UsePartData& data) {
    Tavo_Translation& texts = TranslationState::current();
    const float target = targetState.Value();
    const float current = state.Value();
    const double m = Multiplier();
    const double terrainHeight = location_.TerrainHeight();
    const double speed = location_.velocity.magnitude();

    // The checks below run in order and the first that fails gives the one message shown. A
    // refusal clears data.used.
    if (target == 0.0f && current == 0.0f) {
        const Planet* planet = location_.planet.Get();
        // The null test comes first because the height comparison reads from the planet. This
        // check uses Height(), while the later ones use the height above terrain.
        if (planet == nullptr || !planet->HasAtmospherePhysics() ||
            location_.Height() > kVacuumFraction * planet->AtmosphereHeightPhysics()) {
            MsgDrawer::MainOrNone().Log(texts.Msg_Cannot_Deploy_Parachute_In_Vacuum().ToText());
            data.used = false;
        } else if (terrainHeight > m * maxDeployHeight) {
            MsgDrawer::MainOrNone().Log(
                texts.Msg_Cannot_Deploy_Parachute_Above()
                    .InjectText(Units::FormatDistance(m * maxDeployHeight, false), "height")
                    .GetText());
            data.used = false;
        } else if (speed > m * maxDeployVelocity) {
            MsgDrawer::MainOrNone().Log(
                texts.Msg_Cannot_Deploy_Parachute_While_Faster()
                    .InjectText(Units::FormatSpeed(m * maxDeployVelocity, false, false), "velocity")
                    .GetText());
            // The lower speed bound is fixed at 3 m/s and, unlike the upper one, is not scaled by
            // the multiplier.
            data.used = false;
        } else if (speed < kMinDeploySpeed) {
            MsgDrawer::MainOrNone().Log(texts.Msg_Cannot_Deploy_Parachute_While_Not_Moving().ToText());
            data.used = false;
        } else {
            MsgDrawer::MainOrNone().Log(texts.Msg_Parachute_Half_Deployed().ToText());
            // Only the target moves here; until state reaches 1 as well, further uses are refused.
            targetState.SetValue(1.0f);
            onDeploy.Invoke();
        }
    } else if (target == 1.0f && current == 1.0f) {
        // With maxDeployHeight 2500 and multiplier 1 the limit is 500 m. LateUpdate opens the
        // parachute by itself only below 500 - 250 = 250 m.
        const double limit = m * maxDeployHeight * kFullDeployFraction;
        if (terrainHeight > limit) {
            MsgDrawer::MainOrNone().Log(texts.Msg_Cannot_Fully_Deploy_Above()
                                            .InjectText(Units::FormatDistance(limit, false), "height")
                                            .GetText());
            data.used = false;
        } else {
            MsgDrawer::MainOrNone().Log(texts.Msg_Parachute_Fully_Deployed().ToText());
            targetState.SetValue(2.0f);
        }
    } else if (target == 2.0f && current == 2.0f) {
        // After the cut both values are 3, so a later use matches no branch and leaves data.used
        // as it was.
        MsgDrawer::MainOrNone().Log(texts.Msg_Parachute_Cut().ToText());
        Cut();
    } else if (target != 3.0f) {
        // Still animating: refused without a word.
        data.used = false;
    }
}

void ParachuteModule::OnStart() {
    // Without a game manager the handler is not attached either, so a later change of targetState
    // does not enable the module.
    if (!GameManager::main) {
        SetEnabled(false);
        return;
    }
    targetState.OnChange() += engine::Handler<>::Bind(this, &ParachuteModule::UpdateEnabled);
}

void ParachuteModule::UpdateEnabled() {
    const float target = targetState.Value();
    SetEnabled(target == 1.0f || target == 2.0f);
}

void ParachuteModule::LateUpdate() {
    if (!GameManager::main || !WorldView::main || location_.planet.Get() == nullptr) return;
    // A zero trail point means it has not been set yet.
    if (trailPoint == Double2()) {
        // One second behind the part along its motion.
        trailPoint = PartPosition() - location_.velocity;
        OrientParachute();
        return;
    }
    OrientParachute();
    const double m = Multiplier();
    // Tests the target and not state, so full opening can begin while the half opening is still
    // under way.
    if (targetState.Value() == 1.0f &&
        location_.TerrainHeight() < maxDeployHeight * kFullDeployFraction * m - kAutoDeployMargin)
        targetState.SetValue(2.0f);
    if (targetState.Value() == 2.0f && location_.velocity.magnitude() < kStoppedSpeed) Cut();
}

Double2 ParachuteModule::PartPosition() const {
    const Part* part = sceneObject()->GetComponentInParent<Part>(true);
    const engine::Vector3 p = (part ? part->transform() : transform())->position();
    // The trail point is kept in global coordinates, so the part's position is converted before
    // the two are compared.
    return WorldView::ToGlobalPosition({p.x, p.y});
}

void ParachuteModule::OrientParachute() {
    const Double2 position = PartPosition();
    Double2 away = trailPoint - position;
    // The trail point stays where it is until the part is more than 10 m away and is then dragged
    // along at that distance, so the canopy points back along the path flown. At 25 m it is pulled
    // 15 m closer.
    if (away.magnitude() > kMaxTrailDistance) {
        away = away.normalized() * kMaxTrailDistance;
        trailPoint = position + away;
    }
    engine::Transform* canopy = parachute.Get();
    if (canopy == nullptr) return;
    engine::Vector3 direction(static_cast<float>(away.x), static_cast<float>(away.y), 0.0f);
    engine::Vector3 parentScale(1.0f, 1.0f, 1.0f);
    if (engine::Transform* parent = canopy->parent()) {
        // The angle is set relative to the parent, so the direction has to be in the parent's axes
        // too.
        direction = parent->InverseTransformDirection(direction);
        parentScale = parent->lossyScale();
    }
    const float angle = static_cast<float>(std::atan2(direction.y, direction.x) * 180.0 / std::numbers::pi);
    // The scale product is negative under a parent mirrored on one axis, which reverses the sway.
    const float sway = kSwayAmplitude * std::sin(engine::Time::time()) * parentScale.x * parentScale.y;
    // A direction straight up has an angle of 90 degrees, so subtracting 90 leaves an upright
    // canopy unrotated.
    canopy->SetLocalEulerAngles({0.0f, 0.0f, angle - 90.0f + sway});
}

void ParachuteModule::Cut() {
    // Both values are set, so the cut takes effect at once with no stage in between. Changing the
    // target also makes UpdateEnabled stop the frame updates.
    targetState.SetValue(3.0f);
    state.SetValue(3.0f);
}

}  // namespace Tavo
