/*
 * Works out in each map frame how the player's craft can reach the navigation target, and draws
 * the dashed legs with their burn labels. DrawNavigation clears `window`, turns both trajectories
 * into orbits and picks a case: a target around the same planet, the planet's parent itself, or a
 * target around that parent; other relations draw nothing. Each case prefers a burn at the craft's
 * present location and otherwise looks for a burn point ahead. The result is left in `window`,
 * which stays empty when there is no plan or the craft is already on course, so it has to be read
 * after DrawNavigation in the same frame.
 */
#include "src/world/maps/MapNavigation.h"

#include "src/world/Kepler.h"
#include "src/world/MapPlayer.h"
#include "src/world/Orbit.h"
#include "src/world/Player.h"
#include "src/world/Trajectory.h"
#include "src/world/WorldView.h"
#include "src/world/maps/ClosestApproach.h"
#include "src/world/maps/InterplanetaryTransfer.h"
#include "src/world/maps/LocalTransfer.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapDrawer.h"
#include "src/world/maps/MapManager.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/maps/MapRocket.h"
#include "src/world/maps/MapTimewarpTo.h"
#include "src/world/maps/OrbitDrawer.h"
#include "src/world/maps/OrbitPathTree.h"
#include "src/world/scene/PlayerController.h"
#include "src/world_base/Planet.h"

#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/app/services/WorldTime.h"
#include "src/parts/Units.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <numbers>

namespace Tavo {

namespace {

constexpr double kPi = std::numbers::pi;
const engine::Color kWhite = engine::Color::White();

double AngleOf(Double2 v) {
    return std::atan2(v.y, v.x);
}

// A zero vector comes back as zero, which avoids dividing by its length.
engine::Vector2 Direction(Double2 position) {
    const engine::Vector2 v(static_cast<float>(position.x), static_cast<float>(position.y));
    const float length = v.Magnitude();
    return length > 0.0f ? v / length : engine::Vector2();
}

// False when either side is null, so callers may pass a missing planet.
bool IsPlanetObject(const SelectableObject* object, const Planet* planet) {
    const auto* map = dynamic_cast<const MapPlanet*>(object);
    return map && planet && map->planet.Get() == planet;
}

Location StartLocation(Orbit& orbit) {
    return orbit.GetLocation(orbit.orbitStartTime);
}

void DrawDashed(Orbit& orbit, bool startLabel, bool endLabel) {
    OrbitDrawer::DrawOrbitDashed(orbit, false, startLabel, endLabel, kWhite);
}

// The speed change from a to b, written beside b.
void DrawDeltaV(const Location& a, const Location& b) {
    // The difference of the two speeds, not the length of the velocity change: 2,200 to 2,350 m/s
    // reads as +150 even if the direction turns too. Passing the same location twice writes a zero
    // change.
    const double v = b.velocity.magnitude() - a.velocity.magnitude();
    const std::string text = (v > 0 ? " +" : " ") + Units::FormatSpeed(v, true, true) + " ";
    MapDrawer::DrawPointWithText(15, text, 45, 4, 4, kWhite, kWhite, MapDrawer::GetPosition(b),
                                 Direction(b.position));
}

void DrawTransferLabel(const Location& at) {
    MapDrawer::DrawPointWithText(15, TranslationState::current().Transfer().ToText(), 40, 4, 4, kWhite,
                                 kWhite, MapDrawer::GetPosition(at), Direction(at.position));
}

// A transfer that must end where it comes closest to the target orbit.
void ShowTransfer(Orbit& transfer, const Orbit& targetOrbit, const std::function<std::string()>& text) {
    // Cuts the transfer at its next passage of the closest-approach angle. This changes the orbit
    // passed in, so it must be one made for drawing and not a craft's own.
    const double meeting = transfer.GetNextTimeAtWorldAngle(
        WorldTime::Now(), ClosestApproach::GetClosestApproachAngle(transfer, targetOrbit));
    transfer.SetEncounter(nullptr, meeting, text);
    DrawDashed(transfer, false, true);
}

// The orbit's own passage of the world angle of `at`, after `after`.
Location PassageOf(Orbit& orbit, double after, const Location& at) {
    // Matches by angle only: the place and time returned lie on `orbit`, even where `at` is on
    // another orbit or in the past.
    return orbit.GetLocation(orbit.GetNextTimeAtWorldAngle(after, AngleOf(at.position)));
}

}  // namespace

void MapNavigation::SetTarget(SelectableObject* object) {
    target.SetValue(object);
}

// Null clears the target, as does the object that is the target already.
void MapNavigation::ToggleTarget(SelectableObject* object) {
    SetTarget(object && object->IsNavigationTarget() ? nullptr : object);
}

void MapNavigation::OnCreate() {
    Map::navigation = this;
}

void MapNavigation::OnStart() {
    if (World::PlayerController* controller = World::PlayerController::main.Get())
        controller->player.OnChange() +=
            engine::Handler<Player_Local::Arg>::Bind(this, &MapNavigation::OnPlayerChange);
    if (MapManager* manager = Map::manager.Get())
        manager->mapMode.OnChange() +=
            engine::Handler<Variables::Bool_Local::Arg>::Bind(this, &MapNavigation::OnMapModeChange);
}

void MapNavigation::OnDestroy() {
    if (Map::navigation.Get() == this) Map::navigation = nullptr;
}

void MapNavigation::OnPlayerChange(Player_Local::Arg player) {
    const auto* map = dynamic_cast<const MapPlayer*>(target.Value().Get());
    // A craft cannot navigate to itself, so taking control of the targeted craft drops the target.
    // Switching to no craft keeps it.
    if (map && player.Get() && map->Player() == player.Get()) SetTarget(nullptr);
}

void MapNavigation::OnMapModeChange(bool mapMode) {
    // Shown only over a target; the map frame places it.
    if (targetIcon) targetIcon->sceneObject()->SetActive(mapMode && target.Value());
}

void MapNavigation::DrawTargetIcon(bool show) {
    if (!targetIcon) return;
    SelectableObject* object = target.Value().Get();
    // Map frames also run with the map closed while a warp to a point needs them; the icon stays a map's.
    const MapManager* manager = Map::manager.Get();
    const bool active = show && object && (!manager || manager->mapMode.Value());
    // Runs each map frame, so the object is touched only when its state changes.
    if (targetIcon->sceneObject()->activeSelf() != active) targetIcon->sceneObject()->SetActive(active);
    if (!active) return;
    const Cameras::CameraManager* camera = Cameras::ActiveCameraManager::Camera();
    if (!camera || !camera->camera) return;
    const engine::Vector3 screen = camera->camera->WorldToScreenPoint(object->Select_MenuPosition());
    // The projected z is a depth and means nothing for a screen element, hence the zero.
    targetIcon->SetPosition({screen.x, screen.y, 0.0f});
}

// All or nothing: one path that is not an orbit voids the whole list. A list that is returned has
// at least one orbit, which is what lets DrawNavigation call front() on it.
std::optional<std::vector<std::shared_ptr<Orbit>>> MapNavigation::GetOrbits(const Trajectory& trajectory) {
    if (trajectory.paths.empty()) return std::nullopt;
    std::vector<std::shared_ptr<Orbit>> orbits;
    orbits.reserve(trajectory.paths.size());
    for (const std::shared_ptr<I_Path>& path : trajectory.paths) {
        std::shared_ptr<Orbit> orbit = std::dynamic_pointer_cast<Orbit>(path);
        if (!orbit) return std::nullopt;
        orbits.push_back(std::move(orbit));
    }
    return orbits;
}

// Asks whether a plan from the present location would hold still long enough to be of use,
// counting the real seconds per revolution. A period of 6,000 s takes 60 s at 100x warp and
// passes; at 1,000x it takes 6 s and fails, so callers turn to a burn point. A zero period passes,
// and so does a running warp to a point, whatever its speed.
bool MapNavigation::CanPlan(const Orbit& orbit) {
    if (orbit.period == 0) return true;
    const double speed = WorldTime::main ? WorldTime::main->timewarpSpeed : 1.0;
    if (orbit.period / speed > 10) return true;
    const MapManager* manager = Map::manager.Get();
    const MapTimewarpTo* warpTo = manager ? manager->timewarpTo.Get() : nullptr;
    return warpTo && warpTo->warp;
}

// Looks at one apsis of the transfer: the far one when the target lies outside (`below`), else the
// near one. With an apoapsis of 1,000 km the radii may differ by less than 150 km, so a target at
// 900 km there is met and one at 840 km is not.
bool MapNavigation::MeetsAtApsis(const Orbit& transfer, const Orbit& targetOrbit, bool below) {
    const double angle = transfer.arg + (below ? kPi : 0.0);
    return std::abs(Kepler::GetRadiusAtAngle(transfer, angle) -
                    Kepler::GetRadiusAtAngle(targetOrbit, angle)) < 0.15 * transfer.apoapsis;
}

// Compares the direction in which the craft leaves the SOI with the planet's own motion around its
// parent.
bool MapNavigation::IsEscapeAligned(const Location& location, double maxDegrees, Orbit& escape) {
    constexpr double kDegrees = 180.0 / kPi;
    const Planet* planet = location.planet.Get();
    if (!planet) return false;
    const double a1 = AngleOf(planet->GetLocation(location.time).velocity) * kDegrees;
    const double a2 = AngleOf(escape.GetLocation(escape.orbitEndTime).velocity) * kDegrees;
    float d = static_cast<float>(a2 - a1);
    // Wraps the difference so that angles either side of 180 compare properly: 170 and -175 differ
    // by -345, which becomes 15.
    d = std::clamp(d - std::floor(d / 360.0f) * 360.0f, 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    const double b = std::abs(d);
    // Leaving straight against the planet's motion counts as aligned too, as it lowers the orbit
    // around the parent just as leaving along it raises it. With a limit of 6, both 4 and 176
    // pass.
    return b < maxDegrees || b > 180.0 - maxDegrees;
}

void MapNavigation::DrawNavigation() {
    // Cleared before the first return, so last frame's plan cannot survive a frame without one.
    window = {};
    const World::PlayerController* controller = World::PlayerController::main.Get();
    const Player* player = controller ? controller->player.Value().Get() : nullptr;
    const MapPlayer* craft = player ? player->mapPlayer.Get() : nullptr;
    if (!craft) return;
    const Trajectory* craftTrajectory = craft->Trajectory();

    SelectableObject* goal = target.Value().Get();
    if (!goal) return;
    const double now = WorldTime::Now();
    // Solar-system positions: a craft at a moon is far from a rocket around the planet whatever their
    // positions in their own planets' frames.
    if (dynamic_cast<const MapRocket*>(goal) && WorldView::main) {
        const Location& view = WorldView::main->ViewLocation();
        const Location there = goal->Location();
        if (view.planet && there.planet &&
            (view.GetSolarSystemPosition(now) - there.GetSolarSystemPosition(now)).magnitude() <
                kNoNavigationDistance)
            return;
    }

    const Trajectory* goalTrajectory = goal->Trajectory();
    if (!craftTrajectory || !goalTrajectory) return;
    std::optional<std::vector<std::shared_ptr<Orbit>>> orbits = GetOrbits(*craftTrajectory);
    std::optional<std::vector<std::shared_ptr<Orbit>>> goalOrbits = GetOrbits(*goalTrajectory);
    if (!orbits || !goalOrbits) return;
    const std::shared_ptr<Orbit>& from = orbits->front();
    const std::shared_ptr<Orbit>& to = goalOrbits->front();
    const Location location = from->GetLocation(now);
    const engine::Ref<SelectableObject> goalRef(goal);
    // Holds a Ref and not the bare pointer, since the orbits get this function and may call it
    // once the target is gone; it then gives an empty text.
    const std::function<std::string()> text = [goalRef] {
        return goalRef ? goalRef->EncounterText() : std::string();
    };
    const double tolerance = goal->Navigation_Tolerance();
    const Planet* planet = from->Planet().Get();
    if (!planet) return;

    if (planet == to->Planet().Get()) {
        // The craft's next leg is already around the target, so there is nothing to plan: a zero
        // speed change is shown and the window stays empty.
        if (orbits->size() > 1 && IsPlanetObject(goal, (*orbits)[1]->Planet().Get())) {
            DrawDashed(*from, false, false);
            DrawDeltaV(location, location);
            return;
        }
        DrawLocal(location, from, to, text, tolerance);
        return;
    }

    const Planet* parent = planet->parentBody.Get();
    if (parent && IsPlanetObject(goal, parent)) {
        DrawToParent(location, from);
        return;
    }
    // Only a target that orbits this planet's parent is handled from here on. The planet the craft
    // is at passes the parent test as well, since it orbits the parent itself, so it is ruled out
    // by name.
    if (!parent || to->Planet().Get() != parent || IsPlanetObject(goal, planet)) return;
    // The same on-course case one level up: own planet, then the parent, then the target.
    if (orbits->size() > 2 && IsPlanetObject(goal, (*orbits)[2]->Planet().Get())) {
        DrawDashed(*(*orbits)[0], false, false);
        DrawDashed(*(*orbits)[1], false, false);
        DrawDeltaV(location, location);
        return;
    }
    InterplanetaryContext context;
    context.fromOrbits = *orbits;
    context.location = location;
    context.targetOrbit = to;
    context.encounterText = text;
    context.tolerance = tolerance;
    // True while the present orbit stays inside the planet's SOI, so the craft comes around to a
    // burn point again.
    context.isNotEscape = from->apoapsis <= planet->SOI;
    const Location planetNow = planet->GetLocation(location.time);
    // Tells whether the transfer goes outward, measured at the planet's present angle: a planet at
    // radius 100 with the target orbit at 150 there is below.
    context.below =
        Kepler::GetRadiusAtAngle(*to, AngleOf(planetNow.position)) > planetNow.position.magnitude();
    DrawInterplanet(context);
}

void MapNavigation::DrawLocal(const Location& location, const std::shared_ptr<Orbit>& fromOrbit,
                              const std::shared_ptr<Orbit>& targetOrbit,
                              const std::function<std::string()>& text, double tolerance) {
    if (CanPlan(*fromOrbit)) {
        OrbitPathTree tree;
        LocalTransfer::PlanTransfer(location, fromOrbit, targetOrbit, text, tolerance, tree);
        const std::vector<OrbitPathNode> path = tree.GetCheapestPath();
        const bool below = Kepler::GetRadiusAtAngle(*targetOrbit, AngleOf(location.position)) >
                           location.position.magnitude();
        // A single leg means one burn from here is enough. A cheapest path that misses the target
        // orbit at the apsis is dropped in favour of a burn point.
        if (path.size() == 1 && MeetsAtApsis(*path[0].orbit, *targetOrbit, below)) {
            DrawDeltaV(location, StartLocation(*path[0].orbit));
            path[0].draw(kWhite);
            window = {false, std::nullopt, true, false};
            return;
        }
    }
    std::shared_ptr<Orbit> transfer;
    std::optional<Location> burn;
    LocalTransfer::FindBurnPoint(location, *fromOrbit, *targetOrbit, tolerance, transfer, burn);
    if (!transfer || !burn) return;
    // The found burn gives the angle; the time comes from the craft's own next passage there, so
    // it lies ahead.
    const Location point = PassageOf(*fromOrbit, location.time, *burn);
    DrawTransferLabel(point);
    ShowTransfer(*transfer, *targetOrbit, text);
    window = {true, point, false, false};
}

// Three attempts, from exact to rough: an escape from the present location, an escape from a point
// ahead on the craft's orbit, and last the place along the planet's own orbit where a transfer
// would start. The first that works fills the window and ends the search.
void MapNavigation::DrawInterplanet(const InterplanetaryContext& context) {
    const std::shared_ptr<Orbit>& first = context.fromOrbits.front();
    const Location& location = context.location;
    const Orbit& targetOrbit = *context.targetOrbit;
    if (CanPlan(*first)) {
        OrbitPathTree tree;
        InterplanetaryTransfer::PlanFromLocation(location, context.targetOrbit, context.encounterText,
                                                 context.isNotEscape, context.tolerance, tree);
        const std::vector<OrbitPathNode> path = tree.GetCheapestPath();
        // Two legs are expected: out of the planet's SOI, then around the parent to the target.
        // The apsis test applies to the second.
        if (path.size() == 2 && IsEscapeAligned(location, 6, *path[0].orbit) &&
            MeetsAtApsis(*path[1].orbit, targetOrbit, context.below)) {
            DrawDeltaV(location, StartLocation(*path[0].orbit));
            path[0].draw(kWhite);
            path[1].draw(kWhite);
            // Only asks whether a plan from the orbit exists too; with testOnly set, nothing is
            // drawn over the legs above and the window is not touched.
            const bool transferNow = TryOrbitEscape(context, true);
            window = {false, std::nullopt, transferNow, false};
            return;
        }
    }
    if (TryOrbitEscape(context, false)) return;

    // Rough: the planet's own place when the craft, leaving now along the parent leg's line, would need to
    // start for the phase to come right.
    const std::optional<EscapeOrbits> escape = InterplanetaryTransfer::FindEscapeFromOrbit(
        first, location.time, targetOrbit, first->direction * kEscapeAngleOffset, context.tolerance, false);
    if (!escape) return;
    Orbit& parentLeg = *(*escape)[1];
    const Planet* planet = first->Planet().Get();
    if (!planet || !planet->orbit) return;
    const double phase = LocalTransfer::GetPhaseOffset(location, parentLeg, *context.targetOrbit);
    // True anomaly plus `arg` is the world angle at which the parent leg starts, then shifted by
    // the phase. In degrees, 40 + 30 with a phase of 20 gives 90 when below and 50 otherwise.
    const double angle =
        parentLeg.GetTrueAnomaly(parentLeg.orbitStartTime) + parentLeg.arg + (context.below ? phase : -phase);
    Orbit& planetOrbit = *planet->orbit;
    const double time = planetOrbit.GetNextTimeAtWorldAngle(location.time, angle);
    const Location burn(time, planet->parentBody, planetOrbit.GetPositionAtWorldAngle(angle),
                        planetOrbit.GetVelocityAtWorldAngle(angle));
    DrawTransferLabel(burn);
    const std::shared_ptr<Orbit> transfer =
        LocalTransfer::FindTransferOrbit(burn, targetOrbit, context.tolerance);
    if (!transfer) return;
    ShowTransfer(*transfer, targetOrbit, context.encounterText);
    // The burn lies on the planet's orbit and not on the craft's, and only this case sets the last
    // value.
    window = {true, burn, false, true};
}

bool MapNavigation::TryOrbitEscape(const InterplanetaryContext& context, bool testOnly) {
    const std::shared_ptr<Orbit>& first = context.fromOrbits.front();
    OrbitPathTree tree;
    InterplanetaryTransfer::PlanFromOrbit(first, context.location.time, context.targetOrbit,
                                          context.encounterText, context.isNotEscape,
                                          first->direction * kEscapeAngleOffset, context.tolerance, tree);
    const std::vector<OrbitPathNode> path = tree.GetCheapestPath();
    if (path.size() != 2) return false;
    const bool ok = MeetsAtApsis(*path[1].orbit, *context.targetOrbit, context.below);
    // Ends test runs before anything is drawn; a failed run leaves the window as it was, so the
    // caller can go on.
    if (!ok || testOnly) return ok;
    Location burn = StartLocation(*path[0].orbit);
    DrawTransferLabel(burn);
    path[0].draw(kWhite);
    path[1].draw(kWhite);
    // The planned start is replaced by the time the craft itself next passes that angle.
    burn.time = first->GetNextTimeAtWorldAngle(context.location.time, AngleOf(burn.position));
    window = {true, burn, false, false};
    return true;
}

void MapNavigation::DrawToParent(const Location& location, const std::shared_ptr<Orbit>& fromOrbit) {
    const Planet* planet = fromOrbit->Planet().Get();
    if (!planet || !planet->parentBody || !planet->orbit) return;
    Planet* parent = planet->parentBody.Get();
    // The escape finders need an orbit to aim at, so the parent is represented by one at its
    // TimewarpRadius_Descend, running the same way as the planet.
    const Orbit low(parent->TimewarpRadius_Descend(), 0.0, 0.0, planet->orbit->direction, parent,
                    PathType::Eternal, nullptr);
    const bool notEscape = fromOrbit->apoapsis <= planet->SOI;

    std::optional<EscapeOrbits> escape;
    std::optional<Location> burn;
    bool showLabels = true;
    if (CanPlan(*fromOrbit))
        escape = InterplanetaryTransfer::FindEscapeFromLocation(location, low, 1000, false);
    // A craft that is already leaving gets 18 degrees of tolerance instead of 6.
    if (escape && IsEscapeAligned(location, notEscape ? 6 : 18, *(*escape)[0])) {
        DrawDeltaV(location, StartLocation(*(*escape)[0]));
        showLabels = notEscape;
    } else {
        // An escaping craft does not come around again, so no later burn point is offered.
        if (!notEscape) return;
        escape = InterplanetaryTransfer::FindEscapeFromOrbit(
            fromOrbit, location.time, low, fromOrbit->direction * kEscapeAngleOffset, 200, false);
        if (!escape) return;
        burn = PassageOf(*fromOrbit, location.time, (*escape)[0]->GetLocation(location.time));
        DrawTransferLabel(*burn);
    }
    Orbit& escapeLeg = *(*escape)[0];
    Orbit& parentLeg = *(*escape)[1];
    DrawDashed(escapeLeg, false, showLabels);
    // Ends the parent leg at true anomaly zero, its point closest to the parent, without an
    // encounter text.
    parentLeg.SetEncounter(nullptr, parentLeg.GetNextTimeAtTrueAnomaly(parentLeg.orbitStartTime, 0.0),
                           nullptr);
    DrawDashed(parentLeg, showLabels, false);
    const bool hasBurnPoint = burn.has_value();
    // Either there is a burn point ahead or the burn is due now, never both.
    window = {hasBurnPoint, burn, !hasBurnPoint, false};
}

}  // namespace Tavo
