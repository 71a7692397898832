/*
 * Picks the vehicle whose heat is watched and fills one row per module reported by its heat
 * manager. Changes of player or of physics mode go through Refresh, which stores the choice,
 * switches the behaviour on or off and updates the panel at once. From then on each frame end
 * redraws. The row count of the last draw is kept, so that rows no longer needed are found and
 * hidden.
 */
#include "src/world/scene/hud/TemperatureBarsDisplay.h"

#include "src/app/services/WorldTime.h"
#include "src/parts/Units.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/Rocket.h"
#include "src/world/aero/Aero.h"
#include "src/world/aero/Aero_Astronaut.h"
#include "src/world/aero/Aero_Rocket.h"
#include "src/world/aero/HeatManager.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/eva/Astronaut_EVA.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Tavo::World {
namespace {

// Without a world clock physics counts as running in real time.
bool RealtimePhysics() {
    return !WorldTime::main || WorldTime::main->realtimePhysics.Value();
}

}  // namespace

void TemperatureBarsDisplay::OnStart() {
    subscribed_ = true;
    if (PlayerController* controller = PlayerController::main.Get())
        controller->player.OnChange() += engine::Handler<>::Bind(this, &TemperatureBarsDisplay::Refresh);
    if (WorldTime* time = WorldTime::main.Get())
        time->realtimePhysics.OnChange() += engine::Handler<>::Bind(this, &TemperatureBarsDisplay::Refresh);
    // The player and the physics mode may have been set before this subscribed, so the first state
    // is worked out directly.
    Refresh();
}

void TemperatureBarsDisplay::OnDestroy() {
    if (!subscribed_) return;
    if (PlayerController* controller = PlayerController::main.Get())
        controller->player.OnChange() -= engine::Handler<>::Bind(this, &TemperatureBarsDisplay::Refresh);
    if (WorldTime* time = WorldTime::main.Get())
        time->realtimePhysics.OnChange() -= engine::Handler<>::Bind(this, &TemperatureBarsDisplay::Refresh);
}

// A rocket outside real time fails the first test and then the astronaut cast, so nothing is
// watched. An astronaut is watched in either mode. With nothing to watch only the panel is hidden;
// the rows and their count stay as they were for the next Redraw to correct.
void TemperatureBarsDisplay::Refresh() {
    Drag::Aero* observed = nullptr;
    Player* player = PlayerController::main ? PlayerController::main->player.Value().Get() : nullptr;
    // On rails nothing heats: a rocket's bars show only while physics runs in real time.
    if (auto* rocket = dynamic_cast<Rocket*>(player); rocket && RealtimePhysics())
        observed = rocket->aero.Get();
    else if (auto* astronaut = dynamic_cast<Astronaut_EVA*>(player))
        observed = astronaut->aero.Get();
    aero.SetValue(observed);
    SetEnabled(observed != nullptr);
    if (observed)
        Redraw();
    else
        SetShown(false);
}

void TemperatureBarsDisplay::OnFrameEnd() {
    Redraw();
}

void TemperatureBarsDisplay::SetShown(bool shown) {
    if (engine::SceneObject* panel = holder.Get(); panel && panel->activeSelf() != shown)
        panel->SetActive(shown);
}

void TemperatureBarsDisplay::Redraw() {
    std::vector<Drag::HeatModuleBase*> modules;
    Drag::Aero* observed = aero.Value().Get();
    // A missing vehicle or heat manager leaves the list empty, which then draws like a vehicle
    // with nothing warm.
    if (Drag::HeatManager* heating = observed ? observed->heatManager.Get() : nullptr)
        modules = heating->GetMostHeatedModules(static_cast<int>(bars.size()));
    // The sort must be stable to keep the heat manager's order within shields and within other
    // parts: part A, shield B, part C, shield D become B, D, A, C.
    std::stable_sort(modules.begin(), modules.end(),
                     [](const Drag::HeatModuleBase* a, const Drag::HeatModuleBase* b) {
                         return a->IsHeatShield() && !b->IsHeatShield();
                     });

    const int count = static_cast<int>(modules.size());
    // Covers the rows of the last draw as well as the new ones, within the bars there are. Going
    // from 3 modules to 1 visits three rows, fills the first and hides the other two. The starting
    // count of 3 makes the first draw check rows that the scene may have left on.
    const int rows = std::min(std::max(shownCount_, count), static_cast<int>(bars.size()));
    for (int i = 0; i < rows; ++i) {
        TemperatureBar& row = bars[static_cast<std::size_t>(i)];
        const bool visible = i < count;
        // The first holder stands for the whole row, so a row's objects must be switched together.
        if (!row.holders.empty() && row.holders.front() && row.holders.front()->activeSelf() != visible)
            for (const engine::Ref<engine::SceneObject>& object : row.holders)
                if (object) object->SetActive(visible);
        if (!visible) continue;
        const Drag::HeatModuleBase& module = *modules[static_cast<std::size_t>(i)];
        // The fill is a share of the tolerance: 600 out of 1200 fills half the bar.
        if (engine::Image* fill = row.bar.Get())
            fill->SetFillAmount(module.Temperature() / module.HeatTolerance());
        if (TextAdapter* text = row.temperatureText.Get())
            text->SetText(module.Name() + " " + Units::FormatTemperature(module.Temperature()));
    }
    // Stored only after the loop, which still needs the previous count.
    shownCount_ = count;
    SetShown(shownCount_ > 0);
    // The attach point can move as the resource rows change, so the panel is placed on it again at
    // every draw.
    if (engine::SceneObject* panel = holder.Get(); panel && attachPoint)
        panel->transform()->SetPosition(attachPoint->transform()->position());
}

}  // namespace Tavo::World
