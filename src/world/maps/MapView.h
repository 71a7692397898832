#pragma once
#include "src/world/scene/MapObject_Local.h"

#include "src/foundation/util/Double2.h"
#include "src/foundation/util/Double3.h"
#include "src/foundation/variables/Double2_Local.h"
#include "src/foundation/variables/Double_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/FloatCurve.h"

namespace engine {
class Transform;
}

namespace Tavo {

class MapPlanet;
class Planet;
class SelectableObject;
struct TouchDelta;
struct ZoomData;

// The map camera's state: the map object it follows, the camera's offset from it and its distance from the
// map plane, all in world metres. Drags, zooms and smooth transitions move it; when the camera leaves its
// target's neighbourhood, or comes near one of the target planet's moons, the target changes under it
// without the camera moving.
class MapView : public engine::Behaviour {
public:
    static constexpr double kMinDistance = 500.0;        // m
    static constexpr double kMinMaxDistance = 120000.0;  // m, the largest distance of a system without orbits
    static constexpr double kFocusNear = 0.7;            // a planet's near framing, of its focus distance

    // A place of the camera that a transition carries.
    struct View {
        engine::Ref<SelectableObject> target;
        Double2 position;  // m, from the target, in its planet's frame
        double distance = 0.0;

        // The distance moves geometrically and the offset with it, so the zoom looks even all the way.
        static View Lerp(const View& a, const View& b, double t);
        // The share of the way from dA to dB that the geometric mean at `a` has come; 0 when they are equal.
        static double GetLogFraction(double dA, double dB, double a);
    };

    // The current view; `distance` is kept within [kMinDistance, GetMaxDistance()].
    MapObject_Local target;
    Variables::Double2_Local position;  // m, camera offset from the target
    Variables::Double_Local distance;   // m, camera height over the map plane

    engine::FloatCurve transitionCurve;            // easing of transitions over [0, 1]
    engine::Ref<engine::Transform> viewTransform;  // the map camera's holder

    View GetView() const;
    // The target's solar-system position now plus (offset, -distance).
    Double3 GetCameraPosition() const;
    // A map-space size that looks the same on screen at any zoom.
    float ToConstantSize(float size) const;
    // 25 × the largest periapsis of the system's orbits, at least kMinMaxDistance.
    static double GetMaxDistance();

    void SetViewSmooth(const View& view);
    // The selection and teleport menus glide to a point around a planet.
    void SetViewSmooth(MapPlanet* planet, Double2 position, double distance);
    // A planet toggles between a near and a far framing; the followed object hands the view to its planet;
    // any other object is followed, the distance scaled by `factor`.
    void ToggleFocus(SelectableObject* object, double factor);
    // Before a warp: straight onto the object, a little closer.
    void FocusForTimewarpTo(SelectableObject* object);
    // Changes the target; the camera stays where it is.
    void SwitchTarget(SelectableObject* oldTarget, SelectableObject* newTarget);
    // Ends any running transition and starts one from `from` to `to`; instant while the view is inactive.
    void StartTransition(const View& from, const View& to, const engine::FloatCurve& curve);
    bool IsTransitioning() const;

    // Map input: the map follows the pointer, and a zoom keeps the point under its centre.
    void OnDrag(const TouchDelta& drag);
    void OnZoom(const ZoomData& zoom);

    // The filter of `distance`.
    static double ClampDistance(double value);

    // The solar-system position of a map object now; zero for none.
    static Double2 SolarPosition(const SelectableObject* object);
    // The map object of the planet the object is at; none for the root body or for none.
    static SelectableObject* PlanetAt(const SelectableObject* object);

    // Bound to `target`: a destroyed target hands the view to the planet it was at.
    void OnTargetChange(MapObject_Local::Arg oldTarget, MapObject_Local::Arg newTarget);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnViewMoved();
    void OnDistanceChanged();
    void CheckLeaveTarget();
    void CheckEnterSatellite();
    void Write(const View& view);
    engine::Routine Transition(View from, View to, engine::FloatCurve curve, float duration);

    engine::RoutineHandle transition_;
};

}  // namespace Tavo
