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

// The step's held modules, in first-write order; one step at a time, on the main thread. Plain pointers:
// a module that goes leaves a null entry in every list, including those being written.
bool holding = false;
std::vector<ResourceModule*> heldModules;
std::vector<std::vector<ResourceModule*>*> settlingLists;  // innermost settle last
// Modules that had member changes waiting this step, in the order they first had some.
std::vector<ResourceModule*> waitingModules;
std::vector<double> handDownPercents;  // members' fills while one group hands down; capacity kept
engine::Engine* hookedEngine = nullptr;

void DropFrom(std::vector<ResourceModule*>& list, const ResourceModule* module) {
    for (ResourceModule*& entry : list)
        if (entry == module) entry = nullptr;
}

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
    // Still holding: the tanks take what their groups pass down as held fills.
    FlushMemberChanges();
    holding = false;
    if (heldModules.empty()) return;
    // Handlers may write fills again (straight on now), hold a new step or destroy modules; only the
    // last touches this list.
    std::vector<ResourceModule*> settling;
    settling.swap(heldModules);
    settlingLists.push_back(&settling);
    struct PopOnExit {
        ~PopOnExit() { settlingLists.pop_back(); }
    } popOnExit;
    for (std::size_t i = 0; i < settling.size(); ++i) {
        ResourceModule* module = settling[i];
        // Written straight on since it was held: that write is newer.
        if (module == nullptr || !module->held_) continue;
        module->held_ = false;
        module->resourcePercent.SetValue(module->heldPercent_);
    }
    settling.clear();
    if (heldModules.empty()) heldModules.swap(settling);  // keeps the grown capacity
}

void ResourceModule::FlushMemberChanges() {
    // Handing down lists the members that are groups at the end, so one pass reaches the tanks.
    for (std::size_t i = 0; i < waitingModules.size(); ++i)
        if (ResourceModule* module = waitingModules[i]) module->HandDownFromTop();
    for (ResourceModule* module : waitingModules)
        if (module != nullptr) module->waiting_ = false;
    waitingModules.clear();
}

void ResourceModule::SetPercent(double percent) {
    const double clean = CleanPercent(percent);
    if (holding) {
        if (!held_) {
            held_ = true;
            heldModules.push_back(this);
        }
        heldPercent_ = clean;
        return;
    }
    held_ = false;
    resourcePercent.SetValue(clean);
}

void ResourceModule::CatchUp() const {
    if (waitingModules.empty()) return;
    if (ResourceModule* group = parent.Get()) group->HandDownFromTop();
}

void ResourceModule::HandDownFromTop() {
    if (ResourceModule* group = parent.Get()) group->HandDownFromTop();
    if (!memberChanges_.empty()) HandDown();
}

void ResourceModule::HandDown() {
    assert(holding && "ResourceModule::HandDown: member changes wait only while fills are held");
    // Each member takes the changes one by one, exactly as if each had been made on it at once.
    std::vector<double>& percents = handDownPercents;
    percents.clear();
    for (const ResourceModule* child : children) percents.push_back(child->StoredPercent());
    ApplyChanges(percents, memberChanges_);
    for (std::size_t i = 0; i < children.size(); ++i) {
        ResourceModule* child = children[i];
        // Clean already, and always held here.
        if (!child->held_) {
            child->held_ = true;
            heldModules.push_back(child);
        }
        child->heldPercent_ = percents[i];
        // A member that is a group passes the same changes on, after those it already owes its own.
        if (child->children.empty()) continue;
        if (!child->waiting_) {
            child->waiting_ = true;
            waitingModules.push_back(child);
        }
        child->memberChanges_.insert(child->memberChanges_.end(), memberChanges_.begin(),
                                     memberChanges_.end());
    }
    memberChanges_.clear();
}

void ResourceModule::ChangeMembers(MemberChange change) {
    if (children.empty()) return;
    // A group some of whose members (or theirs) went to a newer group no longer hears of their reads: it
    // changes them at once.
    if (!holding || membersMoved_) {
        ChangeChildren(*this, change);
        return;
    }
    if (!waiting_) {
        waiting_ = true;
        waitingModules.push_back(this);
    }
    memberChanges_.push_back(change);
}

double ResourceModule::Changed(double percent, MemberChange change) {
    // Whole changes set the ends whatever the fill was (NaN included).
    if (change.fill)
        return CleanPercent(change.value == 1.0 ? 1.0 : percent + (1.0 - percent) * change.value);
    return CleanPercent(change.value == 0.0 ? 0.0 : percent * change.value);
}

void ResourceModule::ApplyChanges(std::span<double> percents, std::span<const MemberChange> changes) {
    // Four members at a time: their chains of changes are independent and overlap. A scale needs no test
    // for a whole take: any fill times 0 cleans to 0, as the test gives.
    const auto scaled = [](double percent, double factor) { return CleanPercent(percent * factor); };
    std::size_t i = 0;
    for (; i + 4 <= percents.size(); i += 4) {
        double a = percents[i], b = percents[i + 1], c = percents[i + 2], d = percents[i + 3];
        for (const MemberChange change : changes) {
            if (change.fill) {
                a = Changed(a, change);
                b = Changed(b, change);
                c = Changed(c, change);
                d = Changed(d, change);
                continue;
            }
            a = scaled(a, change.value);
            b = scaled(b, change.value);
            c = scaled(c, change.value);
            d = scaled(d, change.value);
        }
        percents[i] = a;
        percents[i + 1] = b;
        percents[i + 2] = c;
        percents[i + 3] = d;
    }
    for (; i < percents.size(); ++i) {
        double percent = percents[i];
        for (const MemberChange change : changes)
            percent = change.fill ? Changed(percent, change) : scaled(percent, change.value);
        percents[i] = percent;
    }
}

void ResourceModule::ChangeChildren(const ResourceModule& module, MemberChange change) {
    for (ResourceModule* child : module.children) {
        child->SetPercent(Changed(child->Percent(), change));
        ChangeChildren(*child, change);
    }
}

void ResourceModule::Unlist() {
    DropFrom(heldModules, this);
    for (std::vector<ResourceModule*>* list : settlingLists) DropFrom(*list, this);
}

ResourceModule::~ResourceModule() {
    // Freed without the engine's destroy path, or held again after it by another module's hand-down.
    if (!heldModules.empty() || !settlingLists.empty()) Unlist();
    if (waiting_) DropFrom(waitingModules, this);
}

void ResourceModule::OnDestroy() {
    // Members may outlive their group: they take what it still owes them while every module is there.
    if (!waitingModules.empty()) FlushMemberChanges();
    // A destroyed module is not written at the settle.
    held_ = false;
    if (!heldModules.empty() || !settlingLists.empty()) Unlist();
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
        // Also hands the member what its old groups still owed it.
        amount += member->ResourceAmount();
        if (member->parent.Get() != this)
            for (ResourceModule* old = member->parent.Get(); old != nullptr; old = old->parent.Get())
                old->membersMoved_ = true;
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
    // The groups above and this one are up to date from here on.
    if (Percent() == 0.0) return;
    const double capacity = TotalResourceCapacity();
    const double before = capacity > 0.0 ? capacity * StoredPercent() : 0.0;
    if (!(capacity > 0.0) || !(amount > 0.0)) return;
    const bool whole = amount >= before;
    amount = std::min(amount, before);

    for (ResourceModule* ancestor = parent.Get(); ancestor != nullptr; ancestor = ancestor->parent.Get()) {
        const double ancestorCapacity = ancestor->TotalResourceCapacity();
        if (ancestorCapacity > 0.0)
            ancestor->SetPercent(ancestor->StoredPercent() - amount / ancestorCapacity);
    }
    // Every member loses the same share of its contents; all of it when the whole amount goes.
    ChangeMembers({whole ? 0.0 : 1.0 - amount / before, false});
    SetPercent(whole ? 0.0 : StoredPercent() - amount / capacity);
}

void ResourceModule::AddResource(double amount) {
    if (Percent() == 1.0) return;
    const double capacity = TotalResourceCapacity();
    const double space = capacity - (capacity > 0.0 ? capacity * StoredPercent() : 0.0);
    if (!(capacity > 0.0) || !(amount > 0.0) || !(space > 0.0)) return;
    const bool whole = amount >= space;
    amount = std::min(amount, space);

    for (ResourceModule* ancestor = parent.Get(); ancestor != nullptr; ancestor = ancestor->parent.Get()) {
        const double ancestorCapacity = ancestor->TotalResourceCapacity();
        if (ancestorCapacity > 0.0)
            ancestor->SetPercent(ancestor->StoredPercent() + amount / ancestorCapacity);
    }
    // Every member fills the same share of its own free space.
    ChangeMembers({whole ? 1.0 : amount / space, true});
    SetPercent(whole ? 1.0 : StoredPercent() + amount / capacity);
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
