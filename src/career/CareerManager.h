#pragma once
#include "src/app/services/CareerState.h"
#include "src/foundation/variables/Event_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Tavo {

class Part;
class PartsUnlockAsset;
class VariantRef;

// Which parts, upgrades and features the open world makes available, and the one place that changes its
// funds. Outside a career world everything is available except parts that a FeatureAvailability module
// keeps to one mode. The answers are virtual so that tests of other systems can stand in a career.
class CareerManager : public engine::Behaviour {
public:
    // The newest instance; absent until a scene with a career manager is loaded.
    static inline engine::Ref<CareerManager> main;
    // The open world's career record, shared with the scene's world save: changes made here reach disk
    // when that save is next written. Never null: an empty record until one is set.
    std::shared_ptr<CareerState> state = std::make_shared<CareerState>();
    // Raised after `state` was replaced; what depends on unlocks looks again.
    Variables::Event_Local OnStateLoaded;
    // Raised after every change of the funds made here.
    Variables::Event_Local OnFundsChange;

    // Shares the record (a null one stands for an empty record), then raises OnStateLoaded.
    virtual void SetState(std::shared_ptr<CareerState> record);

    virtual bool HasPart(const Part& part) const;
    // All variants of one part answer alike.
    virtual bool HasPart(const VariantRef& variant) const;
    // Throws std::out_of_range for a kind that is neither list.
    virtual bool HasFeature(CareerState::FeatureKind kind, std::string_view name) const;
    bool HasFeature(const CareerState::Feature& feature) const {
        return HasFeature(feature.first, feature.second);
    }
    bool HasUpgrade(std::string_view codeName) const;
    bool HasCompletedTree() const;
    bool CanAfford(double cost) const { return cost <= state->funds; }
    // Charges `cost` and runs `onBought` (may be empty), or refuses with a message and the deny sound.
    void TryBuy(double cost, const std::function<void()>& onBought);
    // Pays a reward into the record; a negative amount is taken without a check.
    virtual void RewardFunds(double amount);
    // Adds the name once; the analytics event goes out on every call.
    void UnlockPart(const VariantRef& variant);
    void UnlockUpgrade(std::string_view codeName);

    // The answers of `main`, or "available" without one.
    static bool PartAvailable(const Part& part) { return !main || main->HasPart(part); }
    static bool PartAvailable(const VariantRef& variant) { return !main || main->HasPart(variant); }
    static bool FeatureAvailable(const CareerState::Feature& feature) {
        return !main || main->HasFeature(feature);
    }

    // Whether the open world is a career world; no world, no.
    static bool IsCareerWorld();
    // Whether the open world's mode is Sandbox; no world counts as one.
    static bool IsSandboxWorld();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // The registered pack of that name, or null.
    static const PartsUnlockAsset* Pack(std::string_view name);
};

}  // namespace Tavo
