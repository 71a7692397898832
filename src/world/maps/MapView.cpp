/*
 * Keeps the map camera in three observable values, target, offset and distance, and lets changes
 * to them drive the rest. Input handlers and the transition routine write the values; the change
 * handlers bound in OnStart then refit the clip planes and test whether the camera should follow
 * another object. Such a switch corrects the offset by the difference of the two objects' solar
 * positions. The clamp installed in OnCreate has to be in place before the logarithms and
 * divisions here use the distance.
 */
#include "src/world/maps/MapView.h"

#include "src/world/Orbit.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/scene/FlightGameManager.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"

#include "src/app/Base.h"
#include "src/app/services/WorldTime.h"
#include "src/input/GameInputScreen.h"
#include "src/input/TouchDelta.h"
#include "src/input/ZoomData.h"

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace Tavo {

namespace {

const Planet* PlanetOf(const SelectableObject* object) {
    if (!object) return nullptr;
    if (const auto* planet = dynamic_cast<const MapPlanet*>(object)) return planet->planet.Get();
    return nullptr;
}

// The map camera's clip planes follow the plane it looks at: fixed ones lose a plane millions of map units
// away, and the built-in system reaches 10^9.
void FitClipPlanes(engine::Transform* holder, double distance) {
    if (!holder) return;
    // One map unit is 1000 m. At a distance of 1,000,000 m the depth is 1000 units, giving a near
    // plane of 10 and a far plane of 10,000.
    const float depth = static_cast<float>(distance / 1000.0);
    for (engine::Camera* camera : holder->sceneObject()->GetComponentsInChildren<engine::Camera>(true)) {
        camera->SetNearClipPlane(depth * 0.01f);
        camera->SetFarClipPlane(depth * 10.0f);
    }
}

using TargetArg = MapObject_Local::Arg;

engine::Handler<TargetArg, TargetArg> TargetHandler(MapView* view) {
    return engine::Handler<TargetArg, TargetArg>::Bind(view, &MapView::OnTargetChange);
}

}  // namespace

MapView::View MapView::View::Lerp(const View& a, const View& b, double t) {
    // From 1000 to 100,000 at t = 0.5 the geometric mean is 10,000, which is 9000 / 99,000 or
    // about 0.09 of the way, so the offset has also moved 9 percent. StartTransition has already
    // measured both ends from the same target.
    const double f = GetLogFraction(a.distance, b.distance, t);
    return View{a.target, a.position + (b.position - a.position) * f,
                a.distance + (b.distance - a.distance) * f};
}

double MapView::View::GetLogFraction(double dA, double dB, double a) {
    // Equal distances would divide zero by zero below. Both must be above zero for their
    // logarithms.
    if (dA == dB) return 0.0;
    return (std::pow(10.0, std::log10(dA) * (1.0 - a) + std::log10(dB) * a) - dA) / (dB - dA);
}

void MapView::OnCreate() {
    Map::view = this;
    distance.SetFilter([](double, double proposed) { return ClampDistance(proposed); });
    distance.SetValue(distance.Value());
}

void MapView::OnStart() {
    if (World::FlightGameManager* flight = World::FlightGameManager::main.Get())
        if (GameInputScreen* input = flight->map_Input.Get()) {
            const engine::Ref<MapView> self(this);
            // The earlier callback is moved into the lambda before the assignment replaces it, and
            // still runs first. The view is looked up on each call because the callback stays on
            // the input screen after OnDestroy.
            input->onDrag = [self, previous = std::move(input->onDrag)](const TouchDelta& drag) {
                if (previous) previous(drag);
                if (MapView* view = self.Get()) view->OnDrag(drag);
            };
            input->onZoom = [self, previous = std::move(input->onZoom)](const ZoomData& zoom) {
                if (previous) previous(zoom);
                if (MapView* view = self.Get()) view->OnZoom(zoom);
            };
        }
    target.OnChange() += TargetHandler(this);
    distance.OnChange() += engine::Handler<>::Bind(this, &MapView::OnDistanceChanged);
    distance.OnChange() += engine::Handler<>::Bind(this, &MapView::OnViewMoved);
    position.OnChange() += engine::Handler<>::Bind(this, &MapView::OnViewMoved);
}

void MapView::OnDestroy() {
    target.OnChange() -= TargetHandler(this);
    distance.OnChange() -= engine::Handler<>::Bind(this, &MapView::OnDistanceChanged);
    distance.OnChange() -= engine::Handler<>::Bind(this, &MapView::OnViewMoved);
    position.OnChange() -= engine::Handler<>::Bind(this, &MapView::OnViewMoved);
    if (Map::view.Get() == this) Map::view = nullptr;
}

MapView::View MapView::GetView() const {
    return View{target.Value(), position.Value(), distance.Value()};
}

Double3 MapView::GetCameraPosition() const {
    const Double2 at = SolarPosition(target.Value().Get()) + position.Value();
    return Double3(at.x, at.y, -distance.Value());
}

float MapView::ToConstantSize(float size) const {
    return size * static_cast<float>(distance.Value()) / 1000.0f;
}

double MapView::GetMaxDistance() {
    double periapsis = 0.0;
    if (const SolarSystemLoader* loader = Base::planetLoader.Get())
        for (const auto& [name, planet] : loader->planets)
            if (planet && planet->orbit) periapsis = std::max(periapsis, planet->orbit->periapsis);
    // A largest periapsis of 4000 m gives 100,000 and is raised to 120,000; the floor also keeps
    // the upper bound above kMinDistance, as std::clamp needs.
    return std::max(periapsis * 25.0, kMinMaxDistance);
}

double MapView::ClampDistance(double value) {
    // A NaN would stick: every later zoom multiplies it.
    if (std::isnan(value)) return kMinDistance;
    return std::clamp(std::abs(value), kMinDistance, GetMaxDistance());
}

Double2 MapView::SolarPosition(const SelectableObject* object) {
    if (!object) return Double2::zero();
    if (const Planet* planet = PlanetOf(object)) return planet->GetSolarSystemPosition(WorldTime::Now());
    const Location location = object->Location();
    return location.planet ? location.GetSolarSystemPosition(WorldTime::Now()) : location.position;
}

SelectableObject* MapView::PlanetAt(const SelectableObject* object) {
    if (!object) return nullptr;
    if (dynamic_cast<const MapPlanet*>(object)) {
        const Planet* planet = PlanetOf(object);
        const Planet* parent = planet ? planet->parentBody.Get() : nullptr;
        return parent ? parent->mapPlanet.Get() : nullptr;
    }
    const Planet* planet = object->Location().planet.Get();
    return planet ? planet->mapPlanet.Get() : nullptr;
}

void MapView::SetViewSmooth(const View& view) {
    StartTransition(GetView(), view, transitionCurve);
}

void MapView::SetViewSmooth(MapPlanet* planet, Double2 offset, double newDistance) {
    SetViewSmooth(View{engine::Ref<SelectableObject>(planet), offset, newDistance});
}

void MapView::ToggleFocus(SelectableObject* object, double factor) {
    if (!object) return;
    View next;
    if (auto* planet = dynamic_cast<MapPlanet*>(object)) {
        const double d = planet->FocusDistance();
        // With a focus distance of 10,000, a view at 20,000 goes to 7000, and the next toggle goes
        // back out to about 14,286.
        next = View{engine::Ref<SelectableObject>(object), Double2::zero(),
                    distance.Value() > d ? d * kFocusNear : d / kFocusNear};
    } else if (object == target.Value().Get()) {
        SelectableObject* planet = PlanetAt(object);
        // The offset is measured anew from the planet: object at 100, planet at 60 and offset 5
        // give 45, the same point. Dividing by the factor undoes the multiplication made when the
        // object was first followed.
        const Double2 kept = position.Value() + (SolarPosition(object) - SolarPosition(planet));
        next = View{engine::Ref<SelectableObject>(planet), kept, distance.Value() / factor};
    } else {
        next = View{engine::Ref<SelectableObject>(object), Double2::zero(), distance.Value() * factor};
    }
    StartTransition(GetView(), next, transitionCurve);
}

void MapView::FocusForTimewarpTo(SelectableObject* object) {
    StartTransition(GetView(),
                    View{engine::Ref<SelectableObject>(object), Double2::zero(), distance.Value() * 0.8},
                    transitionCurve);
}

void MapView::SwitchTarget(SelectableObject* oldTarget, SelectableObject* newTarget) {
    if (!newTarget) return;
    // Both positions are read before anything is written. With the old target at 1000, the new one
    // at 400 and an offset of 50, the offset becomes 650 and the camera stays at 1050.
    const Double2 a = SolarPosition(oldTarget);
    const Double2 b = SolarPosition(newTarget);
    // The target is written first because the offset's change handler tests the offset against the
    // current target.
    target.SetValue(engine::Ref<SelectableObject>(newTarget));
    position.SetValue(position.Value() + (a - b));
}

void MapView::StartTransition(const View& from, const View& to, const engine::FloatCurve& curve) {
    // The start is expressed relative to the destination's target, so the target can change in the
    // first frame without a jump.
    const Double2 camera = SolarPosition(from.target.Get()) + from.position;
    const View start{to.target, camera - SolarPosition(to.target.Get()), from.distance};
    // Two transitions would both write the view every frame, and the earlier could end last.
    if (transition_ != engine::RoutineHandle()) {
        StopRoutine(transition_);
        transition_ = {};
    }
    if (!sceneObject()->activeInHierarchy()) {
        Write(to);
        return;
    }
    // Each factor of ten adds a quarter second to a base of half a second: 1000 to 100,000 takes 1
    // s. Clamping keeps a requested distance of zero from making the duration infinite.
    const float duration = static_cast<float>(
        std::abs(std::log10(ClampDistance(start.distance)) - std::log10(ClampDistance(to.distance))) * 0.25 +
        0.5);
    transition_ = StartRoutine(Transition(start, to, curve, duration));
}

bool MapView::IsTransitioning() const {
    return transition_ != engine::RoutineHandle() && engine::Engine::main() &&
           engine::Engine::main()->routines().IsRunning(transition_);
}

engine::Routine MapView::Transition(View from, View to, engine::FloatCurve curve, float duration) {
    // Unscaled time, so a paused or accelerated game does not change the length of the glide.
    const float start = engine::Time::unscaledTime();
    const float end = start + duration;
    while (end > engine::Time::unscaledTime()) {
        const float t = end == start
                            ? 0.0f
                            : std::clamp((engine::Time::unscaledTime() - start) / (end - start), 0.0f, 1.0f);
        Write(View::Lerp(from, to, curve.Evaluate(t)));
        co_await engine::FrameEnd{};
    }
    // Cleared before the last write, so handlers set off by it find no transition running. That
    // write lands on the goal whatever the curve's final value.
    transition_ = {};
    Write(to);
}

void MapView::Write(const View& view) {
    // The target goes first, since the checks run by the next two writes measure the offset from
    // it.
    target.SetValue(view.target);
    position.SetValue(view.position);
    distance.SetValue(view.distance);
}

void MapView::OnDrag(const TouchDelta& drag) {
    // The camera moves against the pointer, so the point under it stays there.
    const engine::Vector2 moved = drag.DeltaWorld(static_cast<float>(distance.Value() / 1000.0));
    position.SetValue(position.Value() - Double2::ToDouble2(moved) * 1000.0);
}

void MapView::OnZoom(const ZoomData& zoom) {
    const Double2 p = Double2::ToDouble2(zoom.center.World(1.0f));
    const double before = distance.Value();
    distance.SetValue(before * zoom.zoomFactor);
    // The clamped factor: at either end of the range the zoom does nothing, and neither does the offset.
    const double f = distance.Value() / before;
    // With p = 0.2 and a distance going from 10,000 to 5000, the point under the centre lies 2000
    // m out before and 1000 m after, so the offset moves 1000 m. The offset is read only now
    // because the distance write may have switched the target and rewritten it.
    position.SetValue(position.Value() + p * (before * (1.0 - f)));
}

void MapView::OnDistanceChanged() {
    FitClipPlanes(viewTransform.Get(), distance.Value());
}

void MapView::OnViewMoved() {
    // Leaving comes first, so moons are looked for around the target that remains. A switch writes
    // the offset and can lead back here, so one move may pass through several levels.
    CheckLeaveTarget();
    CheckEnterSatellite();
}

void MapView::CheckLeaveTarget() {
    SelectableObject* current = target.Value().Get();
    if (!current || current->Focus_FocusConditions(position.Value(), distance.Value())) return;
    // The root body has no parent, so PlanetAt gives null, SwitchTarget does nothing and the root
    // stays the target.
    SwitchTarget(current, PlanetAt(current));
}

void MapView::CheckEnterSatellite() {
    const Planet* planet = PlanetOf(target.Value().Get());
    if (!planet) return;
    const Double2 centre = planet->GetSolarSystemPosition(WorldTime::Now());
    for (const engine::Ref<Planet>& satellite : planet->satellites) {
        MapPlanet* map = satellite ? satellite->mapPlanet.Get() : nullptr;
        if (!map) continue;
        const Double2 relative = satellite->GetSolarSystemPosition(WorldTime::Now()) - centre;
        if (map->Focus_FocusConditions(relative - position.Value(), distance.Value())) {
            SwitchTarget(target.Value().Get(), map);
            // The centre and the satellite list belong to the old target, so the search ends here.
            return;
        }
    }
}

void MapView::OnTargetChange(MapObject_Local::Arg oldTarget, MapObject_Local::Arg newTarget) {
    // SwitchTarget sets a target again and so can re-enter this handler, which then stops at this
    // test.
    if (newTarget || !oldTarget) return;
    if (SelectableObject* planet = PlanetAt(oldTarget.Get())) SwitchTarget(oldTarget.Get(), planet);
}

}  // namespace Tavo
