/*
 * Turns orbit sections into map lines, labels and apsis markers, keeping nothing between calls.
 * The trajectory and dashed entry points only choose a line pool; DrawOrbit then picks, by the
 * kind of path, which arc to show, how it fades and which labels and markers go with it.
 * DrawSegment samples that arc between two true anomalies and draws it. The result depends on the
 * current world time and map zoom, so it holds for one frame.
 */
#include "src/world/maps/OrbitDrawer.h"

#include "src/world/Kepler.h"
#include "src/world/Orbit.h"
#include "src/world/Trajectory.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapDrawer.h"
#include "src/world/maps/MapLine.h"
#include "src/world/maps/MapView.h"
#include "src/world_base/Planet.h"
#include "src/parts/Units.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/LanguageSettings.h"

#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/app/services/WorldTime.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
constexpr float kLabelDotSize = 15.0f;
constexpr float kLabelFontSize = 40.0f;
constexpr std::int32_t kSectionLabelOrder = 4;  // priority and sorting order of "Escape" and "Encounter"
constexpr std::int32_t kApsisOrder = 3;         // of the apsis heights

// English needs no table: the words are written as they are.
bool LiteralWords() {
    const LanguageSettings* settings = LanguageSettings::main.Get();
    if (!settings) return true;
    const std::optional<std::string>& name = settings->settings.name;
    return !name || name->empty() || *name == "English";
}

std::string EscapeWord() {
    return LiteralWords() ? std::string("Escape") : TranslationState::current().Escape().ToText();
}

std::string EncounterWord() {
    return LiteralWords() ? std::string("Encounter") : TranslationState::current().Encounter().ToText();
}

// A section that starts in the future is labelled by how it begins: inside the sphere of influence it has
// just left a moon, on its edge it has just arrived from outside.
std::string FutureStartLabel(const Orbit& orbit, double startTrueAnomaly) {
    // The margin absorbs rounding at the edge: with a sphere of influence of 1,000,000 m, a start
    // at 999,950 reads as an arrival and one at 600,000 as an escape. The orbit must have a
    // planet, which DrawOrbit has checked.
    const double radius = Kepler::GetRadiusAtTrueAnomaly(orbit.slr, orbit.ecc, startTrueAnomaly);
    return radius < 0.9999 * orbit.Planet()->SOI ? EscapeWord() : EncounterWord();
}

engine::Vector2 UnitVelocity(const Orbit& orbit, double trueAnomaly) {
    const engine::Vector2 v = orbit.GetVelocityAtTrueAnomaly(trueAnomaly).ToVector2();
    const float length = v.Magnitude();
    // A speed near zero has no usable direction; returning the zero vector avoids dividing by it.
    return length > 1e-5f ? v / length : engine::Vector2::Zero();
}

engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

// How far an escape from the root body is drawn: just past the farthest corner of the screen from it.
double RootEscapeReach() {
    const MapView* view = Map::view.Get();
    if (!view) return 0.0;
    const Double2 centre = MapView::SolarPosition(view->target.Value().Get()) + view->position.Value();
    const Cameras::CameraManager* camera = Cameras::ActiveCameraManager::Camera();
    const double viewSize = camera ? static_cast<double>(camera->ViewSizeNormal()) : 0.0;
    // The root's distance from the view centre is added to the view's extent, widened by 5
    // percent. With 3,000,000 m, a view distance of 1,000,000 and a view size of 1.2, the line
    // reaches 4,260,000 m.
    return centre.magnitude() + view->distance.Value() * viewSize * 1.05;
}

}  // namespace

void OrbitDrawer::DrawTrajectory(const Trajectory& trajectory, bool showApsides, bool showLabels,
                                 float alpha) {
    MapLine* line = Map::solidLine.Get();
    if (!line) return;
    // Paths that are not orbits are skipped.
    for (const std::shared_ptr<I_Path>& path : trajectory.paths)
        if (auto* orbit = dynamic_cast<Orbit*>(path.get()))
            DrawOrbit(*orbit, {1.0f, 1.0f, 1.0f, alpha}, showApsides, showLabels, showLabels, *line);
}

void OrbitDrawer::DrawDashed(Orbit& orbit, bool showApsides, bool showStartLabel, bool showEndLabel,
                             engine::Color color) {
    if (MapLine* line = Map::dashedLine.Get())
        DrawOrbit(orbit, color, showApsides, showStartLabel, showEndLabel, *line);
}

void OrbitDrawer::DrawOrbit(Orbit& orbit, engine::Color color, bool showApsides, bool showStartLabel,
                            bool showEndLabel, MapLine& linePool) {
    const Planet* planet = orbit.Planet().Get();
    if (!planet) return;
    const float alpha = color.a * GetOrbitAlpha(orbit);
    // An invisible line returns before any points are sampled, and its labels and markers are
    // dropped with it.
    if (alpha == 0.0f) return;

    const double now = WorldTime::Now();
    double start = 0.0;
    double end = 0.0;
    std::string startLabel;
    std::string endLabel;
    // By default a line brightens along the path: at an alpha of 0.8 it runs from 0.08 to 0.2.
    float startFactor = 0.1f;
    float endFactor = 0.25f;
    bool periapsisMarker = false;
    bool apoapsisMarker = false;
    switch (orbit.pathType) {
        case PathType::Encounter: {
            // The part already flown is left out; a section still to come begins at its own start,
            // and only then can it get a start label.
            const double from = std::max(now, orbit.orbitStartTime);
            start = orbit.GetTrueAnomaly(from);
            // Ten turns on in the direction of motion, so the points run forward from start to end.
            end = orbit.GetTrueAnomaly(orbit.orbitEndTime) + orbit.direction * kTau * 10.0;
            if (showStartLabel && from > now) startLabel = FutureStartLabel(orbit, start);
            if (showEndLabel && orbit.encounterText) endLabel = orbit.encounterText();
            // The marker shows only if the next pass falls inside the section: from 100 to 200, a
            // pass at 250 is dropped, and a NaN time fails both tests.
            const double periapsisTime = orbit.GetNextTimeAtTrueAnomaly(from, 0.0);
            periapsisMarker = periapsisTime >= from && periapsisTime <= orbit.orbitEndTime;
            const double apoapsisTime = orbit.GetNextTimeAtTrueAnomaly(from, std::numbers::pi);
            apoapsisMarker =
                std::isfinite(orbit.apoapsis) && apoapsisTime >= from && apoapsisTime <= orbit.orbitEndTime;
            break;
        }
        case PathType::Escape: {
            const bool finiteSOI = std::isfinite(planet->SOI);
            const double reach = finiteSOI ? planet->SOI : RootEscapeReach();
            // An orbit whose periapsis lies beyond the reach never crosses that radius, so there
            // is no end to draw to.
            if (reach < orbit.periapsis) return;
            const double from = std::max(now, orbit.orbitStartTime);
            start = orbit.GetTrueAnomaly(from);
            // The sign of the direction picks the crossing on the way out, after periapsis.
            end = orbit.direction * Kepler::GetTrueAnomalyAtRadius(orbit, reach);
            if (std::isnan(end)) return;
            if (showStartLabel && from > now) startLabel = FutureStartLabel(orbit, start);
            // For the root body the end is just past the edge of the screen, so it gets no label.
            if (showEndLabel && finiteSOI) endLabel = EscapeWord();
            // Periapsis is marked only while still ahead; the craft leaves without reaching an
            // apoapsis, so that marker stays off.
            periapsisMarker = from < orbit.periapsisPassageTime;
            // Around the root both ends get 0.25, an even line.
            startFactor = planet->HasParent() ? 0.1f : 0.25f;
            break;
        }
        case PathType::Eternal:
            if (now < orbit.orbitStartTime) {
                // One whole loop from where the section begins.
                start = end = orbit.GetTrueAnomaly(orbit.orbitStartTime);
                // The word of the table in every language, unlike the other section labels.
                if (showEndLabel) startLabel = TranslationState::current().Escape().ToText();
                // The future loop fades to nothing by the time it is back at its start.
                startFactor = 0.25f;
                endFactor = 0.0f;
            } else {
                // Brightest just behind the craft.
                start = end = orbit.GetTrueAnomaly(now);
            }
            periapsisMarker = true;
            apoapsisMarker = true;
            break;
    }

    DrawSegment(orbit, start, end, startLabel, endLabel, WithAlpha(color, alpha), startFactor, endFactor,
                linePool);
    if (!showApsides) return;
    // Markers take the caller's colour, not the one dimmed by GetOrbitAlpha.
    if (periapsisMarker) DrawApsisMarker(orbit, color, orbit.periapsis, 0.0);
    if (apoapsisMarker) DrawApsisMarker(orbit, color, orbit.apoapsis, std::numbers::pi);
}

void OrbitDrawer::DrawSegment(Orbit& orbit, double startTrueAnomaly, double endTrueAnomaly,
                              const std::string& startLabel, const std::string& endLabel, engine::Color color,
                              float startAlpha, float endAlpha, MapLine& linePool) {
    const Planet* planet = orbit.Planet().Get();
    if (!planet) return;
    // The points are relative to the planet and in map units: 2,000,000 m becomes 2000.
    const std::vector<engine::Vector3> points =
        orbit.GetPoints(startTrueAnomaly, endTrueAnomaly, kLineSteps, 0.001);
    if (points.empty()) return;
    linePool.DrawLine(points, *planet, WithAlpha(color, color.a * startAlpha),
                      WithAlpha(color, color.a * endAlpha));
    // The line is handed over with its planet, but the labels need a full position, so the
    // holder's is added to theirs.
    const engine::Vector3 holder =
        planet->mapHolder ? planet->mapHolder->position() : engine::Vector3::Zero();
    // The start label sits behind the line's beginning, the end label ahead of its end.
    if (!startLabel.empty())
        MapDrawer::DrawPointWithText(kLabelDotSize, startLabel, kLabelFontSize, kSectionLabelOrder,
                                     kSectionLabelOrder, color, color, holder + points.front(),
                                     -UnitVelocity(orbit, startTrueAnomaly));
    if (!endLabel.empty())
        MapDrawer::DrawPointWithText(kLabelDotSize, endLabel, kLabelFontSize, kSectionLabelOrder,
                                     kSectionLabelOrder, color, color, holder + points.back(),
                                     UnitVelocity(orbit, endTrueAnomaly));
}

float OrbitDrawer::GetOrbitAlpha(const Orbit& orbit) {
    const Planet* planet = orbit.Planet().Get();
    const MapDrawer* drawer = Map::drawer.Get();
    const MapView* view = Map::view.Get();
    if (!planet || !drawer || !view) return 0.0f;
    // A negative depth is raised to 0 first; cast directly it would become a huge index.
    const std::size_t depth = static_cast<std::size_t>(std::max(planet->orbitalDepth, 0));
    // The table covers every depth of the loaded system; a body it has not seen yet stays hidden.
    if (depth >= drawer->alphaPerDepth.size()) return 0.0f;
    // An infinite apoapsis, or one past the sphere of influence, is cut to that sphere's radius.
    const double size = std::min(orbit.apoapsis, planet->SOI);
    // For a size of 1,000,000 m the fade starts at a view distance of 52,500,000 and is complete
    // at 70,000,000.
    return drawer->alphaPerDepth[depth] *
           MapDrawer::GetFadeOut(view->distance.Value() / 70.0, 0.75 * size, size);
}

void OrbitDrawer::DrawApsisMarker(const Orbit& orbit, engine::Color color, double radius,
                                  double angleOffset) {
    const Planet* planet = orbit.Planet().Get();
    if (!planet) return;
    // An apsis inside the planet (a suborbital arc) is never reached.
    if (radius < planet->Radius()) return;
    // Both apsides lie on one axis: with an arg of 0.5, periapsis is at 0.5 rad and apoapsis at
    // about 3.64.
    const Double2 direction = Double2::CosSin(orbit.arg + angleOffset);
    // The text is a height above the surface: 700,000 m from the centre of a planet of radius
    // 300,000 is written as a distance of 400,000 m.
    MapDrawer::DrawPointWithText(kLabelDotSize, Units::FormatDistance(radius - planet->Radius(), true),
                                 kLabelFontSize, kApsisOrder, kApsisOrder, color, color,
                                 MapDrawer::GetPosition(*planet, direction * radius), direction.ToVector2());
}

}  // namespace Tavo
