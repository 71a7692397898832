#pragma once
#include "engine/math/Color.h"

#include <functional>
#include <string>

namespace Tavo {

class MapLine;
class Orbit;
class Trajectory;

// Turns orbits into map lines with their apsis markers and "Escape" and "Encounter" labels. Stateless; the
// map manager, the navigation and the transfer planners call it while a map frame is drawn.
class OrbitDrawer {
public:
    OrbitDrawer() = delete;

    using DashedOrbit = std::function<void(Orbit& orbit, bool showApsides, bool showStartLabel,
                                           bool showEndLabel, engine::Color color)>;

    // Points of every orbit line: the line has one more.
    static constexpr int kLineSteps = 250;

    // Solid lines for every orbit section of the trajectory, white at `alpha`.
    static void DrawTrajectory(const Trajectory& trajectory, bool showApsides, bool showLabels, float alpha);
    // What DrawOrbitDashed does unless a test replaces it; nothing without the map's dashed pool.
    static void DrawDashed(Orbit& orbit, bool showApsides, bool showStartLabel, bool showEndLabel,
                           engine::Color color);
    // A dashed line along the orbit. A hook so the planners' tests can watch what they draw.
    static inline DashedOrbit DrawOrbitDashed = &DrawDashed;
    static void DrawOrbit(Orbit& orbit, engine::Color color, bool showApsides, bool showStartLabel,
                          bool showEndLabel, MapLine& linePool);
    // The orbit between two true anomalies, fading from `startAlpha` to `endAlpha` of the colour's alpha;
    // empty labels draw none.
    static void DrawSegment(Orbit& orbit, double startTrueAnomaly, double endTrueAnomaly,
                            const std::string& startLabel, const std::string& endLabel, engine::Color color,
                            float startAlpha, float endAlpha, MapLine& linePool);
    // The depth alpha of the orbit's planet, faded out when the orbit is small at the current zoom.
    static float GetOrbitAlpha(const Orbit& orbit);
    // The height of the apsis at `radius` (m from the planet's centre), written outward from it.
    static void DrawApsisMarker(const Orbit& orbit, engine::Color color, double radius, double angleOffset);
};

}  // namespace Tavo
