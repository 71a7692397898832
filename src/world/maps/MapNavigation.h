#pragma once
#include "src/world/Location.h"
#include "src/world/Player_Local.h"
#include "src/world/scene/MapObject_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Tavo {

class Orbit;
class SelectableObject;
class Trajectory;

// The object the player navigates to, and every map frame the way there: a transfer from where the craft is
// when one burn now reaches the target, else the burn point on the current orbit, labelled "Transfer". The
// target may orbit the craft's body, its parent, or be the parent itself.
class MapNavigation : public engine::Behaviour {
public:
    // Rocket targets nearer than this (m) are flown to by sight.
    static constexpr double kNoNavigationDistance = 10000.0;
    // Where the orbit-escape searches start the exit angle from, times the orbit's direction.
    static constexpr double kEscapeAngleOffset = -0.10471975430846214;

    // The last navigation frame's result, read by the warp to a point and the clock.
    struct TransferWindow {
        bool hasBurnPoint = false;                   // the craft should burn later, at burnLocation
        std::optional<Tavo::Location> burnLocation;  // its time is the burn time
        bool transferNow = false;                    // a transfer from the present location was found
        bool roughBurnPoint = false;  // the planet's place at the burn time, not a planned escape
    };

    // What one interplanetary frame plans from.
    struct InterplanetaryContext {
        std::vector<std::shared_ptr<Orbit>> fromOrbits;
        Tavo::Location location;
        std::shared_ptr<Orbit> targetOrbit;
        std::function<std::string()> encounterText;
        double tolerance = 0.0;
        bool isNotEscape = false;  // the craft's first orbit stays inside its planet's sphere of influence
        bool below = false;        // the target orbit lies farther out than the craft's planet
    };

    MapObject_Local target;  // none when not navigating; forgets a destroyed target itself
    engine::Ref<engine::Transform> targetIcon;
    TransferWindow window;

    void SetTarget(SelectableObject* object);
    // Makes the object the target, or clears the target when it already is.
    void ToggleTarget(SelectableObject* object);

    // One navigation frame; the map draws one every frame.
    void DrawNavigation();
    // The icon over the target, shown only when asked and there is a target.
    void DrawTargetIcon(bool show);

    // The trajectory's sections, all of them orbits; none when there is none or any is not an orbit.
    static std::optional<std::vector<std::shared_ptr<Orbit>>> GetOrbits(const Trajectory& trajectory);
    // Full planning only while one orbit takes more than 10 s of real time, or a warp to a point runs.
    static bool CanPlan(const Orbit& orbit);
    // The transfer meets the target orbit at its apoapsis going out, at its periapsis going in.
    static bool MeetsAtApsis(const Orbit& transfer, const Orbit& targetOrbit, bool below);
    // The craft leaves its planet's sphere of influence along or against the planet's motion.
    static bool IsEscapeAligned(const Tavo::Location& location, double maxDegrees, Orbit& escape);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnPlayerChange(Player_Local::Arg player);
    void OnMapModeChange(bool mapMode);

    void DrawLocal(const Tavo::Location& location, const std::shared_ptr<Orbit>& fromOrbit,
                   const std::shared_ptr<Orbit>& targetOrbit, const std::function<std::string()>& text,
                   double tolerance);
    void DrawInterplanet(const InterplanetaryContext& context);
    bool TryOrbitEscape(const InterplanetaryContext& context, bool testOnly);
    void DrawToParent(const Tavo::Location& location, const std::shared_ptr<Orbit>& fromOrbit);

    bool subscribed_ = false;
};

}  // namespace Tavo
