#pragma once
#include "src/app/services/CareerState.h"
#include "src/foundation/variables/Event_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string_view>

namespace Tavo {

class Part;
class VariantRef;

// Which parts and features the open world makes available. `main` is absent until a scene with a career
// manager is loaded; the helpers below then answer as outside a career world: everything is available.
// This class answers as outside a career world too; the career derives from it.
class CareerManager : public engine::Behaviour {
public:
    static inline engine::Ref<CareerManager> main;

    // The open world's career record; replaced only through SetState.
    CareerState state;
    // Raised after `state` was replaced; what depends on unlocks looks again.
    Variables::Event_Local OnStateLoaded;

    virtual void SetState(const CareerState& record) {
        state = record;
        OnStateLoaded.Invoke();
    }

    virtual bool HasPart(const Part& /*part*/) const { return true; }
    virtual bool HasPart(const VariantRef& /*variant*/) const { return true; }
    virtual bool HasFeature(CareerState::FeatureKind /*kind*/, std::string_view /*name*/) const {
        return true;
    }
    // Placeholders until the career is completed here: everything bought, everything affordable.
    bool HasUpgrade(std::string_view /*codeName*/) const { return true; }
    bool HasCompletedTree() const { return true; }
    bool CanAfford(double cost) const { return cost <= state.funds; }
    // Charges `cost` and runs `onBought`, or refuses with a message.
    void TryBuy(double /*cost*/, const std::function<void()>& onBought) {
        if (onBought) onBought();
    }
    void UnlockPart(const VariantRef& /*variant*/) {}
    void UnlockUpgrade(std::string_view /*codeName*/) {}
    // Raised after every change of the funds made here.
    Variables::Event_Local OnFundsChange;
    bool HasFeature(const CareerState::Feature& feature) const {
        return HasFeature(feature.first, feature.second);
    }
    // Pays a reward (funds) into the career record.
    virtual void RewardFunds(double amount) { state.funds += amount; }

    // The answers of `main`, or "available" without one.
    static bool PartAvailable(const Part& part) { return !main || main->HasPart(part); }
    static bool PartAvailable(const VariantRef& variant) { return !main || main->HasPart(variant); }
    static bool FeatureAvailable(const CareerState::Feature& feature) {
        return !main || main->HasFeature(feature);
    }

protected:
    void OnCreate() override;
};

}  // namespace Tavo
