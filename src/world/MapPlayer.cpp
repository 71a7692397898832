/*
 * Gives the map its view of a player: location, depth, the focus test and an icon sized by whether
 * the player is the current one. OnStart subscribes ResizeIcon to changes of the controller's
 * player and OnDestroy takes it off again. A player without a location reads as a default
 * Location, whose missing planet gives depth 0.
 */
#include "src/world/MapPlayer.h"

#include "src/app/Base.h"
#include "src/world/WorldLocation.h"
#include "src/world/maps/MapIcon.h"
#include "src/world/scene/EndMissionMenu.h"
#include "src/world/scene/PlayerController.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"

#include "engine/core/Handler.h"
#include "engine/core/Transform.h"

namespace Tavo {

void MapPlayer::OnEndMission() {
    if (World::EndMissionMenu::main) World::EndMissionMenu::main->OpenEndMissionMenu(Player());
}

Location MapPlayer::Location() const {
    const Tavo::Player* player = Player();
    return player && player->location ? player->location->Value() : Tavo::Location();
}

// One deeper than the planet itself, so around a planet of depth 1 the result is 2.
int MapPlayer::OrbitDepth() const {
    const Tavo::Location location = Location();
    return location.planet ? location.planet->orbitalDepth + 1 : 0;
}

bool MapPlayer::RestsAtSpaceCenter(const WorldLocation* location) {
    if (!location || !Base::planetLoader) return false;
    const Planet* planet = location->planet.Value().Get();
    return planet && planet == Base::planetLoader->spaceCenter.Planet().Get() &&
           location->velocity.Value().magnitude() < 0.01;
}

bool MapPlayer::Focus_FocusConditions(Double2 offset, double distance) const {
    return offset.magnitude() < distance;
}

void MapPlayer::OnStart() {
    if (World::PlayerController::main)
        World::PlayerController::main->player.OnChange() +=
            engine::Handler<>::Bind(this, &MapPlayer::ResizeIcon);
}

void MapPlayer::OnDestroy() {
    if (World::PlayerController::main)
        World::PlayerController::main->player.OnChange() -=
            engine::Handler<>::Bind(this, &MapPlayer::ResizeIcon);
    SelectableObject::OnDestroy();
}

void MapPlayer::ResizeIcon() {
    if (!mapIcon || !World::PlayerController::main) return;
    // The null test on current matters: with no current player, a null Player() would otherwise
    // compare equal and get the larger icon.
    const Tavo::Player* current = World::PlayerController::main->player.Value().Get();
    const float scale = current && current == Player() ? kCurrentIconScale : kOtherIconScale;
    mapIcon->SetSize(scale);
}

}  // namespace Tavo
