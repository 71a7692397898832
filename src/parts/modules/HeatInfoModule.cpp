/*
 * Adds a heat tolerance row to the statistics: RowText finds the heated component and formats its
 * value, and DrawStats leaves out an empty row.
 */
#include "src/parts/modules/HeatInfoModule.h"

#include "src/parts/Units.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/translations/TranslationState.h"
#include "src/world/aero/HeatModuleBase.h"

#include "engine/core/SceneObject.h"

namespace Tavo {

namespace {
constexpr std::int32_t kRowPriority = 90;
}

std::string HeatInfoModule::RowText() const {
    const auto* heated = sceneObject()->GetComponent<World::Drag::HeatModuleBase>();
    if (!heated) return {};
    // The translation is fetched on each call, so the text follows the language current at that
    // moment.
    return TranslationState::current()
        .Max_Heat_Tolerance()
        .InjectText(Units::FormatTemperature(heated->HeatTolerance()), "temperature")
        .GetText();
}

void HeatInfoModule::DrawStats(StatsMenu& menu, const PartDrawSettings&) {
    const std::string text = RowText();
    if (!text.empty()) menu.DrawStat(kRowPriority, text, std::nullopt);
}

}  // namespace Tavo
