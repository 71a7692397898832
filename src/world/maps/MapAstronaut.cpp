/*
 * Presents one astronaut to the map: its path, its name and menu position when selected, and its
 * mission-end wording. The astronaut reference may be empty and is tested before each dereference.
 */
#include "src/world/maps/MapAstronaut.h"

#include "src/app/GameIcons.h"
#include "src/translations/TranslationState.h"
#include "src/world/Physics.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapIcon.h"
#include "src/world/maps/MapManager.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/eva/Astronaut_EVA.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"

namespace Tavo {

bool MapAstronaut::CanRecover(const World::Astronaut_EVA& astronaut) {
    return RestsAtSpaceCenter(astronaut.location.Get());
}

Player* MapAstronaut::Player() const {
    return astronaut.Get();
}

const Trajectory* MapAstronaut::Trajectory() const {
    const Physics* physics = astronaut ? astronaut->physics.Get() : nullptr;
    // The pointer is borrowed from the physics component, so do not keep it beyond that
    // component's life.
    return physics && physics->trajectory ? &*physics->trajectory : nullptr;
}

std::string MapAstronaut::EncounterText() const {
    return TranslationState::current().Rendezvous().ToText();
}

engine::Vector3 MapAstronaut::Select_MenuPosition() const {
    const MapManager* manager = Map::manager.Get();
    // In map mode the menu sits at the icon; without an icon, or outside the map, the world
    // position is used.
    if (manager && manager->mapMode.Value() && mapIcon && mapIcon->mapIcon)
        return mapIcon->mapIcon->transform()->position();
    if (!astronaut) return {};
    // The centre of mass is preferred to the transform's position, and z is set to zero either
    // way.
    if (const engine::RigidBody* body = astronaut->rb2d.Get()) {
        const engine::Vector2 centre = body->worldCenterOfMass();
        return {centre.x, centre.y, 0.0f};
    }
    const engine::Vector3 at = astronaut->transform()->position();
    return {at.x, at.y, 0.0f};
}

std::string MapAstronaut::Select_DisplayName() const {
    return astronaut && astronaut->astronaut ? astronaut->astronaut->astronautName : std::string();
}

bool MapAstronaut::Select_CanNavigate() const {
    const World::PlayerController* controller = World::PlayerController::main.Get();
    // The astronaut under the player's control cannot be its own navigation target. Without a
    // controller the answer is yes.
    return !controller || controller->player.Value().Get() != astronaut.Get();
}

std::string MapAstronaut::Select_EndMissionText() const {
    return TranslationState::current().Recover_Rocket().ToText();
}

std::shared_ptr<const engine::Sprite> MapAstronaut::Select_EndMissionIcon() const {
    return GameIcons::main ? GameIcons::main->buttonIcons.recover : nullptr;
}

}  // namespace Tavo
