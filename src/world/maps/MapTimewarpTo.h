#pragma once
#include "src/world/maps/I_Warp.h"
#include "src/world/maps/WarpChoice.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <optional>

namespace engine {
class Transform;
}

namespace Tavo {

class BurnPointChoice;
class Orbit;
class OrbitPointChoice;

// A clicked point of the craft's orbit, or the navigation's burn point, with its menu; and the warp to it,
// which the clock runs and ends.
class MapTimewarpTo : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> menuHolder;  // its warp button calls StartTimewarp
    std::unique_ptr<WarpChoice> selected;
    std::unique_ptr<I_Warp> warp;  // the running warp to a point

    // Selects the burn point or the point of the player's orbit near `point` (map units); false, keeping
    // the selection, when there is neither.
    bool TrySelect(engine::Vector2 point);
    void Unselect();
    // The selected point's marker and menu, and the destination of a running warp; last in a map frame.
    void Draw();
    void StartTimewarp();
    // The clock calls it whenever a warp stops.
    void OnStopTimewarp();

    // Both none unless near the point.
    static std::unique_ptr<BurnPointChoice> FindBurnPoint(engine::Vector2 point);
    static std::unique_ptr<OrbitPointChoice> FindOrbitPoint(engine::Vector2 point);
    // Moves `angle` to the orbit's point nearest `local` (map units from the planet) along the orbit's
    // tangent there; false when that point is too far or the orbit has no point in that direction.
    static bool SnapToOrbit(const Orbit& orbit, double& angle, engine::Vector2 local, float& distance);
    // On the map; none once the point lies below the ground or the object has no orbit there.
    static std::optional<engine::Vector3> GetPointPosition(const OrbitPointChoice& point);
    // The object's next passage of the point; NaN when it has no orbit around that planet.
    static double GetPointTime(const OrbitPointChoice& point);
    // At a speed that takes about log10(duration) + 2 seconds of real time.
    void StartWarp(double duration, std::unique_ptr<I_Warp> newWarp);

protected:
    void OnStart() override;

private:
    void OnMapModeChange(bool mapMode);
    void SetMenuActive(bool active);
};

}  // namespace Tavo
