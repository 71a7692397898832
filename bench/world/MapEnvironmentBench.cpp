// Times the map frame's placement of the built-in system: every planet's holder against the map camera and
// the terrain's view point, beside a plain loop over flat arrays that makes the same positions.
#include "src/world/Orbit.h"
#include "src/world/maps/MapEnvironment.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/maps/MapView.h"
#include "src/world/terrain/DynamicTerrain.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldSettings.h"
#include "bench/world/CheckedMain.h"

#include "src/app/Base.h"
#include "src/app/services/WorldTime.h"
#include "src/foundation/logging/StringLog.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

using namespace Tavo;

// Every flat array uses the same index for a body: its place in the iteration order of the
// loader's planets. The check compares those entries with the environments by that index, so both
// sides have to keep one order. The driver is declared first, so it exists before the constructor
// creates scene objects and is destroyed last.
struct Scene {
    engine::HeadlessDriver driver;
    SolarSystemLoader* loader = nullptr;
    WorldTime* time = nullptr;
    MapView* view = nullptr;
    MapEnvironment* environment = nullptr;

    // The plain side: the bodies as flat arrays, parents before children.
    std::vector<Orbit*> orbits;  // null for the root
    // Each entry is an index into these same arrays.
    std::vector<int> parents;          // -1 for the root
    std::vector<int> order;            // by depth
    int target = 0;
    std::vector<Double2> solar;
    std::vector<engine::Vector3> holders;
    std::vector<Double3> viewPoints;

    // Sets the game up first, then copies what the plain loop needs. The loaded flag is read right
    // after the load call, so the callback has to run before that call returns.
    Scene() {
        auto* managers = engine::SceneObject::Create("Managers");
        time = managers->AddComponent<WorldTime>();
        WorldTime::main = time;
        loader = managers->AddComponent<SolarSystemLoader>();
        Base::planetLoader = loader;
        StringLog log;
        bool loaded = false;
        loader->LoadSolarSystem(WorldSettings(), log, [&](bool ok) { loaded = ok; });
        if (!loaded) {
            std::fprintf(stderr, "the built-in system did not load\n");
            std::exit(1);
        }
        view = engine::SceneObject::Create("Map Camera Holder")->AddComponent<MapView>();
        environment = engine::SceneObject::Create("Map Parts")->AddComponent<MapEnvironment>();
        environment->CreateReferences();
        Planet& earth = **loader->planets.Find("Earth");
        view->target.SetValue(engine::Ref<SelectableObject>(earth.mapPlanet.Get()));
        view->distance.SetValue(2.0e6);
        environment->CreateEnvironments();

        std::vector<const Planet*> bodies;
        for (const auto& [name, planet] : loader->planets) bodies.push_back(planet.Get());
        for (const Planet* planet : bodies) {
            // Borrowed pointers: the planets keep owning their orbits and have to keep the same
            // ones while the scene lives.
            orbits.push_back(planet->data.hasOrbit ? planet->orbit.get() : nullptr);
            const auto parent = std::find(bodies.begin(), bodies.end(), planet->parentBody.Get());
            // The index is the distance from the start of the list. A parent that isn't in the
            // list, as for the root, gives -1.
            parents.push_back(parent == bodies.end() ? -1 : static_cast<int>(parent - bodies.begin()));
            // The body's orbit was just pushed, so its index is one less than the size: the fourth
            // body gives 3.
            if (planet == &earth) target = static_cast<int>(orbits.size()) - 1;
        }
        order.resize(bodies.size());
        std::iota(order.begin(), order.end(), 0);
        // Sorts indices, not bodies, so the arrays keep the loader's order. Depths {2, 0, 1} give
        // the order {1, 2, 0}, and a parent's position is ready before a child adds to it.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return bodies[a]->orbitalDepth < bodies[b]->orbitalDepth; });
        solar.resize(bodies.size());
        holders.resize(bodies.size());
        viewPoints.resize(bodies.size());
    }

    // Step 7 sets the time to 7000, so every benchmark iteration asks the orbits for a new time.
    void SetTime(int n) { time->worldTime = 1000.0 * n; }

    void PlainLoop() {
        const double t = time->worldTime;
        for (int i : order)
            solar[i] = orbits[i] ? orbits[i]->GetLocation(t).position + solar[parents[i]] : Double2::zero();
        // The camera stands at the target plus the view's offset, with its z at minus the view
        // distance.
        const Double2 at = solar[target] + view->position.Value();
        const Double3 camera(at.x, at.y, -view->distance.Value());
        for (std::size_t i = 0; i < solar.size(); ++i) {
            // Subtracts in doubles and narrows only the small difference. Near 1.5e11 m
            // neighbouring floats lie 16384 m apart. With a view distance of 2.0e6, c.z is 2.0e6,
            // the holder's z is 2000 and the view point's z is 1.0e6.
            const Double3 c(solar[i].x - camera.x, solar[i].y - camera.y, -camera.z);
            holders[i] = static_cast<engine::Vector3>(c / 1000.0);
            viewPoints[i] = Double3(-c.x, -c.y, c.z / 2.0);  // as the terrain keeps it
        }
    }
};

// Built on the first call and shared afterwards, so time set by one user stays set for the next.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Both ways put every holder and every terrain view point at the same place.
void CheckSameResults() {
    Scene& scene = TheScene();
    scene.SetTime(7);
    scene.environment->PositionPlanets();
    scene.PlainLoop();
    for (std::size_t i = 0; i < scene.environment->environments.size(); ++i) {
        const MapPlanetEnvironment& env = scene.environment->environments[i];
        const bool terrainSame = !env.terrain || (env.terrain->position.x == scene.viewPoints[i].x &&
                                                  env.terrain->position.y == scene.viewPoints[i].y &&
                                                  env.terrain->position.z == scene.viewPoints[i].z);
        // Compares exactly, without a tolerance, so the plain loop has to keep the same arithmetic
        // in the same order: regrouping a sum can change the last bits. A body without terrain is
        // compared by its holder alone.
        if (!(env.holder->localPosition() == scene.holders[i]) || !terrainSame) {
            std::fprintf(stderr, "%s: the map and the plain loop place it differently\n",
                         env.planet->codeName.c_str());
            std::exit(1);
        }
    }
}

void BM_PositionPlanets(benchmark::State& state) {
    Scene& scene = TheScene();
    int n = 0;
    for (auto _ : state) {
        scene.SetTime(++n);
        scene.environment->PositionPlanets();
        benchmark::DoNotOptimize(scene.environment->environments.back().holder->localPosition());
    }
}
BENCHMARK(BM_PositionPlanets);

// Steps through the same times as the game's benchmark, from 1000 upwards, so both evaluate the
// same orbits.
void BM_PlainLoopOverFlatArrays(benchmark::State& state) {
    Scene& scene = TheScene();
    int n = 0;
    for (auto _ : state) {
        scene.SetTime(++n);
        scene.PlainLoop();
        benchmark::DoNotOptimize(scene.holders.back());
    }
}
BENCHMARK(BM_PlainLoopOverFlatArrays);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, &CheckSameResults);
}
