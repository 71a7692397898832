/*
 * Presents a rocket to the map by reading its physics, location, name and recorder when asked. The
 * path comes from one of two owners: on rails the physics holds it, while in physics mode it is
 * computed and kept in this object. The end-mission text and icon share one recovery test, so they
 * agree with each other.
 */
#include "src/world/maps/MapRocket.h"

#include "src/app/Base.h"
#include "src/app/GameIcons.h"
#include "src/stats/StatsRecorder.h"
#include "src/translations/TranslationState.h"
#include "src/world/Physics.h"
#include "src/world/Rocket.h"
#include "src/world/WorldLocation.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapIcon.h"
#include "src/world/maps/MapManager.h"
#include "src/world/scene/PlayerController.h"
#include "src/world_base/SolarSystemLoader.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Tavo {

Player* MapRocket::Player() const {
    return rocket.Get();
}

const Trajectory* MapRocket::Trajectory() const {
    const Physics* physics = rocket ? rocket->physics.Get() : nullptr;
    if (!physics) return nullptr;
    // On rails the pointer leads into the physics' own optional, so it is null until a trajectory
    // has been set there.
    if (!physics->PhysicsMode()) return physics->trajectory ? &*physics->trajectory : nullptr;
    // A body that was never placed has no path to make.
    if (!physics->location || !physics->location->planet.Value()) return nullptr;
    // The result is stored because the caller gets a bare pointer. The next call in physics mode
    // replaces it, so a pointer must not be kept across calls.
    fresh_ = physics->GetTrajectory();
    return &*fresh_;
}

std::string MapRocket::EncounterText() const {
    return TranslationState::current().Rendezvous().ToText();
}

engine::Vector3 MapRocket::Select_MenuPosition() const {
    const MapManager* manager = Map::manager.Get();
    // The icon's place is used only while the map is open; otherwise the menu sits at the rocket
    // itself.
    if (manager && manager->mapMode.Value() && mapIcon && mapIcon->mapIcon)
        return mapIcon->mapIcon->transform()->position();
    if (!rocket) return {};
    const engine::Vector2 center = rocket->LocalPosition();
    return {center.x, center.y, 0.0f};
}

std::string MapRocket::Select_DisplayName() const {
    if (rocket && !rocket->rocketName.empty()) return rocket->rocketName;
    return TranslationState::current().Default_Rocket_Name().ToText();
}

void MapRocket::SetSelect_DisplayName(const std::string& name) {
    if (!rocket) return;
    // An empty name makes the display name follow the current language instead of fixing today's
    // translation.
    rocket->rocketName =
        name == TranslationState::current().Default_Rocket_Name().ToText() ? std::string() : name;
}

bool MapRocket::Select_CanNavigate() const {
    const World::PlayerController* controller = World::PlayerController::main.Get();
    // The craft under control cannot be its own target. With no controller there is nothing to
    // compare, so navigation is allowed.
    return !controller || controller->player.Value().Get() != rocket.Get();
}

bool MapRocket::CanRecover(const Rocket& rocket, bool requireFlown) {
    if (!RestsAtSpaceCenter(rocket.location.Get())) return false;
    return !requireFlown || (rocket.stats && rocket.stats->HasFlown());
}

std::string MapRocket::Select_EndMissionText() const {
    // A rocket that has not flown counts here too, so the label depends on where it rests and not
    // on its record.
    const bool recover = rocket && CanRecover(*rocket, false);
    return (recover ? TranslationState::current().Recover_Rocket()
                    : TranslationState::current().Destroy_Rocket())
        .ToText();
}

std::shared_ptr<const engine::Sprite> MapRocket::Select_EndMissionIcon() const {
    const GameIcons* icons = GameIcons::main.Get();
    if (!icons) return nullptr;
    return rocket && CanRecover(*rocket, false) ? icons->buttonIcons.recover : icons->buttonIcons.destroy;
}

}  // namespace Tavo
