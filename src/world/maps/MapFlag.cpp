/*
 * Answers the map's selection menu for a planted flag: where the menu opens, what it says and how
 * the flag is removed. Removal takes two steps: OnEndMission opens a confirmation, and its confirm
 * callback calls RemoveFlag, which passes the flag to EvaManager.
 */
#include "src/world/maps/MapFlag.h"

#include "src/app/GameIcons.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapIcon.h"
#include "src/world/maps/MapManager.h"
#include "src/world/maps/MapView.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world/scene/eva/PlantedFlag.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Tavo {

namespace {

// Where the menu opens beside the icon, per 1000 of view distance: up and right of it, clear of the icon.
const engine::Vector3 kMenuOffset{0.0045f, 0.007f, 0.0f};

}  // namespace

Player* MapFlag::Player() const {
    return flag.Get();
}

// In map mode the menu follows the drawn icon; otherwise, or without an icon, it opens at the
// flag's holder in the world, and at the origin if that is missing too.
engine::Vector3 MapFlag::Select_MenuPosition() const {
    const MapManager* manager = Map::manager.Get();
    if (manager && manager->mapMode.Value() && mapIcon && mapIcon->mapIcon) {
        const MapView* view = Map::view.Get();
        const float distance = view ? static_cast<float>(view->distance.Value()) : 0.0f;
        // The offset grows with the view distance so the gap looks the same at any zoom: at 2000 m
        // it is (0.009, 0.014).
        return mapIcon->mapIcon->transform()->position() + kMenuOffset * (distance / 1000.0f);
    }
    if (!flag || !flag->holder) return {};
    return flag->holder->position();
}

std::string MapFlag::Select_DisplayName() const {
    return TranslationState::current().Flag().ToText();
}

std::string MapFlag::Select_EndMissionText() const {
    return TranslationState::current().Remove_Flag().ToText();
}

std::shared_ptr<const engine::Sprite> MapFlag::Select_EndMissionIcon() const {
    return GameIcons::main ? GameIcons::main->buttonIcons.removeFlag : nullptr;
}

void MapFlag::OnEndMission() {
    // The dialog can outlast this object, so the callback holds a reference it can test instead of
    // a bare pointer.
    const engine::Ref<MapFlag> self(this);
    MenuGenerator::OpenConfirmation(
        CloseMode::Current, [] { return TranslationState::current().Confirm_Remove_Flag().ToText(); },
        [] { return TranslationState::current().Remove_Flag().ToText(); },
        [self] {
            if (self) self->RemoveFlag();
        });
}

void MapFlag::RemoveFlag() {
    if (flag) World::EvaManager::DestroyFlag(*flag);
}

}  // namespace Tavo
