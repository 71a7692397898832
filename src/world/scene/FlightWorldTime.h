#pragma once
#include "src/app/services/WorldTime.h"

namespace Tavo {
class Player;
class MapTimewarpTo;
}  // namespace Tavo

namespace Tavo::World {

// The flight scene's clock: physics warp at the low levels, rails warp above the difficulty's highest
// physics level, and the stops the player's path and the map's warp-to ask for.
class FlightWorldTime : public WorldTime {
public:
    // Of the rails level counted from the first rails level: 5, 25, 100, 500, 2500, ...
    static double GetTimewarpSpeed(int railsLevel);
    // The physics levels plus one rails level per factor 4.72 of the longest period over a day's 24 s.
    static int HighestLevel(int maxPhysicsLevel, double longestPeriod);
    // Frame time clamped to what the physics can step stably; a long step while paused costs nothing.
    static float FixedStepFor(float frameTime, float timeScale);

    // The difficulty's highest physics level (Normal's without an open world).
    int MaxPhysicsTimewarpIndex() const;
    int MaxTimewarpIndex() const;
    double LevelSpeed(int level) const;

    void AccelerateTime() override;
    void DecelerateTime() override;
    void StopTimewarp(bool showMessage) override;
    void SetState(double speed, bool realtimePhysics, bool showMessage) override;
    void SetTimewarpIndex_ForLoad(int level) override;
    bool CanTimewarp(bool showReasons, bool mentionPhysicsSpeed) const override;
    void CheckStopTimewarp_ForChangedPlayer() override;
    double FixedDeltaTime() const override;
    double MaxTimewarpSpeed() const override;
    void ShowCannotTimewarpMsg(const TranslationField& text, MsgLogger& logger) const override;
    void ShowCannotTimewarpBelowHeightMsg(double height, MsgLogger& logger,
                                          bool mentionPhysicsSpeed) const override;

    // One frame of the clock over `frameTime` engine seconds (already scaled while physics runs).
    void Step(float frameTime);

protected:
    void OnStart() override;
    void Update() override;

private:
    void ApplyLevel(bool showMessage);
    void CheckWarpStops(double t0, float frameTime);
    static Player* CurrentPlayer();
    static MapTimewarpTo* RunningWarpTo();
};

}  // namespace Tavo::World
