// The thrust of a 500-part build: 20 engines and 20 boosters, each on a column of tanks, computed as after
// every change, beside a plain loop doing the same segment tests against every other part without the
// bounds rejection.
#include "bench/world/CheckedMain.h"
#include "src/builds/BuildStatsDrawer.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/geometry/Polygon.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/parts/modules/EngineModule.h"

#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tavo;

constexpr int kColumns = 40;  // every other one an engine, else a booster
constexpr int kTanksPerColumn = 11;
// 40 columns of one thruster and 11 tanks make 480 parts, so 20 extra tanks bring the build to
// 500.
constexpr int kExtraTanks = 500 - kColumns * (kTanksPerColumn + 1);

// Builds the whole craft in its constructor and keeps the holder and drawer, through which both
// calculations reach the same parts.
struct Scene {
    engine::HeadlessDriver driver{1.0f / 60.0f};
    PartHolder* holder = nullptr;
    BuildStatsDrawer* drawer = nullptr;

    Scene() {
        engine::Log::SetDefaultSinkEnabled(false);
        GameLayers::RegisterFields();
        GeneratedAssets::AddResourceRoot();
        auto* loader = engine::SceneObject::Create("Parts")->AddComponent<PartsLoader>();
        holder = engine::SceneObject::Create("Build")->AddComponent<PartHolder>();
        const auto make = [&](const char* variant, float x, float y) {
            Part* part = loader->CreatePart(loader->partVariants.at(variant), false);
            part->SetPosition({x, y});
            holder->AddParts({part});
        };
        for (int column = 0; column < kColumns; ++column) {
            // Columns stand 4 units apart, from x = 0 to x = 156.
            const float x = 4.0f * static_cast<float>(column);
            // Tanks above the thruster; every fourth column has one below, in its exhaust.
            make(column % 2 == 0 ? "Engine Hawk_0_0" : "Solid Rocket Booster_0_0", x, 0.0f);
            for (int i = 0; i < kTanksPerColumn; ++i) {
                // True for the first tank of columns 0, 4, up to 36. These are all even, so ten of
                // the twenty engines get a tank at y = -4 and no booster does. In such a column
                // the place at y = 4 stays empty and the other tanks stand from y = 7 to y = 34.
                const bool below = column % 4 == 0 && i == 0;
                make("Fuel Tank_0_0", x, below ? -4.0f : 4.0f + 3.0f * static_cast<float>(i));
            }
        }
        // The spare tanks lie in a row from x = -20 to x = -96 at y = 40, away from the columns:
        // they add parts to test against, not blocked thrusters.
        for (int i = 0; i < kExtraTanks; ++i)
            make("Fuel Tank_0_0", -20.0f - 4.0f * static_cast<float>(i), 40.0f);
        drawer = engine::SceneObject::Create("Stats")->AddComponent<BuildStatsDrawer>();
        drawer->partHolder = holder;
        // One frame runs after the drawer has its holder, before either calculation is asked for a
        // thrust.
        driver.Step();
    }
};

// Built on the first call and then shared by the check and both benchmarks, so nothing that uses
// it should move, add or remove parts.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

engine::Vector2 XY(const engine::Vector3& v) {
    return {v.x, v.y};
}

// Every other part's pieces tested, with no box in front.
bool PlainFree(const std::vector<std::vector<ConvexPolygon>>& pieces, std::size_t owner,
               const engine::Transform& transform, engine::Vector2 direction, engine::Vector2 origin) {
    // Normalizing makes the reach below ten units whatever the length of the vector passed in.
    // That matters for boosters, whose vector is as long as their thrust.
    const engine::Vector2 d = XY(transform.TransformDirection({direction.x, direction.y, 0})).Normalized();
    const engine::Vector2 p = XY(transform.TransformPoint({origin.x, origin.y, 0}));
    // The test runs from the thrust point against the thrust direction, where the exhaust goes.
    // The thruster's own part is skipped so that its own shape can't block it, and one hit on
    // another part is enough to stop.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (i != owner && !pieces[i].empty() && Polygon::Intersect(p, d * -10.0f, pieces[i], -0.1f))
            return false;
    return true;
}

// Sums the thrust of unblocked thrusters. The polygons are gathered once per call, in the order of
// holder.parts, so that index i names the same part in both lists and can serve as the owner.
// Gathering them is part of the time measured.
float PlainThrust(PartHolder& holder) {
    std::vector<std::vector<ConvexPolygon>> pieces;
    pieces.reserve(holder.parts.size());
    for (Part* part : holder.parts) pieces.push_back(part->GetBuildColliderPolygons(false));
    float total = 0.0f;
    for (std::size_t i = 0; i < holder.parts.size(); ++i)
        for (EngineModule* engine : holder.parts[i]->GetModules<EngineModule>())
            if (PlainFree(pieces, i, *engine->transform(), engine->thrustNormal.Value(),
                          engine->thrustPosition.Value()))
                total += engine->thrust.Value();
    // Boosters are added after all the engines, not part by part. Float sums depend on their
    // order, and the check compares the totals without a tolerance.
    for (std::size_t i = 0; i < holder.parts.size(); ++i)
        for (BoosterModule* booster : holder.parts[i]->GetModules<BoosterModule>()) {
            // One vector gives both values: its direction is tested for obstacles and its length
            // is the thrust added.
            const engine::Vector2 vector = booster->thrustVector.Value();
            if (PlainFree(pieces, i, *booster->transform(), vector, booster->thrustPosition.Value()))
                total += vector.Magnitude();
        }
    return total;
}

// Equal totals alone would prove little if every thruster were free or every one blocked, so the
// thrust must also lie strictly between zero and the sum of all thrusters.
void CheckSameResults() {
    Scene& scene = TheScene();
    const float ours = scene.drawer->CalculateThrust();
    const float plain = PlainThrust(*scene.holder);
    const float unblocked = [&] {
        float sum = 0;
        for (EngineModule* e : scene.holder->GetModules<EngineModule>()) sum += e->thrust.Value();
        for (BoosterModule* b : scene.holder->GetModules<BoosterModule>())
            sum += b->thrustVector.Value().Magnitude();
        return sum;
    }();
    std::printf("parts %zu, thrust %g, plain %g, all thrusters %g\n", scene.holder->parts.size(), ours, plain,
                unblocked);
    // Written as negated comparisons, the two bounds also fail on NaN.
    if (ours != plain || !(ours > 0.0f) || !(ours < unblocked)) {
        std::fprintf(stderr, "the two thrusts differ or nothing is blocked\n");
        std::exit(1);
    }
}

void BM_CalculateThrust_500Parts(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(scene.drawer->CalculateThrust());
}
BENCHMARK(BM_CalculateThrust_500Parts)->Unit(benchmark::kMicrosecond);

// Each pass gathers the polygons of all 500 parts again and then tests the 40 thrusters, while
// building the scene stays outside the loop.
void BM_PlainThrust_500Parts(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(PlainThrust(*scene.holder));
}
BENCHMARK(BM_PlainThrust_500Parts)->Unit(benchmark::kMicrosecond);

}  // namespace

// The check is handed over as a function; on a mismatch it ends the process itself with status 1.
int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, &CheckSameResults);
}
