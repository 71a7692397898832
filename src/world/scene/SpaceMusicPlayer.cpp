/*
 * Decides at each update of the world view whether the space music should sound, and fades it in
 * or out when the answer changes. OnStart subscribes to the view, OnViewUpdate weighs the view's
 * place and the player's sound level, and OnDestroy unsubscribes. The playing flag holds the last
 * decision, so a fade is requested once per change.
 */
#include "src/world/scene/SpaceMusicPlayer.h"

#include "src/world/scene/PlayerController.h"
#include "src/world/scene/eva/Astronaut_EVA.h"

#include "src/app/Base.h"
#include "src/audio/MusicPlayer.h"
#include "src/parts/PartHolder.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/world/Rocket.h"
#include "src/world/WorldView.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"

#include "engine/core/Handler.h"

#include <algorithm>

namespace Tavo::World {

void SpaceMusicPlayer::OnStart() {
    // Keeps the view that was subscribed to, so OnDestroy detaches from that same one even if
    // WorldView::main has changed since.
    subscribed = WorldView::main;
    if (WorldView* view = subscribed.Get())
        view->onUpdate += engine::Handler<>::Bind(this, &SpaceMusicPlayer::OnViewUpdate);
}

void SpaceMusicPlayer::OnDestroy() {
    if (WorldView* view = subscribed.Get())
        view->onUpdate -= engine::Handler<>::Bind(this, &SpaceMusicPlayer::OnViewUpdate);
    subscribed = nullptr;
}

float SpaceMusicPlayer::SoundLevel(const Player* player) {
    if (const auto* astronaut = dynamic_cast<const Astronaut_EVA*>(player))
        return astronaut->MaxThrusterLevel();
    const auto* rocket = dynamic_cast<const Rocket*>(player);
    // A null player fails both casts and ends here as silent.
    if (!rocket || !rocket->partHolder) return 0.0f;
    float level = 0.0f;
    for (EngineModule* each : rocket->partHolder->GetModules<EngineModule>())
        if (each->engineOn.Value()) level = std::max(level, each->throttle_Out.Value());
    for (BoosterModule* booster : rocket->partHolder->GetModules<BoosterModule>())
        if (booster->IsBurning()) level = std::max(level, booster->throttle_Out.Value());
    return level;
}

void SpaceMusicPlayer::OnViewUpdate() {
    const WorldView* view = subscribed.Get();
    if (!view) return;
    const Location& at = view->ViewLocation();
    const Planet* spaceCenter = Base::planetLoader ? Base::planetLoader->spaceCenter.Planet().Get() : nullptr;
    // Air around any other planet does not silence the music.
    const bool inHomeAir =
        spaceCenter && at.planet.Get() == spaceCenter && spaceCenter->IsInsideAtmosphere(at.position);
    const PlayerController* controller = PlayerController::main.Get();
    // A running engine at throttle 0.02 is loud; one switched off adds nothing, whatever its
    // throttle.
    const bool loud = controller && SoundLevel(controller->player.Value().Get()) > kLoudLevel;
    const bool silent = inHomeAir || loud;
    if (silent && playing) {
        playing = false;
        if (music) music->StopPlaying(kStopFade);
    } else if (!silent && !playing) {
        playing = true;
        if (music) music->StartPlaying(kStartFade);
    }
}

}  // namespace Tavo::World
