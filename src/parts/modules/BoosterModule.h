#pragma once
#include "src/foundation/variables/Bool_Reference.h"
#include "src/foundation/variables/Composed_Float.h"
#include "src/foundation/variables/Composed_Vector2.h"
#include "src/foundation/variables/Double_Reference.h"
#include "src/foundation/variables/Float_Local.h"
#include "src/foundation/variables/Float_Reference.h"
#include "src/parts/stats/I_PartStatsDrawer.h"
#include "src/ui/widgets/I_InitializePartModule.h"
#include "src/world/Rocket.h"
#include "src/world/scene/I_ResourceBarSource.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace engine {
class SceneObject;
}

namespace Tavo {

class MsgLogger;
class ResourceType;
class SurfaceData;

// A solid-fuel booster: it carries its own propellant and, once lit, burns at full thrust until empty;
// it cannot be switched off. It lights when the throttle opens after the player primed it, or, before
// the career's throttle upgrade, 0.75 s after the first of the boosters fired together. Burning is the
// component being enabled.
class BoosterModule : public engine::Behaviour,
                      public Rocket::I_Rocket,
                      public I_PartStatsDrawer,
                      public I_InitializePartModule,
                      public World::I_ResourceBarSource,
                      public Rocket::I_Throttle {
public:
    static constexpr float kGroupedIgnitionDelay = 0.75f;  // unscaled s

    bool showDescription = true;
    engine::Ref<SurfaceData> surfaceForCover;  // a covered booster cannot light; may be empty
    std::shared_ptr<const Tavo::ResourceType> resourceType;
    Variables::Composed_Float ISP;               // s
    Variables::Composed_Vector2 thrustVector;    // tonnes-force, part-local
    Variables::Composed_Vector2 thrustPosition;  // part-local
    Variables::Composed_Float wetMass;           // t
    Variables::Composed_Float dryMassPercent;    // 0 to 1, before the difficulty multiplier
    Variables::Float_Reference fuelPercent;      // 0 to 1
    Variables::Bool_Reference boosterPrimed;
    float fireTime = -1.0f;                   // unscaled s of a grouped ignition; -1: none scheduled
    Variables::Float_Reference throttle_Out;  // 1 while burning
    Variables::Double_Reference mass_Out;     // the part's mass, t
    Variables::Bool_Reference heatOn;         // the exhaust trigger is active
    engine::Ref<engine::SceneObject> heatHolder;
    engine::Vector3 heatHolderLocalPosition;
    engine::Ref<Rocket> rocket;
    Variables::Float_Local throttleInput;

    // The player's use of the part.
    void Fire();
    void Fire_Instantly();
    // Whether `candidate` may light; the cover test is this booster's, burning and fuel the candidate's.
    bool CanIgnite(const BoosterModule& candidate, bool showMessages) const;
    void Ignite();
    void TryIgnitePrimed();

    bool IsBurning() const { return enabled(); }
    float GetDryFraction();
    float GetFuelMass();
    // Seconds of a full booster; infinite without thrust.
    float GetBurnTime();

    void SetRocket(Rocket* owner) override { rocket = owner; }
    void SetThrottle(float throttle) override { throttleInput.SetValue(throttle); }
    float WetMass() const override;
    Variables::Double_Reference& PercentVariable() override { return fuelPercent; }
    const Tavo::ResourceType* ResourceType() const override { return resourceType.get(); }
    void DrawStats(StatsMenu& menu, const PartDrawSettings& settings) override;
    std::int32_t Priority() const override { return -1; }
    void Initialize() override;

    void UpdateHeatHolder();

protected:
    void OnStart() override;
    void OnDestroy() override;
    void PhysicsUpdate() override;

private:
    engine::Routine IgniteAtFireTime();
    void UpdateMass();
    void OnVelocityOffset(engine::Vector2 delta);
    bool IsPlayersRocket() const;
    // The toast for the player's rocket, a discarding logger otherwise.
    MsgLogger& Logger() const;
    void LogOutOfFuel(MsgLogger& logger) const;

    bool followsVelocityOffset_ = false;
};

}  // namespace Tavo
