/*
 * Lets the player pick a point on the map and warp time to it. A click becomes a choice in
 * `selected`, which Draw marks and gives a menu, and StartTimewarp turns that choice into a
 * duration and a warp object held in `warp`. Choices store an angle and a planet rather than a
 * position, so place and time are worked out again from the current trajectory whenever they are
 * needed. OnStopTimewarp then drops the finished warp, and the clock has to report the stop for
 * that to happen.
 */
#include "src/world/maps/MapTimewarpTo.h"

#include "src/world/Kepler.h"
#include "src/world/MapPlayer.h"
#include "src/world/Orbit.h"
#include "src/world/Player.h"
#include "src/world/Trajectory.h"
#include "src/world/maps/BurnPointChoice.h"
#include "src/world/maps/BurnPointWarp.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapDrawer.h"
#include "src/world/maps/MapManager.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapView.h"
#include "src/world/maps/OrbitDrawer.h"
#include "src/world/maps/OrbitPointChoice.h"
#include "src/world/maps/OrbitPointWarp.h"
#include "src/world/scene/PlayerController.h"
#include "src/world_base/Planet.h"

#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/app/services/WorldTime.h"
#include "src/foundation/util/MathUtility.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tavo {

namespace {

const engine::Color kWhite = engine::Color::White();

MapPlayer* CurrentMapPlayer() {
    const World::PlayerController* controller = World::PlayerController::main.Get();
    const Player* player = controller ? controller->player.Value().Get() : nullptr;
    return player ? player->mapPlayer.Get() : nullptr;
}

// A result that is not null has a burn location, so callers dereference `burnLocation` without
// testing it again.
const MapNavigation::TransferWindow* BurnWindow() {
    const MapNavigation* navigation = Map::navigation.Get();
    if (!navigation || !navigation->window.hasBurnPoint || !navigation->window.burnLocation) return nullptr;
    return &navigation->window;
}

// Click limits pass through here to stay the same size at different zoom levels. Without a view
// the limit is zero.
float ConstantSize(float size) {
    const MapView* view = Map::view.Get();
    return view ? view->ToConstantSize(size) : 0.0f;
}

engine::Vector2 HolderPosition(const Planet& planet) {
    if (!planet.mapHolder) return {};
    const engine::Vector3 p = planet.mapHolder->position();
    return {p.x, p.y};
}

engine::Vector2 ToVector2(Double2 v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

// The orbit sections of the object's trajectory around `planet`, first first.
template <class F>
void ForEachOrbit(const SelectableObject& object, F&& visit) {
    // The visitor returns true to stop the walk and false to go on to the next section. Sections
    // that are not orbits are skipped.
    const Trajectory* trajectory = object.Trajectory();
    if (!trajectory) return;
    for (const std::shared_ptr<I_Path>& path : trajectory->paths)
        if (auto* orbit = dynamic_cast<Orbit*>(path.get()))
            if (visit(*orbit)) return;
}

void DrawMarker(float size, engine::Vector3 position) {
    MapDrawer::DrawPoint(size, kWhite, position, 5, true, 5);
}

}  // namespace

void MapTimewarpTo::OnStart() {
    SetMenuActive(false);
    if (MapManager* manager = Map::manager.Get())
        manager->mapMode.OnChange() +=
            engine::Handler<Variables::Bool_Local::Arg>::Bind(this, &MapTimewarpTo::OnMapModeChange);
}

void MapTimewarpTo::OnMapModeChange(bool mapMode) {
    // Hides the menu at once when the map closes. The selection is kept, so Draw can show the menu
    // again when the map reopens.
    if (!mapMode) SetMenuActive(false);
}

void MapTimewarpTo::SetMenuActive(bool active) {
    if (menuHolder && menuHolder->sceneObject()->activeSelf() != active)
        menuHolder->sceneObject()->SetActive(active);
}

bool MapTimewarpTo::TrySelect(engine::Vector2 point) {
    // The burn point is tried first, so it wins where it lies close to the orbit line. `selected`
    // is replaced only after one of the searches succeeds.
    std::unique_ptr<WarpChoice> choice = FindBurnPoint(point);
    if (!choice) choice = FindOrbitPoint(point);
    if (!choice) return false;
    selected = std::move(choice);
    return true;
}

void MapTimewarpTo::Unselect() {
    selected.reset();
}

std::unique_ptr<BurnPointChoice> MapTimewarpTo::FindBurnPoint(engine::Vector2 point) {
    const MapNavigation::TransferWindow* window = BurnWindow();
    MapPlayer* craft = CurrentMapPlayer();
    if (!window || !craft) return nullptr;
    const engine::Vector3 burn = MapDrawer::GetPosition(*window->burnLocation);
    if ((engine::Vector2(burn.x, burn.y) - point).Magnitude() > ConstantSize(0.04f)) return nullptr;
    return std::make_unique<BurnPointChoice>(craft);
}

std::unique_ptr<OrbitPointChoice> MapTimewarpTo::FindOrbitPoint(engine::Vector2 point) {
    MapPlayer* craft = CurrentMapPlayer();
    if (!craft) return nullptr;
    const double now = WorldTime::Now();
    std::unique_ptr<OrbitPointChoice> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    ForEachOrbit(*craft, [&](Orbit& orbit) {
        const Planet* planet = orbit.Planet().Get();
        // An orbit drawn with zero alpha cannot be seen, so it takes no clicks.
        if (!planet || OrbitDrawer::GetOrbitAlpha(orbit) == 0.0f) return false;
        const engine::Vector2 local = point - HolderPosition(*planet);
        double angle = std::atan2(static_cast<double>(local.y), static_cast<double>(local.x));
        float distance = 0.0f;
        if (!SnapToOrbit(orbit, angle, local, distance)) return false;
        // A later section is asked from its own start, not from now. With now at 100 and a section
        // from 500 to 900, a passage at 700 is accepted and one at 950 is refused, since the craft
        // has left that section by then.
        const double time = orbit.GetNextTimeAtWorldAngle(std::max(now, orbit.orbitStartTime), angle);
        // The test is negated so that a NaN time is refused as well.
        if (!(time >= now && time <= orbit.orbitEndTime)) return false;
        // The strict comparison keeps the earlier section when two are equally near.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = std::make_unique<OrbitPointChoice>(craft, orbit.Planet(), angle);
        }
        // False keeps the walk going, because a later section may pass closer to the click.
        return false;
    });
    return best;
}

bool MapTimewarpTo::SnapToOrbit(const Orbit& orbit, double& angle, engine::Vector2 local, float& distance) {
    distance = std::numeric_limits<float>::infinity();
    // A hyperbola has no point in the directions beyond its asymptotes.
    if (!(Kepler::GetRadiusAtAngle(orbit, angle) >= 0)) return false;
    // Orbit positions are in metres and one map unit is 1000 m.
    const engine::Vector2 p = ToVector2(orbit.GetPositionAtWorldAngle(angle) / 1000.0);
    engine::Vector2 t = ToVector2(orbit.GetVelocityAtWorldAngle(angle));
    const float speed = t.Magnitude();
    if (!(speed > 0.0f)) return false;
    // With a unit tangent, `u` is a length in map units. For p = (10, 0), t = (0.6, 0.8) and a
    // click at (11, 0), u is 0.6 and q is (10.36, 0.48). The distance is then 0.8, where measuring
    // along the radius would give 1.
    t = t / speed;
    const float u = MathUtility::ProjectOntoLine(p, p + t, local);
    const engine::Vector2 q = p + t * u;
    distance = (q - local).Magnitude();
    if (!(distance <= ConstantSize(0.03f))) return false;
    // The tangent point lies slightly off the curve, so only its direction is kept. `angle`
    // changes even if the last test fails, and the caller must ignore it then.
    angle = std::atan2(static_cast<double>(q.y), static_cast<double>(q.x));
    // Sliding along the tangent can carry the direction past a hyperbola's asymptote, so the
    // radius is checked again.
    return Kepler::GetRadiusAtAngle(orbit, angle) > 0;
}

std::optional<engine::Vector3> MapTimewarpTo::GetPointPosition(const OrbitPointChoice& point) {
    const SelectableObject* object = point.obj.Get();
    const Planet* planet = point.planet.Get();
    if (!object || !planet) return std::nullopt;
    std::optional<engine::Vector3> position;
    // The first section around the planet whose point lies above the ground gives the position;
    // the others are passed over.
    ForEachOrbit(*object, [&](Orbit& orbit) {
        if (orbit.Planet().Get() != planet) return false;
        const float r = static_cast<float>(Kepler::GetRadiusAtAngle(orbit, point.angle) / 1000.0);
        if (!(r > 0.0f)) return false;
        // The radius goes back to metres to be compared with the terrain at this angle. A point
        // exactly at ground level is refused too.
        if (static_cast<double>(r) * 1000.0 <=
            planet->Radius() + planet->GetTerrainHeightAtAngle(point.angle))
            return false;
        const engine::Vector2 at = HolderPosition(*planet) + ToVector2(Double2::CosSin(point.angle, 1.0)) * r;
        position = engine::Vector3(at.x, at.y, 0.0f);
        return true;
    });
    return position;
}

double MapTimewarpTo::GetPointTime(const OrbitPointChoice& point) {
    const SelectableObject* object = point.obj.Get();
    // NaN stands for no passage, and StartTimewarp tests for it before using the time.
    double time = std::numeric_limits<double>::quiet_NaN();
    if (!object) return time;
    ForEachOrbit(*object, [&](Orbit& orbit) {
        if (orbit.Planet().Get() != point.planet.Get()) return false;
        time = orbit.GetNextTimeAtWorldAngle(std::max(WorldTime::Now(), orbit.orbitStartTime), point.angle);
        return true;
    });
    return time;
}

void MapTimewarpTo::Draw() {
    std::optional<engine::Vector3> position;
    if (const auto* point = dynamic_cast<const OrbitPointChoice*>(selected.get()))
        position = GetPointPosition(*point);
    else if (dynamic_cast<const BurnPointChoice*>(selected.get()))
        if (const MapNavigation::TransferWindow* window = BurnWindow())
            position = MapDrawer::GetPosition(*window->burnLocation);

    // Map frames also run with the map closed during a warp; the menu is only the open map's.
    const MapManager* manager = Map::manager.Get();
    // With no position, as when the point has sunk below the ground or the burn window is gone,
    // the menu is hidden although the selection remains.
    SetMenuActive(position.has_value() && (!manager || manager->mapMode.Value()));
    if (position) {
        DrawMarker(25, *position);
        const Cameras::CameraManager* camera = Cameras::ActiveCameraManager::Camera();
        if (menuHolder && camera && camera->camera) {
            // The menu is placed in screen coordinates, so the map position is converted again
            // each time this draws.
            const engine::Vector3 screen = camera->camera->WorldToScreenPoint(*position);
            menuHolder->SetPosition({screen.x, screen.y, 0.0f});
        }
    }
    // The destination stays marked while warping.
    if (const auto* running = dynamic_cast<const OrbitPointWarp*>(warp.get()))
        if (const std::optional<engine::Vector3> destination = GetPointPosition(*running))
            DrawMarker(20, *destination);
}

void MapTimewarpTo::StartTimewarp() {
    WorldTime* clock = WorldTime::main.Get();
    if (!clock || !clock->CanTimewarp(true, false)) return;
    const double now = WorldTime::Now();
    double time = 0.0;
    std::unique_ptr<I_Warp> next;
    if (const auto* point = dynamic_cast<const OrbitPointChoice*>(selected.get())) {
        time = GetPointTime(*point);
        if (std::isnan(time)) return;
        const auto* map = dynamic_cast<MapPlayer*>(point->obj.Get());
        const World::PlayerController* controller = World::PlayerController::main.Get();
        // The view moves only when the point belongs to the craft under control and that craft is
        // not already the view target.
        if (map && controller && map->Player() && map->Player() == controller->player.Value().Get() &&
            !map->IsViewTarget())
            if (MapView* view = Map::view.Get()) view->FocusForTimewarpTo(point->obj.Get());
        // The warp takes its data from the choice here, before `selected` is reset at the end.
        next = std::make_unique<OrbitPointWarp>(*point, now, time);
    } else if (dynamic_cast<const BurnPointChoice*>(selected.get())) {
        const MapNavigation::TransferWindow* window = BurnWindow();
        if (!window) return;
        // The burn time is read from the navigation window at this moment, so it follows the
        // latest plan and not the one that was clicked.
        time = window->burnLocation->time;
        next = std::make_unique<BurnPointWarp>(selected->obj, window->roughBurnPoint);
    } else {
        return;
    }
    StartWarp(time - now, std::move(next));
    selected.reset();
}

void MapTimewarpTo::StartWarp(double duration, std::unique_ptr<I_Warp> newWarp) {
    // NaN would pass a plain "below 1 s" test and give the clock a NaN speed.
    if (!(std::isfinite(duration) && duration >= 1.0)) {
        engine::Log::Error("Invalid warp time");
        return;
    }
    WorldTime* clock = WorldTime::main.Get();
    if (!clock) return;
    // A duration of 10000 s gives 10000 / (4 + 2), about 1667 times, and so lasts about 6 s. A
    // duration of 1 s gives 0.5, which is raised to 2. The lower limit of 1 s also keeps the
    // divisor at 2 or more; at 0.01 s it would be zero.
    const double maximum = clock->MaxTimewarpSpeed();
    // Below a maximum of 2 the range would be empty: the maximum wins.
    const double speed = std::clamp(duration / (std::log10(duration) + 2.0), std::min(2.0, maximum), maximum);
    clock->SetState(speed, false, false);
    // Stored after the clock has changed state, because OnStopTimewarp clears `warp` and a stop
    // reported during the change would discard the new one.
    warp = std::move(newWarp);
}

void MapTimewarpTo::OnStopTimewarp() {
    // The warped object is read before the reset destroys the warp. Focus is toggled only if the
    // view is still on that object, so a target chosen during the warp is left alone.
    if (warp)
        if (SelectableObject* object = warp->WarpedObject())
            if (MapView* view = Map::view.Get(); view && view->target.Value().Get() == object)
                view->ToggleFocus(object, 1);
    warp.reset();
}

}  // namespace Tavo
