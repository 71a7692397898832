#include "src/world/scene/FlightScene.h"

#include "src/world/WorldCameras.h"
#include "src/world/WorldView.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapDrawer.h"
#include "src/world/maps/MapEnvironment.h"
#include "src/world/maps/MapLine.h"
#include "src/world/maps/MapManager.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapTimewarpTo.h"
#include "src/world/maps/MapView.h"
#include "src/world/terrain/TerrainColliderManager.h"
#include "src/world/scene/PartDrawPopup.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/SpaceMusicPlayer.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world/scene/eva/PlantedFlag.h"
#include "src/tutorials/LaunchTutorial.h"
#include "src/tutorials/TutorialPopup.h"
#include "src/tutorials/TutorialVideoLink.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/world/scene/hud/ArrowkeysDrawer.h"
#include "src/world/scene/hud/FlightInfoDrawer.h"
#include "src/world/scene/hud/ElementDrawer.h"
#include "src/world/scene/hud/FlightMenuLayout.h"
#include "src/world/scene/hud/RecoverButton.h"
#include "src/world/scene/hud/ResourceDrawer.h"
#include "src/world/scene/hud/RocketInfoMenu.h"
#include "src/world/scene/hud/TemperatureBarsDisplay.h"
#include "src/world/staging/StagingDrawer.h"

#include "src/app/GameIcons.h"
#include "src/app/TemplateCopy.h"
#include "src/career/CareerManager.h"
#include "src/career/RevertMenu.h"
#include "src/input/MenuScreen.h"
#include "src/app/services/CameraManager.h"
#include "src/audio/MusicPlayer.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/parts/rendering/PostProcessing.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/ui/menus/BaseMenus.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/text/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <utility>

namespace Tavo::World {

void FlightScene::RegisterFields() {
    using engine::FieldRegistry;
    FieldRegistry::Register<WorldView>()
        .Field("worldCamera", &WorldView::worldCamera)
        .Field("mapTransform", &WorldView::mapTransform)
        .Field("postProcessing", &WorldView::postProcessing);
    FieldRegistry::Register<WorldCameras>()
        .Field("world_Camera", &WorldCameras::world_Camera)
        .Field("scaledWorld_Camera", &WorldCameras::scaledWorld_Camera)
        .Field("map_Camera", &WorldCameras::map_Camera);
    FieldRegistry::Register<PlayerController>();
    FieldRegistry::Register<LaunchTutorial>()
        .Field("usePartPopup", &LaunchTutorial::usePartPopup)
        .Field("ignitionPopup", &LaunchTutorial::ignitionPopup)
        .Field("throttlePopup", &LaunchTutorial::throttlePopup)
        .Field("retryPopup", &LaunchTutorial::retryPopup);
    FieldRegistry::Register<TutorialVideoLink>().Field("clip", &TutorialVideoLink::clip);
    FieldRegistry::Register<RevertMenu>()
        .Base<MenuScreen>()
        .Field("holder", &RevertMenu::holder)
        .Field("reasonText", &RevertMenu::reasonText)
        .Field("revertToLaunch", &RevertMenu::revertToLaunch)
        .Field("revertToBuild", &RevertMenu::revertToBuild)
        .Field("revertTo_30_Sec", &RevertMenu::revertTo_30_Sec)
        .Field("revertTo_3_Min", &RevertMenu::revertTo_3_Min)
        .Field("revertToSave", &RevertMenu::revertToSave)
        .Method("Revert_30_Sec", &RevertMenu::Revert_30_Sec)
        .Method("Revert_3_Min", &RevertMenu::Revert_3_Min);
    FieldRegistry::Register<EvaManager>()
        .Field("astronautTemplate", &EvaManager::astronautTemplate)
        .Field("flagTemplate", &EvaManager::flagTemplate)
        .Field("fadeToBlack", &EvaManager::fadeToBlack);
    FieldRegistry::Register<Map>()
        .Field("_manager", &Map::_manager)
        .Field("_view", &Map::_view)
        .Field("_navigation", &Map::_navigation)
        .Field("_environment", &Map::_environment)
        .Field("_drawer", &Map::_drawer)
        .Field("_elementDrawer", &Map::_elementDrawer)
        .Field("_solidLine", &Map::_solidLine)
        .Field("_dashedLine", &Map::_dashedLine);
    FieldRegistry::Register<MapManager>()
        .Field("mapSystemHolder", &MapManager::mapSystemHolder)
        .Field("timewarpTo", &MapManager::timewarpTo)
        .Field("mapHolder", &MapManager::mapHolder)
        .Method("ToggleMap", &MapManager::ToggleMap);
    FieldRegistry::Register<MapTimewarpTo>()
        .Field("menuHolder", &MapTimewarpTo::menuHolder)
        .Method("StartTimewarp", &MapTimewarpTo::StartTimewarp);
    FieldRegistry::Register<MapView>()
        .Field("transitionCurve", &MapView::transitionCurve)
        .Field("viewTransform", &MapView::viewTransform);
    FieldRegistry::Register<MapNavigation>().Field("targetIcon", &MapNavigation::targetIcon);
    FieldRegistry::Register<MapEnvironment>()
        .Field("white_Sprite", &MapEnvironment::white_Sprite)
        .Field("SOI_Sprite", &MapEnvironment::SOI_Sprite)
        .Field("chunkTemplate", &MapEnvironment::chunkTemplate);
    FieldRegistry::Register<MapDrawer>();
    FieldRegistry::Register<CareerManager>();
    FieldRegistry::Register<TerrainColliderManager>();
    FieldRegistry::Register<SpaceMusicPlayer>().Field("music", &SpaceMusicPlayer::music);
    FieldRegistry::Register<PartDrawPopup>()
        .Field("drawer", &PartDrawPopup::drawer)
        .Field("attach", &PartDrawPopup::attach);
    FieldRegistry::Register<ElementDrawer>()
        .Field("textSize", &ElementDrawer::textSize)
        .Field("labelTemplate", &ElementDrawer::labelTemplate);
    FieldRegistry::Register<RecoverButton>()
        .Field("button", &RecoverButton::button)
        .Field("text", &RecoverButton::text)
        .Method("EndMission", &RecoverButton::EndMission);
}

namespace {

// The recover button's look is the game's default button, in the HUD's upper right corner; the corner's
// layout places it by the screen's shape.
void AddRecoverButton(engine::SceneObject& flight, engine::SceneObject& canvas) {
    engine::SceneObject* hud = flight.Find("Flight HUD");
    auto* recover = hud ? hud->GetComponent<RecoverButton>() : nullptr;
    if (!recover) return;
    engine::SceneObject* look = TemplateCopy::Make("Default Button", canvas.transform(), "Flight scene");
    if (!look) return;
    look->SetName("Recover Button");
    if (auto* rect = look->GetComponent<engine::RectTransform>()) {
        rect->SetAnchors({1, 1}, {1, 1});
        rect->SetPivot({1, 1});
        rect->SetAnchoredPosition(FlightMenuLayout::kRecoverPortrait);
    }
    recover->button = look;
    if (engine::SceneObject* text = look->Find("Text")) recover->text = text->GetComponent<TextAdapter>();
    // The template's icon is a bare image; the menus' buttons fill it from the game's icons, so this does
    // too.
    if (engine::SceneObject* icon = look->Find("Icon"))
        if (auto* image = icon->GetComponent<engine::Image>())
            image->SetSprite(GameIcons::ButtonIcon(&GameIcons::ButtonIcons::recover));
    if (auto* button = look->GetComponent<Button>())
        button->onClick += engine::Handler<>::Bind(recover, &RecoverButton::EndMission);
}

// The map's two line pools come in templates of their own, under the map's drawn contents.
void AddMapLines(engine::SceneObject& flight) {
    engine::SceneObject* mapObject = flight.Find("Map");
    auto* map = mapObject ? mapObject->GetComponent<Map>() : nullptr;
    engine::SceneObject* system = flight.Find("Map System");
    if (!map || !system) return;
    const std::pair<const char*, engine::Ref<MapLine> Map::*> lines[] = {
        {"Map Line Solid", &Map::_solidLine}, {"Map Line Dashed", &Map::_dashedLine}};
    for (const auto& [name, field] : lines)
        if (engine::SceneObject* line = TemplateCopy::Make(name, system->transform(), "Flight scene"))
            map->*field = line->GetComponent<MapLine>();
}

// The HUD's map button opens and closes the map.
void ConnectMapButton(engine::SceneObject& flight, engine::SceneObject& hud) {
    engine::SceneObject* mapObject = flight.Find("Map");
    auto* manager = mapObject ? mapObject->GetComponent<MapManager>() : nullptr;
    engine::SceneObject* look = hud.Find("Map Button");
    auto* button = look ? look->GetComponent<Button>() : nullptr;
    if (manager && button) button->onClick += engine::Handler<>::Bind(manager, &MapManager::ToggleMap);
}

// The point menu and the target icon sit over the map in the world canvas, beside the selection menu. The
// warp button is the point menu's only button.
void AddMapPointMenu(engine::SceneObject& flight, engine::SceneObject& canvas) {
    engine::SceneObject* menu =
        TemplateCopy::Make(FlightScene::kMapPointMenu, canvas.transform(), "Flight scene");
    engine::SceneObject* mapObject = flight.Find("Map");
    if (!menu || !mapObject) return;
    if (auto* navigation = mapObject->GetComponent<MapNavigation>())
        if (engine::SceneObject* icon = menu->Find("Target Icon")) navigation->targetIcon = icon->transform();
    auto* warpTo = mapObject->GetComponent<MapTimewarpTo>();
    engine::SceneObject* holder = menu->Find("Holder");
    if (!warpTo || !holder) return;
    warpTo->menuHolder = holder->transform();
    if (auto* button = holder->GetComponentInChildren<Button>(true))
        button->onClick += engine::Handler<>::Bind(warpTo, &MapTimewarpTo::StartTimewarp);
}

// An empty slot of the HUD (a rectangle and nothing else) takes the template it is named after.
constexpr const char* kCorner = "Flight Menu Layout";

bool IsSlot(const engine::SceneObject& object) {
    if (object.transform()->childCount() != 0) return false;
    for (const std::unique_ptr<engine::Component>& component : object.components())
        if (!dynamic_cast<engine::Transform*>(component.get()) &&
            !dynamic_cast<engine::RectTransform*>(component.get()))
            return false;
    return true;
}

// The teleport menu opens from the cheats screen and the end-mission window from the HUD, so their canvases
// sort just over the cheats' and under the shared dialogs that both open on top.
void AddMenu(engine::SceneObject& root, const char* canvasName, const char* menu) {
    engine::SceneObject* canvas = TemplateCopy::Make("Menu Canvas", root.transform(), "Flight scene");
    if (!canvas) return;
    canvas->SetName(canvasName);
    if (auto* c = canvas->GetComponent<engine::Canvas>()) c->SetSortingOrder(BaseMenus::kSortingOrder - 5);
    engine::SceneObject* safeArea = canvas->Find("Safe Area");
    TemplateCopy::Make(menu, (safeArea ? safeArea : canvas)->transform(), "Flight scene");
}

// The death fade covers the world and the HUD, under the menus and the shared dialogs.
void AddEvaManager(engine::SceneObject& flight) {
    engine::SceneObject* eva =
        TemplateCopy::Make(FlightScene::kEvaManager, flight.transform(), "Flight scene");
    engine::SceneObject* fade = eva ? eva->Find("Fade Canvas") : nullptr;
    if (auto* canvas = fade ? fade->GetComponent<engine::Canvas>() : nullptr)
        canvas->SetSortingOrder(BaseMenus::kSortingOrder - 20);
}

// The first-flight hints: the throttle's two beside the throttle window, the part's above the rocket in
// the middle of the view, and the retry hint, which comes later, in the same place.
void AddTutorialHints(engine::SceneObject& flight, engine::SceneObject& hud, engine::SceneObject& safeArea) {
    auto* tutorial = flight.GetComponentInChildren<LaunchTutorial>(true);
    if (!tutorial) return;
    Tavo_Translation& texts = TranslationState::current();
    auto* layout = hud.GetComponentInChildren<FlightMenuLayout>(true);
    engine::Transform* throttle =
        layout && layout->throttleWindow ? layout->throttleWindow->transform() : safeArea.transform();
    // The throttle window stands at the screen's right edge: both hints sit left of it, the ignition one
    // level with its switch at the bottom.
    tutorial->throttlePopup = TutorialPopup::Make(throttle, "Throttle Hint", texts.Tut_Throttle().ToText(),
                                                  {0, 0.55f}, {-8, 0}, ArrowSide::Left);
    tutorial->ignitionPopup = TutorialPopup::Make(throttle, "Ignition Hint", texts.Tut_Ignition().ToText(),
                                                  {0, 0.1f}, {-8, 0}, ArrowSide::Left);
    tutorial->usePartPopup =
        TutorialPopup::Make(safeArea.transform(), "Use Part Hint", texts.Tut_Use_Part().ToText(),
                            {0.5f, 0.5f}, {0, 80}, ArrowSide::Top);
    tutorial->retryPopup = TutorialPopup::Make(safeArea.transform(), "Retry Hint", texts.Tut_Retry().ToText(),
                                               {0.5f, 0.5f}, {0, 80}, ArrowSide::Top);
}

}  // namespace

engine::SceneObject* FlightScene::AddHud(engine::Transform* parent) {
    engine::SceneObject* hud = TemplateCopy::Make(kHud, parent, "Flight scene");
    if (!hud) return nullptr;
    engine::SceneObject* safeArea = hud->Find("Safe Area");
    if (!safeArea) return hud;
    // The corner holds the throttle window and the staging window, which come in templates of their own.
    FlightMenuLayout* layout = nullptr;
    for (std::size_t i = 0; i < safeArea->transform()->childCount(); ++i) {
        engine::SceneObject* slot = safeArea->transform()->GetChild(i)->sceneObject();
        if (!IsSlot(*slot)) continue;
        if (slot->name() != kCorner) {
            TemplateCopy::Make(slot->name(), slot->transform(), "Flight HUD");
            continue;
        }
        engine::SceneObject* staging = TemplateCopy::Make("Staging Drawer", slot->transform(), "Flight HUD");
        layout = FlightMenuLayout::MakeCorner(slot->transform(),
                                              staging ? staging->GetComponent<StagingDrawer>() : nullptr);
    }
    // The height and speed texts go with the corner's two location texts, shown and hidden with them.
    if (auto* info = hud->GetComponentInChildren<FlightInfoDrawer>(true); info && layout) {
        const std::pair<const char*, engine::SceneObject*> texts[] = {
            {"Texts Below", layout->locationTextBelow.Get()}, {"Texts Side", layout->locationTextSide.Get()}};
        for (const auto& [name, place] : texts)
            if (engine::SceneObject* column = info->sceneObject()->Find(name); column && place)
                column->transform()->SetParent(place->transform(), false);
    }
    // Upright, the staging buttons keep clear of the arrow keys in the bottom row.
    if (auto* arrows = hud->GetComponentInChildren<ArrowkeysDrawer>(true);
        arrows && layout && arrows->rcsButton)
        layout->bottomLeftControls = engine::RectTransform::Of(*arrows->rcsButton->sceneObject());
    // The ascent readout at the top keeps clear of the rocket's panel, the map button and the throttle.
    if (auto* info = hud->GetComponentInChildren<FlightInfoDrawer>(true)) {
        auto* rocketInfo = hud->GetComponentInChildren<RocketInfoMenu>(true);
        engine::SceneObject* map = safeArea->Find("Map Button");
        for (engine::RectTransform* neighbour :
             {rocketInfo && rocketInfo->menuHolder ? engine::RectTransform::Of(*rocketInfo->menuHolder)
                                                   : nullptr,
              map ? engine::RectTransform::Of(*map) : nullptr,
              layout ? layout->throttleWindow.Get() : nullptr})
            if (neighbour) info->angleReadoutNeighbours.emplace_back(neighbour);
    }
    // The temperature bars hang under the resource rows.
    auto* resources = hud->GetComponentInChildren<ResourceDrawer>(true);
    auto* temperatures = hud->GetComponentInChildren<TemperatureBarsDisplay>(true);
    if (resources && temperatures) {
        if (resources->temperatureMenuAttachPoint)
            temperatures->attachPoint = resources->temperatureMenuAttachPoint;
        resources->temperatureHolder = temperatures->holder;
    }
    // The part popup is the game's arrow popup around the statistics popup.
    if (auto* popup = hud->GetComponentInChildren<PartDrawPopup>(true)) popup->Assemble();
    if (Button* plant = resources ? resources->plantFlagButton.Get() : nullptr)
        plant->onClick += engine::Handler<>::Keyed(engine::HandlerKey(plant), [] {
            if (EvaManager* manager = EvaManager::main.Get()) manager->PlantFlag();
        });
    return hud;
}

void FlightScene::Build(engine::Scene& scene) {
    // Inactive while it is put together, so every part is created with its fields set.
    engine::SceneObject* root = engine::SceneObject::Create("World", nullptr, &scene);
    root->SetActive(false);
    engine::SceneObject* flight = TemplateCopy::Make(kTemplate, root->transform(), "Flight scene");
    if (!flight) {
        root->SetActive(true);
        return;
    }
    if (engine::SceneObject* canvas = flight->Find("World Canvas")) {
        TemplateCopy::Make("Selection Menu", canvas->transform(), "Flight scene");
        AddMapPointMenu(*flight, *canvas);
    }
    AddMapLines(*flight);
    if (engine::SceneObject* hud = AddHud(root->transform()))
        if (engine::SceneObject* safeArea = hud->Find("Safe Area")) {
            ConnectMapButton(*flight, *safeArea);
            AddRecoverButton(*flight, *safeArea);
            AddTutorialHints(*flight, *hud, *safeArea);
            // The part popup draws over everything else of the HUD.
            if (auto* popup = hud->GetComponentInChildren<PartDrawPopup>(true))
                popup->transform()->parent()->SetAsLastSibling();
        }
    AddEvaManager(*flight);
    TemplateCopy::Make("Part Icon Renderer", root->transform(), "Flight scene");
    AddMenu(*root, "Teleport Canvas", kTeleportMenu);
    AddMenu(*root, "End Mission Canvas", kEndMissionMenu);
    AddMenu(*root, "Revert Canvas", kRevertMenu);
    root->SetActive(true);
}

}  // namespace Tavo::World
