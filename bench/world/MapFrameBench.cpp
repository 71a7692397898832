// One full map frame of the built-in system seen from near the Earth, with 200 rockets on three-section
// trajectories (Earth to the Moon, out of the Moon's sphere of influence, back around the Earth) drawn
// with their labels and apsis heights: the map manager's frame plus each rocket's trajectory through the
// orbit drawer, into pooled lines and labels. Beside it a plain loop makes the same Orbit::GetPoints calls
// and the same label records into flat buffers.
#include "bench/world/CheckedMain.h"
#include "src/world/Kepler.h"
#include "src/world/Orbit.h"
#include "src/world/Trajectory.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapDrawer.h"
#include "src/world/maps/MapEnvironment.h"
#include "src/world/maps/MapLine.h"
#include "src/world/maps/MapManager.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/maps/MapView.h"
#include "src/world/maps/OrbitDrawer.h"
#include "src/world/scene/hud/ElementDrawer.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldSettings.h"
#include "src/parts/Units.h"
#include "src/translations/TranslationState.h"

#include "src/app/Base.h"
#include "src/app/services/WorldTime.h"
#include "src/foundation/logging/StringLog.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderFields.h"
#include "engine/render/text/TextRenderer.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Tavo;

// With three sections each, the rockets alone make 600 lines, the least the check accepts.
constexpr int kRockets = 200;
constexpr double kDistance = 1.0e8;  // m: the Earth, the Moon and the rockets' orbits are all in view
constexpr const char* kDot = "\u25CF";

// One label as the map's label drawer gets it.
struct LabelRecord {
    std::string text;
    float x, y;
};

// Holds the game's map objects and the plain side's buffers side by side, so that one check can
// compare them entry by entry. The driver comes first because members are built in order of
// declaration: it exists before any scene object is created and goes last.
struct Scene {
    engine::HeadlessDriver driver{1.0f / 60.0f};
    SolarSystemLoader* loader = nullptr;
    MapView* view = nullptr;
    MapManager* manager = nullptr;
    World::ElementDrawer* labels = nullptr;
    MapLine* solid = nullptr;
    std::vector<Trajectory> rockets;

    // The plain side's flat buffers, kept between frames.
    std::vector<engine::Vector3> points;
    // Index in points where each line begins. A line ends where the next begins, the last one at
    // the end of points: starts {0, 100} with 180 points mean lines of 100 and 80 points.
    std::vector<int> lineStarts;
    std::vector<LabelRecord> records;

    // Loads the system, aims the view, builds the label and line drawers from inactive templates,
    // and only then makes the rockets, whose orbits need the loaded planets.
    Scene() {
        engine::Log::SetDefaultSinkEnabled(false);
        engine::RenderFields::Register();
        auto* managers = engine::SceneObject::Create("Managers");
        WorldTime::main = managers->AddComponent<WorldTime>();
        loader = managers->AddComponent<SolarSystemLoader>();
        Base::planetLoader = loader;
        StringLog log;
        bool loaded = false;
        loader->LoadSolarSystem(WorldSettings(), log, [&](bool ok) { loaded = ok; });
        if (!loaded) Fail("the built-in system did not load");

        view = engine::SceneObject::Create("Map Camera Holder")->AddComponent<MapView>();
        auto* system = engine::SceneObject::Create("Map System");
        auto* environment = system->AddComponent<MapEnvironment>();
        environment->CreateReferences();
        Planet& earth = Body("Earth");
        view->target.SetValue(engine::Ref<SelectableObject>(earth.mapPlanet.Get()));
        view->distance.SetValue(kDistance);
        environment->CreateEnvironments();

        engine::SceneObject* label = engine::SceneObject::Create("Label Template");
        label->SetActive(false);
        labels = engine::SceneObject::Create("Map Labels", system->transform())
                     ->AddComponent<World::ElementDrawer>();
        labels->labelTemplate = label->AddComponent<engine::TextRenderer>();
        engine::SceneObject* line = engine::SceneObject::Create("Line Template");
        line->SetActive(false);
        // Line points are relative to the line's own object. The check can therefore compare them
        // directly with what GetPoints returns, while labels need the planet holder's position
        // added.
        line->AddComponent<engine::LineRenderer>()->SetUseWorldSpace(false);
        solid = engine::SceneObject::Create("Solid Lines", system->transform())->AddComponent<MapLine>();
        solid->lineTemplate = line->GetComponent<engine::LineRenderer>();
        Map::solidLine = solid;
        auto* map = engine::SceneObject::Create("Map");
        map->AddComponent<MapDrawer>();
        manager = map->AddComponent<MapManager>();
        // One engine step lets the new components start before anything is drawn.
        driver.Step();

        // Spreads the rockets evenly over a full turn, 1.8 degrees apart: rocket 50 starts at a
        // quarter turn.
        for (int i = 0; i < kRockets; ++i)
            rockets.push_back(ThreeSections(2.0 * std::numbers::pi * i / kRockets));
    }

    // The name has to exist in the loaded system, as the result of the lookup is dereferenced
    // without a test.
    Planet& Body(const char* name) const { return **loader->planets.Find(name); }

    // Out from a low Earth orbit towards the Moon, through the Moon's sphere of influence and out of it,
    // then around the Earth again; every section after the first lies in the future.
    Trajectory ThreeSections(double angle) const {
        Planet& earth = Body("Earth");
        Planet& moon = Body("Moon");
        const double low = earth.Radius() + 1.0e5;
        const double high = 1.8e7;
        // The speed at the lowest point of an ellipse reaching from low to high. The planet's mass
        // is used directly as the gravitational parameter, with no further constant. With mass 1,
        // low 1 and high 3 this is sqrt(6 / 4), about 1.22, against 1 for a circle. The velocity
        // is at right angles to the radius, which makes the starting point the periapsis.
        const double speed = std::sqrt(earth.mass * 2.0 * high / (low * (low + high)));
        auto out = std::make_shared<Orbit>(Location(0.0, &earth, Double2::CosSin(angle, low),
                                                    Double2::CosSin(angle + std::numbers::pi / 2, speed)),
                                           true, false);
        // The section starts at periapsis at time 0, so 0.45 of a turn ends it shortly before
        // apoapsis, which comes at 0.5.
        const double arrival = 0.45 * 2.0 * std::numbers::pi / out->meanMotion;
        // The label is passed as a callable, so its text can be made when it is drawn rather than
        // here.
        out->SetEncounter(&moon, arrival, [] { return TranslationState::current().Encounter().ToText(); });

        const double edge = 0.99 * moon.SOI;
        // Faster than escape speed, so the path is a hyperbola. The velocity points 144 degrees
        // away from the outward direction, that is inwards but 36 degrees off the centre, so the
        // rocket passes the Moon and leaves again.
        const double fast = 1.3 * moon.GetEscapeVelocity(edge);
        auto flyby = std::make_shared<Orbit>(Location(arrival, &moon, Double2::CosSin(angle, edge),
                                                      Double2::CosSin(angle + 0.8 * std::numbers::pi, fast)),
                                             true, false);
        // Each section starts at the time the one before ends. They join in time only: the places
        // are chosen freely, as this one starts 1 radian further round at its own radius.
        const double back = flyby->orbitEndTime;
        const double r = 1.5e7;
        // At 0.9 of circular speed across the radius, the start is the apoapsis. The eccentricity
        // is 1 - 0.81 = 0.19 and the periapsis is about 0.68 r, or 1.02e7 m.
        auto home = std::make_shared<Orbit>(
            Location(back, &earth, Double2::CosSin(angle + 1.0, r),
                     Double2::CosSin(angle + 1.0 + std::numbers::pi / 2, 0.9 * std::sqrt(earth.mass / r))),
            true, false);
        return Trajectory(std::vector<std::shared_ptr<I_Path>>{out, flyby, home});
    }

    // Planets are drawn before rockets. PlainFrame follows the same order, because the check pairs
    // lines and labels by index.
    void Frame() {
        manager->DrawMap();
        for (const Trajectory& trajectory : rockets)
            OrbitDrawer::DrawTrajectory(trajectory, true, true, 1.0f);
    }

    // --- the plain side ---

    void Line(const Orbit& orbit, double start, double end) {
        // Has to be stored before the points are added, while the size still is the new line's
        // first index. The factor 0.001 turns metres into map units of 1000 m.
        lineStarts.push_back(static_cast<int>(points.size()));
        const std::vector<engine::Vector3> line = orbit.GetPoints(start, end, OrbitDrawer::kLineSteps, 0.001);
        points.insert(points.end(), line.begin(), line.end());
    }

    void Record(std::string text, engine::Vector3 at) { records.push_back({std::move(text), at.x, at.y}); }

    // Reads where the game last put the planet. The plain side doesn't place planets itself, so
    // its labels are right only for the placement the game has already made.
    static engine::Vector3 Holder(const Planet& planet) { return planet.mapHolder->position(); }

    // A section's lines and labels as the orbit drawer makes them, for the three kinds the rockets have.
    void PlainOrbit(Orbit& orbit, bool markers, bool labels, float colorAlpha) {
        const Planet& planet = *orbit.Planet();
        if (colorAlpha * OrbitDrawer::GetOrbitAlpha(orbit) == 0.0f) return;
        const double now = WorldTime::main->worldTime;
        // A running section is drawn from now on, a future one from its own start: at time 50, a
        // section starting at 100 gives 100. Below, from > now therefore means that the section
        // has not begun.
        const double from = std::max(now, orbit.orbitStartTime);
        double start = 0.0;
        double end = 0.0;
        std::string startLabel;
        std::string endLabel;
        bool periapsis = true;
        bool apoapsis = true;
        // Names the start of a future section by its radius. At the edge of the sphere of
        // influence it was entered from outside, an encounter; clearly inside, it was reached by
        // leaving a smaller body. The rockets' flyby starts at 0.99 of the radius and so gets
        // "Escape".
        const auto futureStart = [&](double anomaly) {
            const double radius = Kepler::GetRadiusAtTrueAnomaly(orbit.slr, orbit.ecc, anomaly);
            return std::string(radius < 0.9999 * planet.SOI ? "Escape" : "Encounter");
        };
        if (orbit.pathType == PathType::Encounter) {
            start = orbit.GetTrueAnomaly(from);
            // Ten whole turns in the direction of travel leave the end at the same place on the
            // orbit but put it ahead of the start, even if its anomaly has wrapped. With direction
            // 1, a start of 3.0 and an end of -2.5, the end becomes about 60.3.
            end = orbit.GetTrueAnomaly(orbit.orbitEndTime) + orbit.direction * 2.0 * std::numbers::pi * 10.0;
            if (labels && from > now) startLabel = futureStart(start);
            if (labels) endLabel = orbit.encounterText();
            // An apsis gets a marker only if its next passage falls before the section ends. The
            // rockets' first section ends at 0.45 of a turn, so its apoapsis at 0.5 is left out. A
            // path without a finite apoapsis has none to show.
            const double p = orbit.GetNextTimeAtTrueAnomaly(from, 0.0);
            const double a = orbit.GetNextTimeAtTrueAnomaly(from, std::numbers::pi);
            periapsis = p >= from && p <= orbit.orbitEndTime;
            apoapsis = std::isfinite(orbit.apoapsis) && a >= from && a <= orbit.orbitEndTime;
        } else if (orbit.pathType == PathType::Escape) {
            start = orbit.GetTrueAnomaly(from);
            // The direction's sign picks the outgoing crossing of the sphere's edge, not the
            // incoming one.
            end = orbit.direction * Kepler::GetTrueAnomalyAtRadius(orbit, planet.SOI);
            if (labels && from > now) startLabel = futureStart(start);
            if (labels) endLabel = "Escape";
            // Once passed, the periapsis is behind the rocket and isn't reached again on an escape
            // path.
            periapsis = from < orbit.periapsisPassageTime;
            apoapsis = false;
        } else if (now < orbit.orbitStartTime) {
            // Neither an encounter nor an escape ends this section, so it has no end label. The
            // rockets' last section comes here until the flyby is over.
            start = end = orbit.GetTrueAnomaly(orbit.orbitStartTime);
            if (labels) startLabel = TranslationState::current().Escape().ToText();
        } else {
            start = end = orbit.GetTrueAnomaly(now);
        }
        Line(orbit, start, end);
        const engine::Vector3 holder = Holder(planet);
        // Valid only after the call to Line: the last start now belongs to this line, and the last
        // point in the buffer is its end.
        const std::size_t first = static_cast<std::size_t>(lineStarts.back());
        if (!startLabel.empty()) {
            Record(kDot, holder + points[first]);
            Record(startLabel, holder + points[first]);
        }
        if (!endLabel.empty()) {
            Record(kDot, holder + points.back());
            Record(endLabel, holder + points.back());
        }
        if (!markers) return;
        // Apoapsis lies opposite periapsis, hence the offset of half a turn from the orbit's
        // argument.
        for (const auto& [show, radius, offset] : {std::tuple{periapsis, orbit.periapsis, 0.0},
                                                   std::tuple{apoapsis, orbit.apoapsis, std::numbers::pi}}) {
            // An apsis below the surface can't be reached, so it gets no marker. The text gives
            // the height above the surface, not the radius.
            if (!show || radius < planet.Radius()) continue;
            const engine::Vector3 at =
                MapDrawer::GetPosition(planet, Double2::CosSin(orbit.arg + offset, radius));
            Record(kDot, at);
            Record(Units::FormatDistance(radius - planet.Radius(), true), at);
        }
    }

    // Records planet dots, planet orbits, planet names and then rockets, in separate passes
    // because the check compares labels in drawing order. Clearing a vector keeps its capacity, so
    // later frames can reuse the memory.
    void PlainFrame() {
        points.clear();
        lineStarts.clear();
        records.clear();
        const double distance = view->distance.Value();
        for (const auto& [name, planet] : loader->planets) {
            float alpha = MapManager::PlanetFade(*planet, distance);
            if (planet->HasParent()) {
                // The orbit's size, capped by the parent's sphere of influence, sets where the dot
                // fades. With m = 4.0e8 the fade runs between view distances of 2.1e10 and 2.8e10.
                const double m = std::min(planet->orbit->apoapsis, planet->parentBody->SOI);
                alpha *= MapDrawer::GetFadeIn(distance / 70.0, m, 0.75 * m);
            }
            // A fully faded dot makes no record, since the check compares the number of labels
            // too.
            if (alpha * planet->data.basics.mapColor.a > 0.0f) Record(kDot, Holder(*planet));
        }
        // Only paths that are orbits are drawn, without apsis markers or section labels.
        for (const auto& [name, planet] : loader->planets)
            if (planet->HasParent())
                for (const std::shared_ptr<I_Path>& path : planet->trajectory.paths)
                    if (auto* orbit = dynamic_cast<Orbit*>(path.get()))
                        PlainOrbit(*orbit, false, false, MapManager::PlanetFade(*planet, distance));
        for (const auto& [name, planet] : loader->planets) {
            const double r = planet->Radius();
            // Name fades scale with the planet's radius: for r = 1.0e6 m this one runs from 2.0e8
            // to 2.6e8. Less significant bodies have a second fade from 1.0e10 to 1.3e10, and the
            // smaller alpha wins.
            float alpha = MapDrawer::GetFadeIn(distance, 200.0 * r, 260.0 * r);
            if (!planet->data.basics.significant)
                alpha = std::min(alpha, MapDrawer::GetFadeOut(distance, 10000.0 * r, 13000.0 * r));
            if (alpha > 0.0f) Record(planet->DisplayName.ToText(), Holder(*planet));
        }
        // The plain cast is valid because ThreeSections puts nothing but orbits into these
        // trajectories.
        for (Trajectory& trajectory : rockets)
            for (const std::shared_ptr<I_Path>& path : trajectory.paths)
                PlainOrbit(static_cast<Orbit&>(*path), true, true, 1.0f);
    }

    // Ends the process, so callers can go on as if the condition they tested held.
    static void Fail(const char* why) {
        std::fprintf(stderr, "%s\n", why);
        std::exit(1);
    }
};

// Built on the first call and then shared, so pooled lines, labels and buffers carry over from the
// check to the timed frames.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Removes spaces and line breaks, so padding put around a label for layout doesn't count as a
// difference. Inner spaces go as well: "12 km" equals "12km".
std::string Unpadded(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

// Exact comparison of x and y; z is ignored.
bool Same(engine::Vector3 a, engine::Vector3 b) {
    return a.x == b.x && a.y == b.y;
}

// Both ways draw the same lines through the same points and the same labels at the same places.
void CheckSameResults() {
    Scene& scene = TheScene();
    // An orbit made from a state vector answers its first time with the anomaly it was made from, in other
    // bits than a solved one; after one frame both ways ask solved ones.
    scene.Frame();
    scene.Frame();
    // Runs after the game's frames because it reads the planet positions they leave behind.
    scene.PlainFrame();
    // Pooled lines that this frame doesn't use are inactive and are skipped. The rest have to come
    // in the order in which they were drawn.
    std::vector<const engine::LineRenderer*> lines;
    for (const engine::Ref<engine::LineRenderer>& line : scene.solid->pool->Items())
        if (line->sceneObject()->activeSelf()) lines.push_back(line.Get());
    if (lines.size() != scene.lineStarts.size()) Scene::Fail("a different number of lines");
    // Equal counts alone would also pass if both sides left out the same sections.
    if (lines.size() < static_cast<std::size_t>(3 * kRockets))
        Scene::Fail("the rockets' sections are not all drawn");
    std::size_t total = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t from = static_cast<std::size_t>(scene.lineStarts[i]);
        const std::size_t to =
            i + 1 < lines.size() ? static_cast<std::size_t>(scene.lineStarts[i + 1]) : scene.points.size();
        const std::vector<engine::Vector3>& drawn = lines[i]->positions();
        // Tested before the points are compared, because the loop below uses this line's length to
        // index the plain buffer.
        if (drawn.size() != to - from) {
            std::fprintf(stderr, "line %zu: %zu points against %zu\n", i, drawn.size(), to - from);
            Scene::Fail("a line of another length");
        }
        for (std::size_t k = 0; k < drawn.size(); ++k)
            if (!Same(drawn[k], scene.points[from + k])) {
                std::fprintf(stderr, "line %zu point %zu: %.9g %.9g against %.9g %.9g\n", i, k, drawn[k].x,
                             drawn[k].y, scene.points[from + k].x, scene.points[from + k].y);
                Scene::Fail("a line through other points");
            }
        total += drawn.size();
    }
    // The number of labels in use is compared, not the size of the element list.
    if (static_cast<std::size_t>(scene.labels->listIndex) != scene.records.size())
        Scene::Fail("a different number of labels");
    for (std::size_t i = 0; i < scene.records.size(); ++i) {
        const World::TextElement& element = scene.labels->textElements[i];
        // The plain records hold world positions. A label's local position equals them as long as
        // the objects above it stay unmoved and unscaled.
        const engine::Vector3 at = element.label->transform()->localPosition();
        if (Unpadded(element.renderer->text()) != Unpadded(scene.records[i].text) ||
            at.x != scene.records[i].x || at.y != scene.records[i].y)
            Scene::Fail("a label with another text or place");
    }
    std::printf("%zu lines of %zu points, %zu labels\n", lines.size(), total, scene.records.size());
}

// World time isn't advanced between iterations, so each one redraws the same moment.
void BM_MapFrame_200Rockets(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) scene.Frame();
    benchmark::DoNotOptimize(scene.labels->listIndex);
}
BENCHMARK(BM_MapFrame_200Rockets)->Unit(benchmark::kMillisecond);

// Also stays at one moment. Handing over both data pointers keeps the compiler from dropping the
// work that fills the buffers.
void BM_PlainPointsAndLabelRecords_200Rockets(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.PlainFrame();
        benchmark::DoNotOptimize(scene.points.data());
        benchmark::DoNotOptimize(scene.records.data());
    }
}
BENCHMARK(BM_PlainPointsAndLabelRecords_200Rockets)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, CheckSameResults);
}
