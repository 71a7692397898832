/*
 * Keeps the career record and answers from it what the player owns. SetState installs the record
 * and announces it; the lookups then read its unlock lists, and TryBuy, RewardFunds and the unlock
 * methods change it. Outside a career world HasFeature and HasUpgrade say yes without reading the
 * record, but inside one they need it to be set first. Buying and unlocking are separate steps,
 * joined by the callback passed to TryBuy.
 */
#include "src/career/CareerManager.h"

#include "src/career/FeatureAvailability.h"
#include "src/career/PartsUnlockAsset.h"

#include "src/app/Base.h"
#include "src/app/GameIcons.h"
#include "src/app/services/BuildManager.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/audio/SoundPlayer.h"
#include "src/parts/Part.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/VariantRef.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/saves/SavingCache.h"
#include "src/world/saves/WorldSave.h"

#include "engine/core/SceneObject.h"
#include "engine/device/Analytics.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace Tavo {

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Adds the name unless it is there, then reports the unlock either way.
void Unlock(std::vector<std::string>& list, std::string name) {
    if (!Contains(list, name)) list.push_back(name);
    engine::Analytics::SendCustomEvent("Unlock_" + name);
}

const std::string& PartName(const Part& part) {
    return part.sceneObject()->name();
}

}  // namespace

void CareerManager::OnCreate() {
    main = this;
}

void CareerManager::OnStart() {
    // In the build scene the record comes from the saving cache, before the build and the picker read it.
    if (!BuildManager::main) return;
    SavingCache* cache = SavingCache::main.Get();
    if (!cache) return;
    // Load warnings go to the toast; the cache keeps its copy for the next scene.
    WorldSave save = cache->LoadWorldPersistent(MsgDrawer::MainOrNone(), false, false);
    // Goes through SetState rather than assigning `state`, so listeners of OnStateLoaded hear of
    // this record too.
    SetState(std::move(save.career));
}

// A null record becomes a fresh one, so `state` is never null afterwards. Listeners run after the
// swap and already see the new record.
void CareerManager::SetState(std::shared_ptr<CareerState> record) {
    state = record ? std::move(record) : std::make_shared<CareerState>();
    OnStateLoaded.Invoke();
}

bool CareerManager::IsCareerWorld() {
    const WorldBaseManager* world = Base::worldBase.Get();
    return world && world->IsCareer();
}

// With no world at all this is true while IsCareerWorld is false. A challenge world that is not a
// career is neither of the two.
bool CareerManager::IsSandboxWorld() {
    const WorldBaseManager* world = Base::worldBase.Get();
    return !world || (!world->IsCareer() && !world->IsChallenge());
}

bool CareerManager::HasFeature(CareerState::FeatureKind kind, std::string_view name) const {
    // Any name passes here, even one that no asset carries.
    if (!IsCareerWorld()) return true;
    switch (kind) {
        case CareerState::FeatureKind::Part:
            return Contains(state->unlocked_Parts, name);
        case CareerState::FeatureKind::Upgrade:
            return Contains(state->unlocked_Upgrades, name);
    }
    throw std::out_of_range("Unknown career feature kind " + std::to_string(static_cast<int>(kind)));
}

bool CareerManager::HasUpgrade(std::string_view codeName) const {
    return !IsCareerWorld() || Contains(state->unlocked_Upgrades, codeName);
}

bool CareerManager::HasCompletedTree() const {
    return HasFeature(CareerState::completedTree_1) && HasFeature(CareerState::completedTree_2);
}

// Null when the icons are absent or hold no pack of that name. The pointer is borrowed from the
// icon table, so don't delete it or keep it beyond the table's entry.
const PartsUnlockAsset* CareerManager::Pack(std::string_view name) {
    const GameIcons* icons = GameIcons::main.Get();
    if (!icons) return nullptr;
    const auto found = icons->partPacks.find(std::string(name));
    return found == icons->partPacks.end() ? nullptr : found->second.get();
}

// Checks run from refusal to grant: the part's own restriction, the completed tree, the basic
// pack, single variants, then bought packs. The restriction must stay first, or a completed tree
// would let a restricted part through.
bool CareerManager::HasPart(const Part& part) const {
    // The part's own mode restriction holds in every world, bought or not.
    for (const FeatureAvailability* availability : const_cast<Part&>(part).GetModules<FeatureAvailability>())
        if (!availability->Allowed()) return false;
    if (HasCompletedTree()) return true;

    const std::string& name = PartName(part);
    // A missing "Basics" is reported when the packs load; here it holds nothing.
    if (const PartsUnlockAsset* basics = Pack(PartsUnlockAsset::kBasics); basics && basics->HoldsPart(name))
        return true;
    if (name == "CapsuleNew") return true;

    // For a part "Tank", the key "Tank_0_1" passes the prefix test, while "TankBig_0_1" fails
    // because 'B' stands where '_' must. One unlocked variant is enough to hold the part.
    if (const PartsLoader* loader = Base::partsLoader.Get())
        for (const std::string& id : state->unlocked_Parts) {
            // Keys are "<part name>_<A>_<B>": only one that starts so can name a variant of this part.
            if (id.size() <= name.size() || id.compare(0, name.size(), name) != 0 || id[name.size()] != '_')
                continue;
            const auto found = loader->partVariants.find(id);
            if (found == loader->partVariants.end()) continue;
            const Part* unlocked = found->second.part.Get();
            // The prefix alone is not proof: "Tank_Big_0_1" also starts with "Tank_", yet belongs
            // to a part "Tank_Big". Comparing the real part name settles it.
            if (unlocked && PartName(*unlocked) == name) return true;
        }
    // The upgrade list can hold names of packs as well as plain upgrades; a name without a pack
    // gives null and is passed over.
    for (const std::string& upgrade : state->unlocked_Upgrades)
        if (const PartsUnlockAsset* pack = Pack(upgrade); pack && pack->HoldsPart(name)) return true;
    return false;
}

bool CareerManager::HasPart(const VariantRef& variant) const {
    const Part* part = variant.part.Get();
    return part && HasPart(*part);
}

void CareerManager::TryBuy(double cost, const std::function<void()>& onBought) {
    // A cost equal to the funds is accepted: 100 from 100 leaves 0. Written as a negated
    // comparison so that a NaN cost is refused as well.
    if (!(cost <= state->funds)) {
        MsgDrawer::MainOrNone().Log(std::string_view("Insufficient funds"));
        SoundPlayer* sound = Base::sound.Get();
        if (sound && sound->denySound) sound->PlaySound_2D(*sound->denySound, 1.0f);
        return;
    }
    // The money is gone before the callback runs, and OnFundsChange listeners are called in
    // between, so they see the new funds but not yet what the callback unlocks.
    state->funds -= cost;
    OnFundsChange.Invoke();
    if (onBought) onBought();
}

void CareerManager::RewardFunds(double amount) {
    state->funds += amount;
    OnFundsChange.Invoke();
}

// Stores the variant's name ID, which HasPart later looks up among the loader's variants;
// unlocking it twice keeps one entry.
void CareerManager::UnlockPart(const VariantRef& variant) {
    Unlock(state->unlocked_Parts, variant.GetNameID());
}

void CareerManager::UnlockUpgrade(std::string_view codeName) {
    Unlock(state->unlocked_Upgrades, std::string(codeName));
}

}  // namespace Tavo
