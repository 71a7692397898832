/*
 * Redraws the whole map each LateUpdate while it is open or a warp to a point runs, and routes map
 * clicks to a selection. Nothing drawn is kept: lines and labels are released, then requested
 * again from the planets, the navigation target and the current selection. Orbit lines and planet
 * names pass through request tables first, so an object named by several rules is drawn once, with
 * the last rule's settings. Fades depend on the view distance read from Map::view. A click changes
 * only selection state, which the next frame reads back.
 */
#include "src/world/maps/MapManager.h"

#include "src/world/MapPlayer.h"
#include "src/world/WorldCameras.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapDrawer.h"
#include "src/world/maps/MapEnvironment.h"
#include "src/world/maps/MapLine.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/maps/MapTimewarpTo.h"
#include "src/world/maps/MapView.h"
#include "src/world/maps/OrbitDrawer.h"
#include "src/world/scene/FlightGameManager.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/SelectionMenu.h"
#include "src/world/scene/hud/ElementDrawer.h"
#include "src/world/Player.h"
#include "src/world_base/Landmark.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/SurfaceRock.h"

#include "src/app/Base.h"
#include "src/app/services/CameraManager.h"
#include "src/app/services/GameManager.h"
#include "src/audio/SoundEffect.h"
#include "src/audio/SoundPlayer.h"
#include "src/foundation/util/Double2.h"
#include "src/input/GameInputScreen.h"
#include "src/input/InputEndData.h"
#include "src/input/KeybindingsPC.h"
#include "src/world/Orbit.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace Tavo {

namespace {

constexpr const char* kDot = "●";
constexpr const char* kBlankName = "    ";
constexpr float kClickReach = 0.04f;  // constant-size units

// Zero without a view, so callers need no test of their own.
double ViewDistance() {
    return Map::view ? Map::view->distance.Value() : 0.0;
}

SelectableObject* SelectedObject() {
    const World::SelectionMenu* menu = World::SelectionMenu::main.Get();
    return menu ? menu->selected_Map.Value().Get() : nullptr;
}

SelectableObject* NavigationTarget() {
    const MapNavigation* navigation = Map::navigation.Get();
    return navigation ? navigation->target.Value().Get() : nullptr;
}

// Drops z, as labels are placed in the map plane. A planet without a holder yields the origin, not
// a failure.
engine::Vector2 HolderPosition(const Planet& planet) {
    const engine::Transform* holder = planet.mapHolder.Get();
    if (!holder) return {};
    const engine::Vector3 p = holder->position();
    return {p.x, p.y};
}

// Entering a key already present replaces its request but keeps its place, so ties keep the first order.
template <class Request, class Key, class Field>
void EnterBy(std::vector<Request>& table, Field Request::*field, Key key, const Request& request) {
    for (Request& entry : table)
        if (entry.*field == key) {
            // With A, B, C in the table, a second request for B rewrites the middle entry and the
            // order stays A, B, C.
            entry = request;
            return;
        }
    table.push_back(request);
}

}  // namespace

void MapManager::OnCreate() {
    // MapNavigation::OnStart subscribes to mapMode through this pointer, so it has to be set in
    // the create step already.
    Map::manager = this;
}

void MapManager::OnStart() {
    mapMode.OnChange() += engine::Handler<>::Bind(this, &MapManager::OnMapModeChange);
    if (World::FlightGameManager* game = World::FlightGameManager::main.Get())
        if (GameInputScreen* input = game->map_Input.Get()) {
            const engine::Ref<MapManager> self = this;
            // The earlier handler is moved into the closure before the assignment replaces it, and
            // it runs first, so other users of this input keep working. The closure can outlive
            // the manager; testing the Ref then skips the map click and still passes the input on.
            input->onInputEnd = [self, previous = std::move(input->onInputEnd)](const InputEndData& data) {
                if (previous) previous(data);
                if (self) self->OnMapClick(data);
            };
        }
    const engine::Ref<MapManager> self = this;
    GameManager::AddOnKeyDown(&KeybindingsPC::keys().toggleMap, [self] {
        if (self) self->ToggleMap();
    });
}

void MapManager::OnDestroy() {
    mapMode.OnChange() -= engine::Handler<>::Bind(this, &MapManager::OnMapModeChange);
    // Clears the pointer only while it is still this manager's, so one registered later is not
    // wiped.
    if (Map::manager.Get() == this) Map::manager = nullptr;
}

void MapManager::LateUpdate() {
    // With the map closed a warp to a point still needs its frames: the burn window that ends it is made
    // while the map draws.
    const bool warping = timewarpTo && timewarpTo->warp;
    if (mapMode.Value() || warping) DrawMap();
}

void MapManager::ToggleMap() {
    // Blocks both directions: while the holder is inactive, an open map does not close through
    // here either.
    if (!mapHolder || !mapHolder->activeInHierarchy()) return;
    mapMode.SetValue(!mapMode.Value());
}

void MapManager::OnMapModeChange() {
    if (mapSystemHolder) mapSystemHolder->SetActive(mapMode.Value());
    // The first frame shown is complete.
    if (mapMode.Value()) DrawMap();
}

// The order carries meaning. The reset comes first, or it would wipe lines already drawn this
// frame. Planets are positioned before the dots and names read their holders, and navigation
// refills its window before the warp's Draw runs last.
void MapManager::DrawMap() {
    ResetDrawing();
    if (MapEnvironment* environment = Map::environment.Get()) environment->PositionPlanets();
    MapNavigation* navigation = Map::navigation.Get();
    if (navigation) navigation->DrawNavigation();
    DrawPlanetDots();
    DrawOrbitLines();
    DrawPlanetNames();
    DrawLandmarks();
    if (navigation) navigation->DrawTargetIcon(NavigationTarget() != SelectedObject());
    if (MapTimewarpTo* warp = timewarpTo.Get()) warp->Draw();
}

void MapManager::ResetDrawing() {
    if (MapLine* solid = Map::solidLine.Get()) solid->ReleaseAll();
    if (MapLine* dashed = Map::dashedLine.Get()) dashed->ReleaseAll();
    if (World::ElementDrawer* labels = Map::elementDrawer.Get()) labels->ResetElements();
}

// Takes the alpha down to 0.3 and not to zero, so a minor planet stays faintly visible. For a
// radius of 1 km it is 1 up to a distance of 30,000 km and 0.3 from 45,000 km on.
float MapManager::PlanetFade(const Planet& planet, double viewDistance) {
    if (planet.data.basics.significant) return 1.0f;
    const double r = planet.Radius();
    return 0.3f + 0.7f * MapDrawer::GetFadeOut(viewDistance, 30000.0 * r, 45000.0 * r);
}

void MapManager::DrawPlanetDots() {
    World::ElementDrawer* labels = Map::elementDrawer.Get();
    const SolarSystemLoader* loader = Base::planetLoader.Get();
    if (!labels || !loader) return;
    const double distance = ViewDistance();
    for (const auto& [name, planet] : loader->planets) {
        if (!planet) continue;
        float alpha = PlanetFade(*planet, distance);
        if (planet->HasParent() && planet->orbit) {
            // A moon's dot goes when the view is far out compared with its orbit.
            const double m = std::min(planet->orbit->apoapsis, planet->parentBody->SOI);
            // An apoapsis beyond the parent's SOI is cut to the SOI. With m = 10,000 km the dot is
            // full up to a distance of 525,000 km (70 * 0.75 * m) and gone from 700,000 km (70 *
            // m).
            alpha *= MapDrawer::GetFadeIn(distance / 70.0, m, 0.75 * m);
        }
        // The negated test also skips a NaN alpha.
        if (!(alpha > 0.0f)) continue;
        engine::Color color = planet->data.basics.mapColor;
        color.a = alpha * color.a;
        labels->DrawTextElement(kDot, {0.0f, 0.0f}, 20.0f, color, HolderPosition(*planet), -1, false, 1);
    }
}

// Rules run from weakest to strongest, since a later one overwrites an earlier one. A minor planet
// faded to 0.3 goes back to 1 when it is the target, and the player's own craft keeps its markers
// even if the target rule entered it without them. Reordering the calls changes what is shown.
const std::vector<MapManager::OrbitRequest>& MapManager::CollectOrbitRequests() {
    // The table holds raw pointers that are good for this frame only, so last frame's must go
    // before anything reads them.
    orbitRequests_.clear();
    auto enter = [this](SelectableObject* object, bool markers, float alpha) {
        EnterBy(orbitRequests_, &OrbitRequest::object, object, OrbitRequest{object, markers, markers, alpha});
    };
    if (const SolarSystemLoader* loader = Base::planetLoader.Get()) {
        const double distance = ViewDistance();
        for (const auto& [name, planet] : loader->planets)
            if (planet && planet->HasParent() && planet->mapPlanet)
                enter(planet->mapPlanet.Get(), false, PlanetFade(*planet, distance));
    }
    SelectableObject* viewTarget = Map::view ? Map::view->target.Value().Get() : nullptr;
    // The cast gives null for a null target as well as for a planet, so only crafts get markers by
    // this rule.
    if (dynamic_cast<MapPlayer*>(viewTarget)) enter(viewTarget, true, 1.0f);
    if (SelectableObject* target = NavigationTarget()) enter(target, false, 1.0f);
    SelectableObject* selected = SelectedObject();
    if (dynamic_cast<MapPlayer*>(selected)) enter(selected, true, 1.0f);
    const World::PlayerController* controller = World::PlayerController::main.Get();
    const Player* player = controller ? controller->player.Value().Get() : nullptr;
    if (SelectableObject* own = player ? player->mapPlayer.Get() : nullptr) enter(own, true, 1.0f);
    return orbitRequests_;
}

void MapManager::DrawOrbitLines() {
    for (const OrbitRequest& request : CollectOrbitRequests())
        if (const Trajectory* trajectory = request.object ? request.object->Trajectory() : nullptr)
            OrbitDrawer::DrawTrajectory(*trajectory, request.showApsides, request.showLabels, request.alpha);
}

const std::vector<MapManager::NameRequest>& MapManager::CollectNameRequests() {
    nameRequests_.clear();
    auto enter = [this](MapPlanet* planet, bool selected, bool target) {
        EnterBy(nameRequests_, &NameRequest::planet, planet, NameRequest{planet, selected, target});
    };
    if (const SolarSystemLoader* loader = Base::planetLoader.Get())
        for (const auto& [name, planet] : loader->planets)
            if (planet && planet->mapPlanet) enter(planet->mapPlanet.Get(), false, false);
    if (auto* selected = dynamic_cast<MapPlanet*>(SelectedObject())) enter(selected, true, false);
    // Comes after the selection on purpose of order: a planet both selected and targeted ends up
    // as target only, so its name is written, not the blank.
    if (auto* target = dynamic_cast<MapPlanet*>(NavigationTarget())) enter(target, false, true);
    return nameRequests_;
}

void MapManager::DrawPlanetNames() {
    if (!Map::elementDrawer) return;
    const World::WorldCameras* cameras = World::WorldCameras::main.Get();
    const Cameras::CameraManager* camera = cameras ? cameras->map_Camera.Get() : nullptr;
    const double turn = camera ? static_cast<double>(camera->CameraRotationRadians()) : 0.0;
    // Below the planet on screen, however the map camera is turned.
    const engine::Vector2 normal = Double2(0.0, -1.0).Rotate(turn).ToVector2();
    for (const NameRequest& request : CollectNameRequests())
        if (request.planet) DrawPlanetName(normal, *request.planet, request.selected, request.target);
}

// A selected planet leaves early, untouched by any fade. For the others the priority spreads
// depths 100 apart: depth 1 with index 2 gives 2 - 100 - 100 = -198, depth 2 with index 5 gives 5
// - 200 - 100 = -295. The target's 0 stays on top while indices are below 100.
void MapManager::DrawPlanetName(engine::Vector2 normal, const MapPlanet& map, bool selected, bool target) {
    World::ElementDrawer* labels = Map::elementDrawer.Get();
    const Planet* planet = map.planet.Get();
    if (!labels || !planet) return;
    const engine::Vector2 position = HolderPosition(*planet);
    if (selected) {
        labels->DrawTextElement(kBlankName, normal, 40.0f, {1.0f, 1.0f, 1.0f, 1.0f}, position, 0, true, 2);
        return;
    }
    const double distance = ViewDistance();
    const double r = planet->Radius();
    // Hides the name when the planet fills much of the view: with a radius of 300 km it is gone at
    // 60,000 km and full from 78,000 km.
    float alpha = MapDrawer::GetFadeIn(distance, 200.0 * r, 260.0 * r);
    // The root body's children outrank moons; among siblings the higher satellite index wins.
    const int priority = target ? 0 : planet->satelliteIndex - 100 * planet->orbitalDepth - 100;
    // The smaller of the two fades wins, which leaves a minor planet's name a band of distances;
    // significant planets and the target have no far limit.
    if (!planet->data.basics.significant && !target)
        alpha = std::min(alpha, MapDrawer::GetFadeOut(distance, 10000.0 * r, 13000.0 * r));
    labels->DrawTextElement(planet->DisplayName.ToText(), normal, 40.0f, {1.0f, 1.0f, 1.0f, alpha}, position,
                            priority, true, 2);
}

void MapManager::DrawLandmarks() {
    const SolarSystemLoader* loader = Base::planetLoader.Get();
    if (!Map::elementDrawer || !loader) return;
    const double distance = ViewDistance();
    for (const auto& [name, planet] : loader->planets) {
        if (!planet || !planet->mapHolder) continue;
        for (const engine::Ref<Landmark>& landmark : planet->landmarks) {
            if (!landmark) continue;
            // A wider landmark shows from farther out. With a radius of 300 km and an angular
            // width of 8 the reach is 3,000 km, so the name starts to appear at 1,500 km and is
            // full at 1,200 km.
            const double reach = planet->Radius() * (landmark->data.AngularWidth() + 2.0);
            // In once the view is nearer than half the reach; out again nearer than 20 km.
            const float alpha = std::min(MapDrawer::GetFadeIn(distance, 0.5 * reach, 0.4 * reach),
                                         MapDrawer::GetFadeOut(distance, 20000.0, 15000.0));
            if (!(alpha > 0.0f)) continue;
            // The data holds degrees and CosSin takes radians; the resulting unit vector is the
            // side of the point the text goes to.
            const double angle = static_cast<double>(landmark->data.angle) * std::numbers::pi / 180.0;
            const engine::Vector2 direction = Double2::CosSin(angle).ToVector2();
            const engine::Vector3 position = MapDrawer::GetPosition(*planet, landmark->position);
            const engine::Color white{1.0f, 1.0f, 1.0f, alpha};
            MapDrawer::DrawPointWithText(15.0f, landmark->displayName.ToText(), 40.0f, 4, 4, white, white,
                                         position, direction);
        }
    }
}

// Objects take precedence over points on the orbit, and at most one kind stays selected: an object
// hit drops the warp point, a warp point drops the object, and a click on empty map drops both,
// without a sound.
void MapManager::OnMapClick(const InputEndData& data) {
    if (!data.IsLeftClick()) return;
    // The plane the map is drawn in.
    const engine::Vector2 point = data.position.World(static_cast<float>(ViewDistance() / 1000.0));
    MapTimewarpTo* warp = timewarpTo.Get();
    if (TrySelectObject(point)) {
        if (warp) warp->Unselect();
        PlayClickSound();
        return;
    }
    // Kept in a local because the object selection is cleared whether or not a warp point was hit.
    const bool warpPoint = warp && warp->TrySelect(point);
    ClearSelection();
    if (warpPoint) {
        PlayClickSound();
    } else if (warp) {
        warp->Unselect();
    }
}

bool MapManager::TrySelectObject(engine::Vector2 point) {
    SelectableObject* object = GetObjectAtPoint(point);
    if (!object) return false;
    if (World::SelectionMenu* menu = World::SelectionMenu::main.Get()) menu->selected_Map.SetValue(object);
    return true;
}

// Ignores z and skips the square root; compare the result with a squared reach.
float MapManager::GetSqrDistance(engine::Vector2 point, engine::Vector3 position) {
    const float dx = position.x - point.x;
    const float dy = position.y - point.y;
    return dx * dx + dy * dy;
}

SelectableObject* MapManager::GetObjectAtPoint(engine::Vector2 point) const {
    // Scaled with the zoom, so the clickable area keeps its size on screen.
    const float reach = Map::view ? Map::view->ToConstantSize(kClickReach) : kClickReach;
    const float reachSquared = reach * reach;
    SelectableObject* best = nullptr;
    int bestDepth = 0;
    float bestDistance = 0.0f;
    for (SelectableObject* object : SelectableObject::mapObjects()) {
        if (!object || dynamic_cast<const SurfaceRock*>(object)) continue;
        const float d = GetSqrDistance(point, object->Select_MenuPosition());
        if (!(d < reachSquared)) continue;
        // Depth decides before distance: an object of depth 1 at the edge of the reach beats one
        // of depth 2 right under the pointer.
        const int depth = object->ClickDepth();
        // Strict comparisons: on a full tie the earlier object stays.
        if (!best || depth < bestDepth || (depth == bestDepth && d < bestDistance)) {
            best = object;
            bestDepth = depth;
            bestDistance = d;
        }
    }
    return best;
}

void MapManager::ClearSelection() {
    if (World::SelectionMenu* menu = World::SelectionMenu::main.Get()) menu->selected_Map.SetValue(nullptr);
}

void MapManager::PlayClickSound() {
    const SoundPlayer* sound = Base::sound.Get();
    if (sound && sound->clickSound) sound->clickSound->Play2D(1);
}

}  // namespace Tavo
