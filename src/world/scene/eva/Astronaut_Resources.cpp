/*
 * Keeps the jet pack's fuel as a fraction, warns as it runs down, and turns overheating into the
 * astronaut's death through EvaManager::DestroyEVA. Astronaut_EVA calls ConsumeFuel from its
 * movement step with the share just burnt.
 */
#include "src/world/scene/eva/Astronaut_Resources.h"

#include "src/app/services/WorldTime.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/aero/Aero.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/EvaManager.h"

#include <array>
#include <cmath>
#include <string>

namespace Tavo::World {

Astronaut_Resources::Astronaut_Resources() {
    SkipFrameCallbacks();
    fuelPercent.localValue = 1.0;
}

void Astronaut_Resources::ConsumeFuel(double amount) {
    if (CheatsMenu::Current().infiniteFuel) return;
    auto& texts = TranslationState::current();
    MsgLogger& logger = MsgDrawer::MainOrNone();
    const double before = fuelPercent.Value();
    const double after = before - amount;
    fuelPercent.SetValue(after);
    // Largest mark first, so a big burn warns in falling order.
    static constexpr std::array<double, 4> kMarks{0.5, 0.25, 0.1, 0.05};
    for (double mark : kMarks) {
        // A mark fires on the burn that crosses it: 0.51 to 0.49 reports 50%, while 0.49 to 0.48
        // is silent. One burn from 0.3 to 0.08 reports 25% and then 10%.
        if (!(before > mark && after <= mark)) continue;
        const std::string percent = std::to_string(static_cast<int>(std::nearbyint(mark * 100))) + "%";
        logger.Log(texts.Fuel_Running_Out().InjectText(percent, "percent").GetText());
        if (WorldTime* time = WorldTime::main.Get()) time->StopTimewarp(false);
    }
    if (after < 0) {
        // Overshoot is cut back to 0, at which point Astronaut_EVA no longer sees fuel.
        fuelPercent.SetValue(0.0);
        logger.Log(texts.Out_Of_Fuel().ToText());
    }
}

float Astronaut_Resources::HeatTolerance() const {
    return Drag::Aero::GetHeatTolerance(Drag::HeatTolerance::Low);
}

void Astronaut_Resources::OnOverheat(bool /*fromAerodynamicHeating*/) {
    if (Astronaut_EVA* owner = astronaut.Get()) EvaManager::DestroyEVA(*owner, true);
}

}  // namespace Tavo::World
