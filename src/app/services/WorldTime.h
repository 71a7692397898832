#pragma once
#include "src/foundation/variables/Bool_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

class MsgLogger;
class TranslationField;

// The world clock and time-warp state of a scene with world time; `main` is absent in scenes without it.
// This class answers as a world without warp; the flight scene's clock derives from it and is still `main`.
class WorldTime : public engine::Behaviour {
public:
    static inline engine::Ref<WorldTime> main;

    int timewarpIndex = 0;     // 0 is normal speed
    double worldTime = 0;      // seconds
    double timewarpSpeed = 1;  // current speed factor
    // The world clock's time, s; 0 in a scene without one.
    static double Now() { return main ? main->worldTime : 0.0; }
    // True while objects near the view are simulated; false while everything moves on rails.
    Variables::Bool_Local realtimePhysics{true};

    // The engine time scale the world wants: the warp speed while physics runs, else 1.
    float TimeScale() const { return realtimePhysics.Value() ? static_cast<float>(timewarpSpeed) : 1.0f; }

    virtual void AccelerateTime() {}
    virtual void DecelerateTime() {}
    virtual void StopTimewarp(bool /*showMessage*/) {}
    virtual void SetState(double /*speed*/, bool /*realtimePhysics*/, bool /*showMessage*/) {}
    virtual void SetTimewarpIndex_ForLoad(int /*level*/) {}
    virtual bool CanTimewarp(bool /*showReasons*/, bool /*mentionPhysicsSpeed*/) const { return false; }
    virtual void CheckStopTimewarp_ForChangedPlayer() {}
    // The physics step in world seconds.
    virtual double FixedDeltaTime() const;
    virtual double MaxTimewarpSpeed() const { return 1; }
    virtual void ShowCannotTimewarpMsg(const TranslationField& /*text*/, MsgLogger& /*logger*/) const {}
    virtual void ShowCannotTimewarpBelowHeightMsg(double /*height*/, MsgLogger& /*logger*/,
                                                  bool /*mentionPhysicsSpeed*/) const {}

protected:
    void OnCreate() override;
};

}  // namespace Tavo
