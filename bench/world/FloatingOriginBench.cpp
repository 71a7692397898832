// Times one origin shift of the world view with 1000 objects kept at fixed global positions, beside a plain
// loop that puts the same 1000 objects at the same scene positions.
#include "src/world/FixedWorldPosition.h"
#include "src/world/WorldView.h"
#include "bench/world/CheckedMain.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace Tavo;

constexpr int kObjects = 1000;

struct Scene {
    engine::HeadlessDriver driver;
    testing::SolarSystem system{testing::EarthAndMoon()};
    WorldView* view = nullptr;
    std::vector<engine::Transform*> fixed;  // with FixedWorldPosition
    std::vector<engine::Transform*> plain;  // moved by the reference loop
    std::vector<Double2> globals;

    Scene() {
        view = engine::SceneObject::Create("View")->AddComponent<WorldView>();
        driver.Step();
        for (int i = 0; i < kObjects; ++i) {
            const engine::Vector3 local(static_cast<float>(i % 40) * 25.0f,
                                        static_cast<float>(i / 40) * 25.0f, 0.0f);
            auto* f = engine::SceneObject::Create("Fixed");
            f->transform()->SetPosition(local);
            f->AddComponent<FixedWorldPosition>();
            fixed.push_back(f->transform());
            plain.push_back(engine::SceneObject::Create("Plain")->transform());
            globals.push_back(WorldView::ToGlobalPosition({local.x, local.y}));
        }
        driver.Step();
    }

    // Alternates the view between two places 2 km apart: every call shifts the origin.
    void Shift(int n) {
        view->SetViewLocation(Location(&system["Earth"], Double2(n % 2 == 0 ? 0.0 : 2000.0, 0.0), {}));
    }

    void PlainLoop(Double2 offset) {
        for (int i = 0; i < kObjects; ++i) {
            const Double2 local = globals[i] - offset;
            plain[i]->SetPosition({static_cast<float>(local.x), static_cast<float>(local.y), 0.0f});
        }
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Both ways put every object at the same scene position.
void CheckSameResults() {
    Scene& scene = TheScene();
    scene.Shift(1);
    scene.PlainLoop(scene.view->positionOffset.Value());
    for (int i = 0; i < kObjects; ++i) {
        if (!(scene.fixed[i]->position() == scene.plain[i]->position())) {
            std::fprintf(stderr, "object %d: fixed and plain positions differ\n", i);
            std::exit(1);
        }
    }
    scene.Shift(0);
}

void BM_OriginShiftWithFixedPositions(benchmark::State& state) {
    Scene& scene = TheScene();
    int n = 0;
    for (auto _ : state) {
        scene.Shift(++n);
        benchmark::DoNotOptimize(scene.fixed.back()->position());
    }
}
BENCHMARK(BM_OriginShiftWithFixedPositions);

void BM_PlainLoopSettingPositions(benchmark::State& state) {
    Scene& scene = TheScene();
    int n = 0;
    for (auto _ : state) {
        // The same alternating origin, the same 1000 positions set directly.
        scene.PlainLoop(Double2(++n % 2 == 0 ? 0.0 : 2000.0, 0.0));
        benchmark::DoNotOptimize(scene.plain.back()->position());
    }
}
BENCHMARK(BM_PlainLoopSettingPositions);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, &CheckSameResults);
}
