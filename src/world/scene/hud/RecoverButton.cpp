/*
 * Keeps the recover button in step with the current player: a 100 ms tick asks CanRecover, counts
 * how long the answer has stayed yes, and hands a change of visibility to SetShown. That switches
 * the object, fetches the end-mission text and has the flight corner laid out again, since the
 * corner's placement depends on the button.
 */
#include "src/world/scene/hud/RecoverButton.h"

#include "src/world/scene/hud/FlightMenuLayout.h"

#include "src/app/Ticker.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/MapPlayer.h"
#include "src/world/Player.h"
#include "src/world/Rocket.h"
#include "src/world/maps/MapAstronaut.h"
#include "src/world/maps/MapRocket.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/eva/Astronaut_EVA.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"

namespace Tavo::World {
namespace {

Player* CurrentPlayer() {
    const PlayerController* controller = PlayerController::main.Get();
    return controller ? controller->player.Value().Get() : nullptr;
}

}  // namespace

void RecoverButton::OnCreate() {
    main = this;
}

void RecoverButton::OnStart() {
    if (button) button->SetActive(false);
    if (Ticker* ticker = Ticker::main.Get()) {
        ticker->on_100Ms += engine::Handler<>::Bind(this, &RecoverButton::OnTick);
        subscribed = true;
    }
}

void RecoverButton::OnDestroy() {
    if (!subscribed) return;
    if (Ticker* ticker = Ticker::main.Get())
        ticker->on_100Ms -= engine::Handler<>::Bind(this, &RecoverButton::OnTick);
    subscribed = false;
}

bool RecoverButton::CanRecover(const Player* player) {
    // A null player fails both casts and gives false.
    if (const auto* rocket = dynamic_cast<const Rocket*>(player)) return MapRocket::CanRecover(*rocket, true);
    if (const auto* astronaut = dynamic_cast<const Astronaut_EVA*>(player))
        return MapAstronaut::CanRecover(*astronaut);
    return false;
}

void RecoverButton::OnTick() {
    // One tick without recovery starts the count over, so 1.9 s of rest and then a bump needs the
    // full time again.
    timer = CanRecover(CurrentPlayer()) ? timer + 0.1f : 0.0f;
    const bool show = timer > kShowAfter;
    // Only a change goes on, so the text and the layout are not redone ten times a second.
    if (show != shown) SetShown(show);
}

void RecoverButton::SetShown(bool show) {
    shown = show;
    if (button) button->SetActive(show);
    if (show && text)
        if (const Player* player = CurrentPlayer(); player && player->mapPlayer)
            text->SetText(player->mapPlayer->Select_EndMissionText());
    if (FlightMenuLayout* layout = FlightMenuLayout::main.Get()) layout->UpdateLayout();
}

void RecoverButton::EndMission() {
    if (const Player* player = CurrentPlayer(); player && player->mapPlayer)
        player->mapPlayer->OnEndMission();
}

}  // namespace Tavo::World
