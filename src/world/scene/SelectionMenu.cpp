/*
 * Shows one menu for two selections, one made in the world and one on the map. UpdateSelected
 * copies the one that fits the open view into `selected`, and a change of that value makes Refresh
 * fill in or hide the menu. OnFrameEnd keeps the menu beside its object and renews what can change
 * without a new selection, such as the focus text. The button actions work on `selected` and,
 * apart from EndMission, finish by clearing the selection shown.
 */
#include "src/world/scene/SelectionMenu.h"

#include "src/world/MapPlayer.h"
#include "src/world/Player.h"
#include "src/world/WorldView.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapManager.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/maps/MapView.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/hud/HudWindows.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SurfaceRock.h"

#include "src/app/Base.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/TextInputMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/IconButton.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <map>
#include <vector>

namespace Tavo::World {

namespace {

// A static inside the function exists from its first use, so rules can be registered while other
// static objects are still being set up.
std::map<std::type_index, SelectionMenu::EndMissionRule>& EndMissionRules() {
    static std::map<std::type_index, SelectionMenu::EndMissionRule> rules;
    return rules;
}

Player* CurrentPlayer() {
    return PlayerController::main ? PlayerController::main->player.Value().Get() : nullptr;
}

std::string Text(TranslationField& field) {
    return field.ToText();
}

constexpr float kMarkGap = 40.0f;       // menu units between the object's mark and the menu's side
constexpr float kScreenMargin = 12.0f;  // menu units kept free at the screen's edges

}  // namespace

// A later rule for the same kind replaces the earlier one. OnFrameEnd looks up the object's exact
// type, so a rule for a base class does not cover its subclasses.
void SelectionMenu::SetEndMissionRule(std::type_index kind, EndMissionRule rule) {
    EndMissionRules()[kind] = std::move(rule);
}

void SelectionMenu::OnCreate() {
    main = this;
}

// Sources that are missing at this point are not tried again, so the map manager, world view and
// player controller have to exist before OnStart for the menu to follow them.
void SelectionMenu::OnStart() {
    const auto update = engine::Handler<>::Bind(this, &SelectionMenu::UpdateSelected);
    selected_World.OnChange() += update;
    selected_Map.OnChange() += update;
    showMenuInWorldMode.OnChange() += update;
    if (Map::manager) Map::manager->mapMode.OnChange() += update;
    if (WorldView::main)
        WorldView::main->viewDistance.OnChange() +=
            engine::Handler<>::Bind(this, &SelectionMenu::UpdateShowInWorld);
    if (PlayerController::main)
        PlayerController::main->player.OnChange() +=
            engine::Handler<>::Bind(this, &SelectionMenu::OnPlayerChange);
    selected.OnChange() += engine::Handler<>::Bind(this, &SelectionMenu::Refresh);
}

bool SelectionMenu::MapOpen() {
    return Map::manager && Map::manager->mapMode.Value();
}

// Zooming out hides the world menu but keeps selected_World, so the menu returns when the view
// comes close again.
void SelectionMenu::UpdateShowInWorld() {
    showMenuInWorldMode.SetValue(WorldView::main &&
                                 WorldView::main->viewDistance.Value() < kWorldMenuDistance);
}

void SelectionMenu::UpdateSelected() {
    if (MapOpen())
        selected.SetValue(selected_Map.Value());
    else
        selected.SetValue(showMenuInWorldMode.Value() ? selected_World.Value() : nullptr);
}

MapPlayer* SelectionMenu::OtherPlayer(SelectableObject* object) const {
    auto* mapPlayer = dynamic_cast<MapPlayer*>(object);
    if (!mapPlayer || mapPlayer->Player() == CurrentPlayer()) return nullptr;
    return mapPlayer;
}

// Drops the world selection only when it is a player other than the new one; a selected planet or
// rock stays, and so does the map's selection.
void SelectionMenu::OnPlayerChange() {
    if (OtherPlayer(selected_World.Value().Get())) selected_World.SetValue(nullptr);
}

void SelectionMenu::Refresh() {
    if (Base::sceneLoader && Base::sceneLoader->isUnloading) return;
    SelectableObject* object = selected.Value().Get();
    if (menuHolder) menuHolder->sceneObject()->SetActive(object != nullptr);
    if (!object) return;
    Tavo_Translation& text = TranslationState::current();
    if (selectedName) selectedName->SetText(object->Select_DisplayName());

    const Player* current = CurrentPlayer();
    const bool isCurrentPlayer = current && current->mapPlayer.Get() == object;
    if (navigateButton) {
        navigateButton->SetShow(object->Select_CanNavigate() && !isCurrentPlayer);
        navigateButton->SetText(object->IsNavigationTarget() ? Text(text.End_Navigation())
                                                             : Text(text.Navigate_To()));
    }
    if (focusButton) focusButton->SetShow(MapOpen() && object->Select_CanFocus());
    if (switchButton) switchButton->SetShow(OtherPlayer(object) != nullptr);
    if (renameButton) {
        renameButton->SetShow(object->Select_CanRename());
        renameButton->SetText(Text(text.Rename()));
        if (renameButton->button) renameButton->button->SetEnabled(true);
    }
    if (endMissionButton) {
        endMissionButton->SetShow(object->Select_CanEndMission());
        endMissionButton->SetText(object->Select_EndMissionText());
        // A null icon leaves the button's former icon in place.
        if (auto icon = object->Select_EndMissionIcon()) endMissionButton->SetIcon(std::move(icon));
        // Undoes a disabling by the previous object's rule in OnFrameEnd; an object without a rule
        // would otherwise inherit the disabled button.
        if (endMissionButton->button) endMissionButton->button->SetEnabled(true);
    }
}

// Expects the menu to stand at the object's mark already, because the vertical position is taken
// from its current corners.
void SelectionMenu::KeepOnScreen(float pointX) {
    const engine::RectTransform* rect = engine::RectTransform::Of(menuHolder.Get());
    if (!rect) return;
    const auto corners = rect->GetWorldCorners();
    const float width = corners[2].x - corners[0].x;
    const float height = corners[2].y - corners[0].y;
    const float scale = menuHolder->lossyScale().x;
    const float gap = kMarkGap * scale;
    const float margin = kScreenMargin * scale;
    const float screenWidth = static_cast<float>(engine::Display::width());
    const float screenHeight = static_cast<float>(engine::Display::height());
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow. A menu too tall for the screen therefore rests on the lower margin.
    const float bottom = std::clamp(corners[0].y, margin, std::max(margin, screenHeight - height - margin));

    // Beside the object's mark, not over it: on its right, or on its left where the right has no room on
    // the screen or would hide one of the HUD's windows.
    const std::vector<engine::Rect> windows = HudWindows::OnScreen();
    const auto fits = [&](float left) { return left >= margin && left + width <= screenWidth - margin; };
    const auto hides = [&](float left) {
        const engine::Rect box(left, bottom, width, height);
        return std::any_of(windows.begin(), windows.end(), [&](engine::Rect w) { return w.Overlaps(box); });
    };
    // Right is the default; left wins only if it fits and right either does not fit or hides a
    // window while left hides none. On a screen 1000 wide at scale 1, a menu 300 wide with its
    // mark at x 800 would span 840 to 1140 on the right, so it goes to 460 on the left.
    const float right = pointX + gap;
    const float leftSide = pointX - gap - width;
    float left = right;
    if (!(fits(right) && !hides(right)) && fits(leftSide) && (!hides(leftSide) || !fits(right)))
        left = leftSide;
    left = std::clamp(left, margin, std::max(margin, screenWidth - width - margin));

    // Moves by the difference between the wanted and the present corner, so the result holds
    // wherever the holder's pivot lies.
    engine::Vector3 at = menuHolder->position();
    at.x += left - corners[0].x;
    at.y += bottom - corners[0].y;
    menuHolder->SetPosition(at);
}

void SelectionMenu::OnFrameEnd() {
    SelectableObject* object = selected.Value().Get();
    if (!object) return;

    const Cameras::CameraManager* camera = Cameras::ActiveCameraManager::Camera();
    if (menuHolder && camera && camera->camera) {
        const engine::Vector3 screen = camera->camera->WorldToScreenPoint(object->Select_MenuPosition());
        menuHolder->SetPosition({screen.x, screen.y, 0.0f});
        KeepOnScreen(screen.x);
    }

    Tavo_Translation& text = TranslationState::current();
    // Renewed here and not in Refresh, because the map's distance and target can change while
    // `selected` stays the same.
    if (focusButton) {
        if (const auto* planet = dynamic_cast<const MapPlanet*>(object))
            focusButton->SetText(Map::view && Map::view->distance.Value() < planet->FocusDistance()
                                     ? Text(text.Unfocus())
                                     : Text(text.Focus()));
        else
            focusButton->SetText(object->IsViewTarget() ? Text(text.Stop_Tracking()) : Text(text.Track()));
    }
    if (endMissionButton && endMissionButton->button) {
        auto rule = EndMissionRules().find(typeid(*object));
        if (rule != EndMissionRules().end() && rule->second)
            endMissionButton->button->SetEnabled(rule->second(*object));
    }
}

// Only the selection of the open view goes; the other one is kept for when the view changes back.
void SelectionMenu::ClearShown() {
    if (MapOpen())
        selected_Map.SetValue(nullptr);
    else
        selected_World.SetValue(nullptr);
}

void SelectionMenu::Navigate() {
    SelectableObject* object = selected.Value().Get();
    if (!object) return;
    if (Map::navigation) Map::navigation->ToggleTarget(object);
    ClearShown();
}

void SelectionMenu::Focus() {
    SelectableObject* object = selected.Value().Get();
    if (!object) return;
    if (Map::view) Map::view->ToggleFocus(object, 0.8);
    ClearShown();
}

// On the map, the map view is sent to the other player's place and control passes at once; in the
// world the camera itself glides through SmoothChangePlayer. A location without a planet hands
// SetViewSmooth a null one.
void SelectionMenu::Switch() {
    MapPlayer* mapPlayer = OtherPlayer(selected.Value().Get());
    if (!mapPlayer) return;
    if (MapOpen()) {
        const Location location = mapPlayer->Location();
        if (Map::view) {
            MapPlanet* planet = location.planet ? location.planet->mapPlanet.Get() : nullptr;
            Map::view->SetViewSmooth(planet, location.position, Map::view->distance.Value() * kSwitchZoom);
        }
        if (PlayerController::main) PlayerController::main->player.SetValue(mapPlayer->Player());
    } else if (PlayerController::main) {
        PlayerController::main->SmoothChangePlayer(mapPlayer->Player(), kSwitchTime);
    }
    ClearShown();
}

void SelectionMenu::Rename() {
    SelectableObject* object = selected.Value().Get();
    if (!object) return;
    if (!Menu::textInput) {
        ClearShown();
        return;
    }
    Tavo_Translation& text = TranslationState::current();
    // The dialog answers later, when the object or this menu may be gone, so the callback holds
    // references and checks both. It calls Refresh itself, as a new name does not change
    // `selected`.
    engine::Ref<SelectableObject> target = object;
    engine::Ref<SelectionMenu> self = this;
    Menu::textInput->Open(Text(text.Cancel()), Text(text.Rename()),
                          [target, self](const std::vector<std::string>& fields) {
                              if (!target || fields.empty()) return;
                              target->SetSelect_DisplayName(fields.front());
                              if (self) self->Refresh();
                          },
                          CloseMode::Current, {TextInputMenu::Element("", object->Select_DisplayName())});
    // The callback keeps its own target, so clearing the selection here does not disturb the
    // renaming.
    ClearShown();
}

// With nothing selected both casts give null and nothing happens.
void SelectionMenu::EndMission() {
    SelectableObject* object = selected.Value().Get();
    if (auto* mapPlayer = dynamic_cast<MapPlayer*>(object))
        mapPlayer->OnEndMission();
    else if (auto* rock = dynamic_cast<SurfaceRock*>(object))
        rock->CollectRock();
}

}  // namespace Tavo::World
