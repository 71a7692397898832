/*
 * Puts a part's torque into the statistics menu as translated text, built when DrawStats runs; the
 * row gets a finished string and no callbacks, so it does not follow later changes.
 */
#include "src/parts/modules/TorqueModule.h"

#include "src/foundation/util/NumberText.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/translations/TranslationState.h"

#include <optional>

namespace Tavo {

namespace {
constexpr std::int32_t kRowPriority = 80;
}

std::string TorqueModule::RowText() {
    return TranslationState::current()
        .Torque_Module_Torque()
        .InjectText(NumberText::Shortest(torque.Value()), "value")
        .GetText();
}

void TorqueModule::DrawStats(StatsMenu& menu, const PartDrawSettings&) {
    if (showDescription) menu.DrawStat(kRowPriority, RowText(), std::nullopt);
}

}  // namespace Tavo
