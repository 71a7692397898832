// Times one zoom step of the map with 300 craft icons around the built-in system's planets (each icon
// places, fades and sizes itself on the change of view distance), beside a plain loop over flat arrays that
// makes the same positions, alphas and scales.
#include "src/world/WorldLocation.h"
#include "src/world/maps/MapDrawer.h"
#include "src/world/maps/MapEnvironment.h"
#include "src/world/maps/MapIcon.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/maps/MapView.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldSettings.h"
#include "bench/world/CheckedMain.h"

#include "src/app/Base.h"
#include "src/app/services/WorldTime.h"
#include "src/foundation/logging/StringLog.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace Tavo;

constexpr int kIcons = 300;
constexpr float kSize = 0.011f;  // an icon that is not the player's

struct Scene {
    engine::HeadlessDriver driver;
    MapView* view = nullptr;
    std::vector<MapIcon*> icons;
    double distance = 1.0e6;  // m, the view distance the next step starts from

    // The plain side, one entry per icon.
    std::vector<Double2> positions;  // m, around the icon's planet
    std::vector<double> sois;        // m, of that planet
    std::vector<engine::Vector3> local;
    std::vector<float> alphas;
    std::vector<float> scales;

    Scene() {
        auto* managers = engine::SceneObject::Create("Managers");
        WorldTime::main = managers->AddComponent<WorldTime>();
        auto* loader = managers->AddComponent<SolarSystemLoader>();
        Base::planetLoader = loader;
        StringLog log;
        bool loaded = false;
        loader->LoadSolarSystem(WorldSettings(), log, [&](bool ok) { loaded = ok; });
        if (!loaded) {
            std::fprintf(stderr, "the built-in system did not load\n");
            std::exit(1);
        }
        view = engine::SceneObject::Create("Map Camera Holder")->AddComponent<MapView>();
        auto* environment = engine::SceneObject::Create("Map Parts")->AddComponent<MapEnvironment>();
        environment->CreateReferences();
        view->target.SetValue(
            engine::Ref<SelectableObject>((*loader->planets.Find("Earth"))->mapPlanet.Get()));
        view->distance.SetValue(distance);
        environment->CreateEnvironments();

        // Craft spread over every planet, on and above their surfaces.
        std::vector<Planet*> planets;
        for (const auto& [name, planet] : loader->planets) planets.push_back(planet.Get());
        for (int i = 0; i < kIcons; ++i) {
            Planet* planet = planets[static_cast<std::size_t>(i) % planets.size()];
            const double angle = i * 0.37;
            const Double2 at =
                Double2(std::cos(angle), std::sin(angle)) * (planet->Radius() + 1000.0 * (i % 50));
            auto* craft = engine::SceneObject::Create("Craft");
            auto* location = craft->AddComponent<WorldLocation>();
            location->SetValue(Location(planet, at, {}));
            auto* icon = craft->AddComponent<MapIcon>();
            icon->location = location;
            icon->mapIcon = engine::SceneObject::Create("Map Icon", craft->transform());
            icon->mapIcon->AddComponent<engine::SpriteRenderer>();
            icon->SetSize(kSize);
            icons.push_back(icon);
            positions.push_back(at);
            sois.push_back(planet->SOI);
        }
        driver.Step();  // the icons start and subscribe
        local.resize(kIcons);
        alphas.resize(kIcons);
        scales.resize(kIcons);
    }

    // In and out by turns, so the distance stays in the same range however long it runs.
    double NextDistance() {
        distance = distance > 1.5e6 ? distance * 0.5 : distance * 2.0;
        return distance;
    }

    void PlainLoop(double d) {
        const float scale = kSize * static_cast<float>(d) / 1000.0f;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const Double2 p = positions[i] / 1000.0;
            local[i] = engine::Vector3(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
            const double k = positions[i].magnitude() * 50.0 + sois[i] * 5.0;
            alphas[i] = MapDrawer::GetFadeOut(d, k, k * 1.25);
            scales[i] = scale;
        }
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Both ways give every icon the same place, alpha and scale, at a zoom where some icons are fading.
void CheckSameResults() {
    Scene& scene = TheScene();
    // Within the fade of the icon whose fade starts nearest in.
    double nearest = MapView::GetMaxDistance();
    for (std::size_t i = 0; i < scene.positions.size(); ++i)
        nearest = std::min(nearest, scene.positions[i].magnitude() * 50.0 + scene.sois[i] * 5.0);
    const double d = nearest * 1.1;
    scene.view->distance.SetValue(d);
    scene.PlainLoop(scene.view->distance.Value());
    int fading = 0;
    for (std::size_t i = 0; i < scene.icons.size(); ++i) {
        const engine::Transform* drawn = scene.icons[i]->mapIcon->transform();
        const float alpha = scene.icons[i]->mapIcon->GetComponent<engine::SpriteRenderer>()->color().a;
        if (!(drawn->localPosition() == scene.local[i]) || alpha != scene.alphas[i] ||
            drawn->localScale().x != scene.scales[i]) {
            std::fprintf(stderr, "icon %zu: the map and the plain loop differ\n", i);
            std::exit(1);
        }
        if (alpha > 0.0f && alpha < 1.0f) ++fading;
    }
    std::printf("%d of %d icons fading at %.3g m\n", fading, kIcons, d);
    scene.view->distance.SetValue(scene.distance);
}

void BM_ZoomStepWith300Icons(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.view->distance.SetValue(scene.NextDistance());
        benchmark::DoNotOptimize(scene.icons.back()->mapIcon->transform()->localScale());
    }
}
BENCHMARK(BM_ZoomStepWith300Icons);

void BM_PlainLoopOverFlatArrays(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.PlainLoop(scene.NextDistance());
        benchmark::DoNotOptimize(scene.scales.back());
    }
}
BENCHMARK(BM_PlainLoopOverFlatArrays);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, CheckSameResults);
}
