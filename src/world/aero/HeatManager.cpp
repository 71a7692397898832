/*
 * Carries heat into and out of a vehicle's modules, one physics step at a time. ApplyHeat stamps
 * the modules it warms with the step index, and DissipateHeat cools the listed ones without that
 * stamp, so within a step ApplyHeat has to run first with the same index. Either way of heating
 * enlists an ambient module through StartTracking, and cooling down to zero takes it off the list
 * again.
 */
#include "src/world/aero/HeatManager.h"

#include "src/app/services/AnalyticsLogger.h"
#include "src/app/services/WorldTime.h"
#include "src/parts/Part.h"
#include "src/world/scene/CheatsMenu.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tavo::World::Drag {
namespace {

constexpr float kAmbient = -std::numeric_limits<float>::infinity();

// NaN equals nothing, not even itself, so it needs its own test; such a module then restarts from
// 0 like an ambient one.
bool Ambient(float temperature) {
    return temperature == kAmbient || std::isnan(temperature);
}

double FixedDeltaTime() {
    return WorldTime::main ? WorldTime::main->FixedDeltaTime() : engine::Time::fixedDeltaTime();
}

}  // namespace

HeatManager::HeatManager() {
    SkipFrameCallbacks();
}

bool HeatManager::CanOverheat() {
    const bool realtime = !WorldTime::main || WorldTime::main->realtimePhysics.Value();
    return realtime && !CheatsMenu::Current().noHeatDamage;
}

// The temperature must become 0 before heat is added: minus infinity plus any finite amount stays
// minus infinity.
void HeatManager::StartTracking(HeatModuleBase& module) {
    module.SetTemperature(0.0f);
    // A tracked object can read NaN after a bad write; it restarts at 0 but is listed once.
    const auto listed =
        std::find_if(heatedModules.begin(), heatedModules.end(),
                     [&](const engine::Ref<HeatModuleBase>& entry) { return entry.Get() == &module; });
    if (listed == heatedModules.end()) heatedModules.emplace_back(&module);
}

void HeatManager::OnSetParts(const std::vector<Part*>& parts) {
    heatedModules.clear();
    for (Part* part : parts) {
        if (!part) continue;
        for (HeatModuleBase* module : part->GetModules<HeatModuleBase>()) {
            // NaN passes the ambient test but fails both range comparisons, so the negated check
            // resets it too.
            const float temperature = module->Temperature();
            if (temperature == kAmbient) continue;
            // A saved temperature outside what heating can reach is taken as ambient.
            if (!(temperature >= 0.0f && temperature <= 1000000.0f))
                module->SetTemperature(kAmbient);
            else
                heatedModules.emplace_back(module);
        }
    }
}

// Widths are summed over all edges before any heating, because the first edge that reaches a
// module heats it for its whole width. The last sweep sets the widths back to 0, which the next
// call relies on as its starting point.
void HeatManager::ApplyHeat(std::vector<DragSurface>& surfaces, float temperature, int stepIndex) {
    // Runs backwards so that an erase shifts only entries already looked at.
    for (std::size_t i = surfaces.size(); i-- > 0;) {
        const DragSurface& surface = surfaces[i];
        if (surface.valid && !surface.valid->isValid) {
            surfaces.erase(surfaces.begin() + static_cast<std::ptrdiff_t>(i));
            AnalyticsLogger::LogSimpleEvent("Heat_Manager_Save_v2");
        }
    }
    // An edge without a heatable owner, or whose owner is gone, drags but heats nothing.
    for (const DragSurface& surface : surfaces)
        if (HeatModuleBase* module = surface.heatModule.Get())
            module->SetExposedSurface(module->ExposedSurface() + surface.line.SizeX());

    const float dt = static_cast<float>(FixedDeltaTime());
    const bool canOverheat = CanOverheat();
    overheated_.clear();
    for (const DragSurface& surface : surfaces) {
        HeatModuleBase* module = surface.heatModule.Get();
        // A module with several edges is heated once per step: its first edge stamps it and the
        // others stop here.
        if (!module || module->LastAppliedIndex() == stepIndex) continue;
        if (Ambient(module->Temperature())) StartTracking(*module);
        const float difference = temperature - module->Temperature();
        // Already hotter than the air: it cools in this step.
        if (difference <= 0.0f) continue;
        // The total width counts only by its logarithm: 0 gives 1, 9 gives 2, 99 gives 3.
        const float k = std::log10(module->ExposedSurface() + 1.0f) + 1.0f;
        // Linear up to 1000 degrees of difference, then quadratic, and the two meet at 1000. A
        // difference of 3000 gives 9000, so with k = 2 and a step of 0.02 s the module gains 0.02
        // * 0.02 * 2 * 9000 = 7.2 degrees.
        const float f = difference < 1000.0f ? difference : difference * difference / 1000.0f;
        module->SetTemperature(module->Temperature() + 0.02f * dt * k * f);
        module->SetLastAppliedIndex(stepIndex);
        if (module->Temperature() > 1.03f * module->HeatTolerance() && canOverheat)
            overheated_.emplace_back(module);
    }
    for (const DragSurface& surface : surfaces)
        if (HeatModuleBase* module = surface.heatModule.Get()) module->SetExposedSurface(0.0f);

    // Overheating may destroy parts and split the vehicle: only after the pass.
    for (const engine::Ref<HeatModuleBase>& noted : overheated_)
        if (HeatModuleBase* module = noted.Get()) module->OnOverheat(true);
    overheated_.clear();
}

// Does not stamp the step index, so DissipateHeat still cools this module in the same step unless
// the airflow has heated it as well.
void HeatManager::HeatPart(HeatModuleBase& module) {
    if (Ambient(module.Temperature())) StartTracking(module);
    // 150 degrees per second of contact, whatever the time warp.
    module.SetTemperature(module.Temperature() + engine::Time::fixedDeltaTime() * 150.0f);
    if (module.Temperature() > 1.03f * module.HeatTolerance() && CanOverheat()) module.OnOverheat(false);
}

void HeatManager::DissipateHeat(int stepIndex) {
    const float dt = static_cast<float>(FixedDeltaTime());
    for (std::size_t i = heatedModules.size(); i-- > 0;) {
        HeatModuleBase* module = heatedModules[i].Get();
        if (!module) {
            heatedModules.erase(heatedModules.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (module->LastAppliedIndex() == stepIndex) continue;
        float temperature = module->Temperature();
        // Loses 10 degrees plus 1 % of its temperature per second: at 1000 degrees and a step of
        // 0.02 s that is 0.2 + 0.2 = 0.4.
        if (temperature >= 0.0f) temperature -= dt * 10.0f + dt * 0.01f * temperature;
        // The negated test also catches NaN and minus infinity, so neither stays on the list.
        if (!(temperature > 0.0f)) {
            module->SetTemperature(kAmbient);
            heatedModules.erase(heatedModules.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            module->SetTemperature(temperature);
        }
    }
}

float HeatManager::HeatRatio(const HeatModuleBase& module) {
    const float ratio = module.Temperature() / module.HeatTolerance();
    if (!module.IsHeatShield()) return ratio;
    // A shield's ratio is squeezed into 0.35 to 1: half its tolerance ranks as 0.675, and an
    // ambient one, at minus infinity, as 0.35. Other modules are not capped and can rank above 1.
    return ratio < 0.0f ? 0.35f : 0.35f + std::min(ratio, 1.0f) * 0.65f;
}

std::vector<HeatModuleBase*> HeatManager::GetMostHeatedModules(int count) {
    std::vector<HeatModuleBase*> best;
    // Zero or less must leave here, since count - 1 is cast to an unsigned size below and would
    // become huge.
    if (count <= 0) return best;
    std::vector<float> ratios;
    for (const engine::Ref<HeatModuleBase>& entry : heatedModules) {
        HeatModuleBase* module = entry.Get();
        if (!module) continue;
        // A module at 0.505 stays behind an earlier one at 0.50, because 0.495 is not above 0.50;
        // one at 0.52 goes in front.
        const float ratio = HeatRatio(*module);
        // Only a clear lead of more than 0.01 passes another; equals keep the order they warmed in.
        std::size_t position = 0;
        while (position < best.size() && !(ratio - 0.01f > ratios[position])) ++position;
        // Only places within the first `count` are filled, but each insert pushes others back, so
        // the list can outgrow `count` and is cut at the end.
        if (position > static_cast<std::size_t>(count - 1)) continue;
        best.insert(best.begin() + static_cast<std::ptrdiff_t>(position), module);
        ratios.insert(ratios.begin() + static_cast<std::ptrdiff_t>(position), ratio);
    }
    if (best.size() > static_cast<std::size_t>(count)) best.resize(static_cast<std::size_t>(count));
    return best;
}

}  // namespace Tavo::World::Drag
