/*
 * Runs the escape sequence and draws its toggle. Activate stops the engines before anything
 * separates, while they still belong to the same rocket, and then repeats DetachNearest until it
 * finds no marked separator. Each call searches the joints afresh from the tower's part, because
 * the previous firing may have changed them.
 */
#include "src/parts/modules/LES_Module.h"

#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/modules/EngineModule.h"
#include "src/parts/modules/DetachModule.h"
#include "src/parts/modules/SeparatorBase.h"
#include "src/parts/stats/StatChange.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/world/UsePartData.h"
#include "src/world/scene/PartDrawSettings.h"
#include "src/world/scene/PlayerController.h"

#include <deque>
#include <stdexcept>
#include <unordered_set>

namespace Tavo {

namespace {

// The camera catches up with the escaping craft quickly.
constexpr float kOffsetSmoothTime = 0.5f;  // s
constexpr std::int32_t kToggleRowPriority = 0;

bool IsMarked(const DetachModule* module) {
    return module->activatedByLES;
}

}  // namespace

void LES_Module::Activate(UsePartData& data) {
    if (!autoDetach.Value()) return;
    StopEngines();
    int firings = 0;
    while (DetachNearest(data))
        if (++firings > kMaxFirings) throw std::runtime_error("Infinite loop");
}

bool LES_Module::DetachNearest(UsePartData& data) {
    const Rocket* owner = rocket.Get();
    Part* start = SeparatorBase::PartOf(*this);
    // Returning false here also ends the loop in Activate.
    if (!owner || !start) return false;
    const JointGroup& group = owner->jointsGroup;
    // The tower's own part counts as visited from the start, so detach modules on it are not fired
    // by this search.
    std::unordered_set<const Part*> visited{start};
    std::deque<Part*> queue{start};
    while (!queue.empty()) {
        Part* current = queue.front();
        queue.pop_front();
        // Read without a copy: the walk ends at the first firing, the only thing that changes the group.
        for (const JointGroup::Joint& joint : group.JointsOf(current)) {
            Part* other = joint->GetOtherPart(current);
            // The insert fails for a part already seen, which keeps rings of joints from being
            // walked forever.
            if (!visited.insert(other).second) continue;
            const std::vector<DetachModule*>& separators = other->GetModules<DetachModule>();
            // Also true for a part with no detach modules, so the search passes through it to its
            // neighbours.
            if (std::none_of(separators.begin(), separators.end(), IsMarked)) {
                queue.push_back(other);
                continue;
            }
            // A copy: firing may change what the part holds.
            const std::vector<DetachModule*> marked = separators;
            for (DetachModule* separator : marked)
                if (IsMarked(separator)) separator->Detach(data);
            if (World::PlayerController* controller = World::PlayerController::main.Get())
                controller->SetOffset({}, kOffsetSmoothTime);
            return true;
        }
    }
    return false;
}

void LES_Module::StopEngines() {
    Rocket* owner = rocket.Get();
    PartHolder* holder = owner ? owner->partHolder.Get() : nullptr;
    if (!holder) return;
    for (EngineModule* engine : holder->GetModules<EngineModule>()) engine->engineOn.SetValue(false);
}

void LES_Module::ToggleAutoDetach(const std::vector<LES_Module*>& modules) {
    // Fixed before the change is recorded, so running the action again sets the same value instead
    // of flipping it back.
    const bool value = !autoDetach.Value();
    StatChange::Record(
        StatChange::PartsOf(modules),
        [modules, value] {
            for (LES_Module* module : modules) module->autoDetach.SetValue(value);
        },
        true);
}

void LES_Module::Draw(const std::vector<LES_Module*>& modules, StatsMenu& menu,
                      const PartDrawSettings& settings) {
    if (!settings.buildStats && !settings.worldStats) return;
    // The list is captured by copy because the toggle can be pressed after this call has returned.
    menu.DrawToggle(
        kToggleRowPriority, [] { return std::string("Auto Detach Capsule"); },
        [this, modules] { ToggleAutoDetach(modules); }, [this] { return autoDetach.Value(); },
        [this](const engine::Handler<>& refresh) { autoDetach.OnChange() += refresh; },
        [this](const engine::Handler<>& refresh) { autoDetach.OnChange() -= refresh; });
}

}  // namespace Tavo
