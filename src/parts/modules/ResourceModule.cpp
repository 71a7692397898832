#include "src/parts/modules/ResourceModule.h"

#include "src/app/Base.h"
#include "src/app/services/BuildManager.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/parts/Part.h"
#include "src/parts/ResourceType.h"
#include "src/parts/Units.h"
#include "src/parts/modules/Flow.h"
#include "src/parts/modules/FlowModule.h"
#include "src/parts/stats/StatChange.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/translations/TranslationField.h"
#include "src/translations/TranslationState.h"
#include "src/world/RocketResources.h"
#include "src/world/scene/PartDrawSettings.h"
#include "src/world_base/WorldSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace Tavo {

namespace {

// Fills closer than this to empty or full are rounding left over from sums of shares.
constexpr double kPercentSnap = 1e-12;
constexpr std::int32_t kAmountRowPriority = 0;

// The step's held modules, in first-write order; one step at a time, on the main thread.
bool holding = false;
std::vector<engine::Ref<ResourceModule>> heldModules;
engine::Engine* hookedEngine = nullptr;

std::string TextOf(const TranslationVariable& variable) {
    const TranslationField* field = variable.Field();
    return field ? field->ToText() : std::string();
}

}  // namespace

double ResourceModule::CleanPercent(double percent) {
    // NaN, from a bad template value, counts as empty rather than spreading through the tree.
    if (!(percent > kPercentSnap)) return 0.0;
    if (percent >= 1.0 - kPercentSnap) return 1.0;
    return percent;
}

void ResourceModule::HoldWritesUntilStepEnd() {
    if (holding) return;
    engine::Engine* engine = engine::Engine::main();
    if (engine == nullptr) return;
    if (hookedEngine != engine) {
        hookedEngine = engine;
        engine->onPhysicsUpdatesDone += engine::Handler<>::Keyed(engine::HandlerKey(&holding), &SettleStep);
        engine->onApplicationQuit += engine::Handler<>::Keyed(engine::HandlerKey(&hookedEngine), [] {
            SettleStep();
            hookedEngine = nullptr;
        });
    }
    holding = true;
}

void ResourceModule::SettleStep() {
    holding = false;
    if (heldModules.empty()) return;
    // Handlers may write fills again (straight on now) or hold a new step; neither touches this list.
    std::vector<engine::Ref<ResourceModule>> settling;
    settling.swap(heldModules);
    for (const engine::Ref<ResourceModule>& ref : settling) {
        ResourceModule* module = ref.Get();
        // Written straight on since it was held: that write is newer.
        if (module == nullptr || !module->held_) continue;
        module->held_ = false;
        module->resourcePercent.SetValue(module->heldPercent_);
    }
    settling.clear();
    if (heldModules.empty()) heldModules.swap(settling);  // keeps the grown capacity
}

void ResourceModule::SetPercent(double percent) {
    const double clean = CleanPercent(percent);
    if (holding) {
        if (!held_) {
            held_ = true;
            heldModules.emplace_back(this);
        }
        heldPercent_ = clean;
        return;
    }
    held_ = false;
    resourcePercent.SetValue(clean);
}

ResourceModule* ResourceModule::CreateGroup(const std::vector<ResourceModule*>& modules,
                                            engine::SceneObject& holder) {
    assert(!modules.empty() && "ResourceModule::CreateGroup: a group needs members");
    ResourceModule* group = holder.AddComponent<ResourceModule>();
    group->resourceType = modules.front()->resourceType;
    group->SetChildren(modules);
    group->Initialize();
    return group;
}

void ResourceModule::SetChildren(const std::vector<ResourceModule*>& modules) {
    children = modules;
    double capacity = 0.0;
    double amount = 0.0;
    for (ResourceModule* member : modules) {
        capacity += member->TotalResourceCapacity();
        amount += member->ResourceAmount();
        member->parent = this;
    }
    wetMass.SetValue(capacity);
    dryMassPercent.SetValue(0.0);
    // A group without room is empty, not NaN.
    SetPercent(capacity > 0.0 ? amount / capacity : 0.0);
}

double ResourceModule::DryMassMultiplier() const {
    const WorldBaseManager* world = Base::worldBase.Get();
    if (world == nullptr || !world->insideWorld.Value() || !world->settings) return 1.0;
    return world->settings->difficulty.DryMassMultiplier();
}

double ResourceModule::ResourceAmount() const {
    const double capacity = TotalResourceCapacity();
    return capacity > 0.0 ? capacity * Percent() : 0.0;
}

double ResourceModule::ResourceSpace() const {
    const double capacity = TotalResourceCapacity();
    return capacity > 0.0 ? capacity * (1.0 - Percent()) : 0.0;
}

void ResourceModule::TakeResource(double amount) {
    if (Percent() == 0.0) return;
    const double capacity = TotalResourceCapacity();
    const double before = ResourceAmount();
    if (!(capacity > 0.0) || !(amount > 0.0)) return;
    const bool whole = amount >= before;
    amount = std::min(amount, before);

    for (ResourceModule* ancestor = parent.Get(); ancestor != nullptr; ancestor = ancestor->parent.Get()) {
        const double ancestorCapacity = ancestor->TotalResourceCapacity();
        if (ancestorCapacity > 0.0) ancestor->SetPercent(ancestor->Percent() - amount / ancestorCapacity);
    }
    // Every member loses the same share of its contents; all of it when the whole amount goes.
    ScaleChildren(*this, whole ? 0.0 : 1.0 - amount / before);
    SetPercent(whole ? 0.0 : Percent() - amount / capacity);
}

void ResourceModule::AddResource(double amount) {
    if (Percent() == 1.0) return;
    const double capacity = TotalResourceCapacity();
    const double space = capacity - ResourceAmount();
    if (!(capacity > 0.0) || !(amount > 0.0) || !(space > 0.0)) return;
    const bool whole = amount >= space;
    amount = std::min(amount, space);

    for (ResourceModule* ancestor = parent.Get(); ancestor != nullptr; ancestor = ancestor->parent.Get()) {
        const double ancestorCapacity = ancestor->TotalResourceCapacity();
        if (ancestorCapacity > 0.0) ancestor->SetPercent(ancestor->Percent() + amount / ancestorCapacity);
    }
    // Every member fills the same share of its own free space.
    FillChildren(*this, whole ? 1.0 : amount / space);
    SetPercent(whole ? 1.0 : Percent() + amount / capacity);
}

void ResourceModule::ScaleChildren(const ResourceModule& module, double factor) {
    for (ResourceModule* child : module.children) {
        child->SetPercent(factor == 0.0 ? 0.0 : child->Percent() * factor);
        ScaleChildren(*child, factor);
    }
}

void ResourceModule::FillChildren(const ResourceModule& module, double fraction) {
    for (ResourceModule* child : module.children) {
        const double percent = child->Percent();
        child->SetPercent(fraction == 1.0 ? 1.0 : percent + (1.0 - percent) * fraction);
        FillChildren(*child, fraction);
    }
}

void ResourceModule::UpdateMass() {
    const double resourceMass = resourceType ? resourceType->resourceMass : 0.0;
    mass.SetValue(DryMassFraction() * wetMass.Value() + ResourceAmount() * resourceMass);
}

void ResourceModule::Initialize() {
    if (setMass) {
        const engine::Handler<> update = engine::Handler<>::Bind(this, &ResourceModule::UpdateMass);
        wetMass.OnChange() += update;
        dryMassPercent.OnChange() += update;
        resourcePercent.OnChange() += update;
    }
    resourcePercent.OnChange() +=
        engine::Handler<double, double>::Bind(this, &ResourceModule::OnPercentChange);
}

void ResourceModule::OnPercentChange(double oldValue, double /*newValue*/) {
    // Leaving empty wakes draining flows that stopped for lack of resource, leaving full the filling ones;
    // reaching either end is the flows' own business.
    if (oldValue != 0.0 && oldValue != 1.0) return;
    // A flow's update may register or drop flows; walk a copy.
    const std::vector<RegisteredFlow> flows = flowModules;
    for (const RegisteredFlow& registered : flows)
        if (registered.module) registered.flow->UpdateState();
}

void ResourceModule::ToggleTransfer() {
    if (rocket && rocket->resources) rocket->resources->ToggleTransfer(GetPart(), parent.Get());
}

Part* ResourceModule::GetPart() const {
    return sceneObject()->GetComponentInParent<Part>(true);
}

void ResourceModule::Draw(const std::vector<ResourceModule*>& modules, StatsMenu& menu,
                          const PartDrawSettings& settings) {
    const auto text = [this](double value) {
        const std::string unit = resourceType ? TextOf(resourceType->resourceUnit) : std::string();
        const TranslationField& row = TranslationState::current().Info_Resource_Amount();
        InjectedText injected = resourceType ? row.InjectVariable(resourceType->displayName, "resource")
                                             : row.InjectText("", "resource");
        return injected.InjectText(Units::FormatNumber(value, 2, false) + unit, "amount").GetText();
    };
    StatsMenu::Text amountText = [this, text] { return text(ResourceAmount()); };
    StatsMenu::Text widthText = [this, text] { return text(TotalResourceCapacity()); };
    StatsMenu::Register reg = [this](const engine::Handler<>& refresh) {
        resourcePercent.OnChange() += refresh;
    };
    StatsMenu::Register unreg = [this](const engine::Handler<>& refresh) {
        resourcePercent.OnChange() -= refresh;
    };
    if (!settings.buildStats && !settings.worldStats) {
        menu.DrawStat(kAmountRowPriority, amountText, widthText, reg, unreg);
        return;
    }
    menu.DrawSlider(
        kAmountRowPriority, amountText, widthText,
        [this] { return static_cast<float>(resourcePercent.Value()); },
        [modules](float fill, bool touchStart) {
            // Only the build scene lets the player set a tank's fill.
            if (!BuildManager::main) return;
            StatChange::Record(
                StatChange::PartsOf(modules),
                [modules, fill] {
                    for (ResourceModule* module : modules) module->resourcePercent.SetValue(fill);
                },
                touchStart);
        },
        reg, unreg);
}

}  // namespace Tavo
