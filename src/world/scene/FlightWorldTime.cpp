/*
 * Runs the flight clock, turning one warp level into a speed and a choice between physics and
 * rails. Key presses, loading and stops change timewarpIndex, and SetState then passes the result
 * on to the engine's time scale. In each frame Step advances worldTime, lets CheckWarpStops pull
 * it back while on rails, and picks the fixed step last, because a stop may have changed the time
 * scale. The highest levels are worked out afresh from the difficulty and the loaded planets
 * rather than stored.
 */
#include "src/world/scene/FlightWorldTime.h"

#include "src/world/MapPlayer.h"
#include "src/world/Orbit.h"
#include "src/world/Player.h"
#include "src/world/Trajectory.h"
#include "src/world/WorldLocation.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/BurnPointWarp.h"
#include "src/world/maps/MapManager.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapTimewarpTo.h"
#include "src/world/maps/OrbitPointWarp.h"
#include "src/world/scene/PlayerController.h"
#include "src/world_base/Difficulty.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldSettings.h"

#include "src/app/Base.h"
#include "src/app/services/GameManager.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/foundation/logging/NoLogger.h"
#include "src/input/KeybindingsPC.h"
#include "src/parts/Units.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/MsgDrawer.h"

#include "engine/core/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace Tavo::World {

namespace {

constexpr std::array<double, 4> kPhysicsSpeeds{1, 2, 3, 5};

std::string SpeedText(double speed) {
    return fmt::format("{}", speed);
}

// Planets without an orbit are passed over. With no loader or no orbiting planet the result is 0,
// which HighestLevel turns into no rails levels.
double LongestPlanetPeriod() {
    double longest = 0;
    if (SolarSystemLoader* loader = Base::planetLoader.Get())
        for (const auto& [name, planet] : loader->planets)
            if (planet && planet->orbit) longest = std::max(longest, planet->orbit->period);
    return longest;
}

}  // namespace

double FlightWorldTime::GetTimewarpSpeed(int railsLevel) {
    constexpr std::array<double, 3> kSteps{1, 5, 25};
    // Level 4 gives 4 % 3 = 1 and 4 / 3 = 1, so 5 * 100 = 500. The division must stay an integer
    // one, and the level must not be negative, as it would index outside the steps.
    return kSteps[static_cast<std::size_t>(railsLevel % 3)] * std::pow(100.0, railsLevel / 3);
}

int FlightWorldTime::HighestLevel(int maxPhysicsLevel, double longestPeriod) {
    // No orbiting body gives log 0: such a system has no rails level at all.
    double levels = std::log(longestPeriod / 24.0) / std::log(4.72);
    if (!std::isfinite(levels)) levels = 0;
    // The cast drops the fraction: a period of 2000 gives log(83.3) / log(4.72), about 2.85, so 2
    // rails levels and a highest level of 4 when maxPhysicsLevel is 2. Periods under 24 give a
    // negative value and count as 0.
    return maxPhysicsLevel + static_cast<int>(std::max(levels, 0.0));
}

float FlightWorldTime::FixedStepFor(float frameTime, float timeScale) {
    if (timeScale == 0) return 0.1f;
    return std::clamp(frameTime, 1.0f / 60.0f, 1.0f / 15.0f);
}

int FlightWorldTime::MaxPhysicsTimewarpIndex() const {
    const WorldBaseManager* worldBase = Base::worldBase.Get();
    const int level = worldBase && worldBase->settings
                          ? worldBase->settings->difficulty.MaxPhysicsTimewarpIndex()
                          : Difficulty::Normal().MaxPhysicsTimewarpIndex();
    // Keeps the result a valid index into kPhysicsSpeeds, which LevelSpeed relies on.
    return std::clamp(level, 0, static_cast<int>(kPhysicsSpeeds.size()) - 1);
}

int FlightWorldTime::MaxTimewarpIndex() const {
    return HighestLevel(MaxPhysicsTimewarpIndex(), LongestPlanetPeriod());
}

double FlightWorldTime::LevelSpeed(int level) const {
    const int physics = MaxPhysicsTimewarpIndex();
    // With a highest physics level of 2, level 2 runs at 3, level 3 is rails level 1 at 5, and
    // level 5 is rails level 3 at 100.
    if (level > physics) return GetTimewarpSpeed(level - physics);
    return kPhysicsSpeeds[static_cast<std::size_t>(std::max(level, 0))];
}

void FlightWorldTime::AccelerateTime() {
    // While a warp to a point runs, the key only cancels it and returns to normal speed.
    if (RunningWarpTo()) {
        StopTimewarp(false);
        return;
    }
    const int highest = MaxTimewarpIndex();
    if (timewarpIndex >= highest) return;
    const int physics = MaxPhysicsTimewarpIndex();
    if (CanTimewarp(false, false)) {
        int next = timewarpIndex + 1;
        // Where rails are allowed, the remaining physics levels are skipped: with physics 3, a
        // press at level 0 goes to level 4. The min below holds this to the highest level when the
        // system has no rails level.
        if (timewarpIndex < physics)
            next = physics + 1;
        else if (timewarpIndex == physics && physics == 2)
            next = physics + 2;  // rails 5 is hardly faster than physics 3
        timewarpIndex = std::min(next, highest);
        ApplyLevel(true);
    } else if (timewarpIndex >= physics) {
        // Called only for its messages: the silent check above has already refused, and this one
        // gives the reasons.
        CanTimewarp(true, true);
    } else {
        ++timewarpIndex;
        ApplyLevel(true);
    }
}

void FlightWorldTime::DecelerateTime() {
    if (RunningWarpTo()) {
        StopTimewarp(false);
        return;
    }
    if (timewarpIndex == 0) return;
    // The lowest rails level drops straight to normal speed, past the physics levels: with physics
    // 2, level 4 goes to 3, but level 3 goes to 0.
    timewarpIndex = timewarpIndex == MaxPhysicsTimewarpIndex() + 1 ? 0 : timewarpIndex - 1;
    ApplyLevel(true);
}

void FlightWorldTime::StopTimewarp(bool showMessage) {
    if (MapTimewarpTo* warpTo = RunningWarpTo()) warpTo->OnStopTimewarp();
    timewarpIndex = 0;
    SetState(1, true, showMessage);
}

void FlightWorldTime::SetState(double speed, bool realtime, bool showMessage) {
    timewarpSpeed = speed;
    realtimePhysics.SetValue(realtime);
    engine::Time::SetTimeScale(TimeScale());
    if (showMessage)
        MsgDrawer::MainOrNone().Log(
            TranslationState::current().Msg_Timewarp_Speed().InjectText(SpeedText(speed), "speed").GetText());
}

void FlightWorldTime::SetTimewarpIndex_ForLoad(int level) {
    // A level from a larger system, another difficulty or a damaged save must not warp past the maximum.
    timewarpIndex = std::clamp(level, 0, MaxTimewarpIndex());
    ApplyLevel(false);
}

bool FlightWorldTime::CanTimewarp(bool showReasons, bool mentionPhysicsSpeed) const {
    // Being on rails already counts as allowed, so the player is not asked here;
    // CheckStopTimewarp_ForChangedPlayer has to ask the player directly for that reason.
    if (!realtimePhysics.Value()) return true;
    const Player* player = CurrentPlayer();
    if (!player) return false;
    NoLogger silent;
    return player->CanTimewarp(showReasons ? MsgDrawer::MainOrNone() : silent, mentionPhysicsSpeed);
}

void FlightWorldTime::CheckStopTimewarp_ForChangedPlayer() {
    if (realtimePhysics.Value()) return;
    const Player* player = CurrentPlayer();
    if (player && !player->CanTimewarp(MsgDrawer::MainOrNone(), true)) StopTimewarp(false);
}

double FlightWorldTime::FixedDeltaTime() const {
    const double step = engine::Time::fixedDeltaTime();
    // In physics mode the engine's time scale carries the speed; on rails this multiplication
    // does. A step of 0.02 at speed 500 covers 10 s.
    return realtimePhysics.Value() ? step : step * timewarpSpeed;
}

double FlightWorldTime::MaxTimewarpSpeed() const {
    return LevelSpeed(MaxTimewarpIndex());
}

void FlightWorldTime::ShowCannotTimewarpMsg(const TranslationField& text, MsgLogger& logger) const {
    logger.Log(text.InjectText(SpeedText(LevelSpeed(MaxPhysicsTimewarpIndex())), "speed").GetText());
}

void FlightWorldTime::ShowCannotTimewarpBelowHeightMsg(double height, MsgLogger& logger,
                                                       bool mentionPhysicsSpeed) const {
    Tavo_Translation& texts = TranslationState::current();
    const std::string distance = Units::FormatDistance(height, false);
    if (mentionPhysicsSpeed)
        logger.Log(texts.Cannot_Timewarp_Below()
                       .InjectText(distance, "height")
                       .InjectText(SpeedText(LevelSpeed(MaxPhysicsTimewarpIndex())), "speed")
                       .GetText());
    else
        logger.Log(texts.Cannot_Timewarp_Below_Basic().InjectText(distance, "height").GetText());
}

void FlightWorldTime::Step(float frameTime) {
    const double t0 = worldTime;
    worldTime += realtimePhysics.Value() ? frameTime : frameTime * timewarpSpeed;
    if (!realtimePhysics.Value()) CheckWarpStops(t0, frameTime);
    engine::Time::SetFixedDeltaTime(FixedStepFor(frameTime, engine::Time::timeScale()));
}

void FlightWorldTime::OnStart() {
    // Read by position: slower, faster.
    std::vector<Key>& keys = KeybindingsPC::keys().timewarp;
    // The key handlers test this reference, so a press after the clock is gone does nothing.
    const engine::Ref<FlightWorldTime> self = this;
    if (keys.size() >= 2)
        GameManager::AddOnKeyDown(&keys[1], [self] {
            if (self) self->AccelerateTime();
        });
    if (!keys.empty())
        GameManager::AddOnKeyDown(&keys[0], [self] {
            if (self) self->DecelerateTime();
        });
}

void FlightWorldTime::Update() {
    Step(engine::Time::deltaTime());
}

void FlightWorldTime::ApplyLevel(bool showMessage) {
    const int physics = MaxPhysicsTimewarpIndex();
    SetState(LevelSpeed(timewarpIndex), timewarpIndex <= physics, showMessage);
}

// Sets the clock back to the first point in the step where warp must end, so no rails motion passes it.
void FlightWorldTime::CheckWarpStops(double t0, float frameTime) {
    // Without a player only a warp to a point can end: its end rules hold whoever flies.
    Player* player = CurrentPlayer();
    const MapPlayer* map = player ? player->mapPlayer.Get() : nullptr;
    const Trajectory* trajectory = map ? map->Trajectory() : nullptr;
    if (trajectory && !trajectory->paths.empty()) {
        // Only the first path is asked, for the span from t0 to the advanced worldTime; a result
        // that is not finite means no stop.
        const double stop = trajectory->paths.front()->GetTimewarpStopTime(t0, worldTime);
        if (std::isfinite(stop)) {
            const Planet* planet = player->location ? player->location->planet.Value().Get() : nullptr;
            // The planet serves the message alone, and the stop happens without it. Subtracting
            // the radius gives a height above the surface.
            if (planet)
                ShowCannotTimewarpBelowHeightMsg(planet->TimewarpRadius_Descend() - planet->Radius(),
                                                 MsgDrawer::MainOrNone(), false);
            worldTime = stop;
            StopTimewarp(false);
            return;
        }
    }
    MapTimewarpTo* warpTo = RunningWarpTo();
    if (!warpTo) return;
    // The window feeds the burn test and the cap at the end, which limits a step to 3 s plus 1/120
    // of the time left: from t0 = 1000 to 1500 with the burn at 13500, 12000 / 120 = 100 gives
    // 1103.
    const MapNavigation* navigation = Map::navigation.Get();
    const MapNavigation::TransferWindow window =
        navigation ? navigation->window : MapNavigation::TransferWindow{};
    if (const auto* point = dynamic_cast<const OrbitPointWarp*>(warpTo->warp.get())) {
        if (worldTime > point->endTime) {
            worldTime = point->endTime;
            StopTimewarp(false);
            return;
        }
    } else if (const auto* burn = dynamic_cast<const BurnPointWarp*>(warpTo->warp.get())) {
        // A rough burn point waits for the planned one that replaces it.
        const bool reached = burn->roughBurnPoint
                                 ? window.hasBurnPoint && !window.transferNow && !window.roughBurnPoint
                                 : window.transferNow;
        if (reached) {
            // Redoes the step at normal speed, from t0 over the unmultiplied frame time.
            worldTime = t0 + frameTime;
            StopTimewarp(false);
            return;
        }
    }
    // Slow down as the burn nears so the map can see it coming.
    if (window.hasBurnPoint && window.burnLocation)
        worldTime =
            std::min(worldTime, t0 + 3.0 + std::max((window.burnLocation->time - worldTime) / 120.0, 0.0));
}

Player* FlightWorldTime::CurrentPlayer() {
    PlayerController* controller = PlayerController::main.Get();
    return controller ? controller->player.Value().Get() : nullptr;
}

// A MapTimewarpTo without a warp counts as none, so callers may read warpTo->warp unchecked.
MapTimewarpTo* FlightWorldTime::RunningWarpTo() {
    MapManager* manager = Map::manager.Get();
    MapTimewarpTo* warpTo = manager ? manager->timewarpTo.Get() : nullptr;
    return warpTo && warpTo->warp ? warpTo : nullptr;
}

}  // namespace Tavo::World
