/*
 * Runs one menu switch for a group of like part animations. Draw gives the menu callbacks that
 * lead back into GroupKey, IsOn and Tap, and a tap passes through StatChange::Record before Tap
 * writes the targets. The target time in `state` is what the row shows and listens to; without a
 * `state` no row is drawn.
 */
#include "src/parts/modules/ToggleModule.h"

#include "src/app/services/BuildManager.h"
#include "src/parts/Part.h"
#include "src/parts/stats/StatChange.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/world/scene/PartDrawSettings.h"

namespace Tavo {

namespace {
constexpr std::int32_t kRowPriority = -1;
// While designing, every toggle animates this fast (seconds), whatever its template says.
constexpr float kBuildAnimationTime = 0.5f;
}  // namespace

void ToggleModule::OnCreate() {
    if (BuildManager::main && state) state->animationTime = kBuildAnimationTime;
}

std::string ToggleModule::GroupKey() const {
    const TranslationField* field = label.Field();
    return field ? field->ToText() : std::string();
}

bool ToggleModule::IsOn() const {
    // Reads the target, not the animation's progress, so the row switches at the tap instead of
    // when the movement ends.
    return state && state->targetTime.Value() > 0.0f;
}

void ToggleModule::Tap(const std::vector<ToggleModule*>& group) {
    if (!state) return;
    state->Toggle();
    // Copied to the others instead of toggling them, so a mixed group ends up uniform.
    const float target = state->targetTime.Value();
    for (ToggleModule* module : group)
        if (module->state) module->state->SetTargetTime(target);
}

void ToggleModule::Draw(const std::vector<ToggleModule*>& group, StatsMenu& menu,
                        const PartDrawSettings& settings) {
    // The picker's information rows edit nothing.
    if (!settings.buildStats && !settings.worldStats) return;
    if (!state) return;
    menu.DrawToggle(
        kRowPriority, [this] { return GroupKey(); },
        [this, group] {
            StatChange::Record(
                StatChange::PartsOf(group), [this, group] { Tap(group); }, true);
        },
        [this] { return IsOn(); },
        [this](const engine::Handler<>& refresh) { state->targetTime.OnChange() += refresh; },
        [this](const engine::Handler<>& refresh) {
            if (state) state->targetTime.OnChange() -= refresh;
        });
}

}  // namespace Tavo
