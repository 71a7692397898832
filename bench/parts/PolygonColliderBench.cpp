// Rebuilding the physics collider of a 48-sample curve pipe (a nose cone) in flight: the collider takes
// the pipe's reduced physics outline, and, as the plain reference, the same pipe's full outline. A
// rebuild hands the points to the polygon collider and splits them into the convex pieces the physics
// world is given. Before timing, both colliders are checked to be polygon colliders holding exactly their
// outline, split into pieces that tile it; each run reports the area its collider covers.
#include "bench/parts/NoseCone.h"
#include "src/app/services/GameManager.h"
#include "src/parts/geometry/PolygonCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PolygonOutlineCollider.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using engine::Vector2;

class BenchFlightScene final : public Tavo::GameManager {
public:
    void ExitToMainMenu() override {}
};

Tavo::PolygonCollider* Follow(const bench_parts::ConePart& cone) {
    auto* collider = cone.pipe->sceneObject()->AddComponent<Tavo::PolygonCollider>();
    collider->polygon = cone.pipe;
    collider->Initialize();
    return collider;
}

float Area(const std::vector<Vector2>& outline) {
    float area = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[(i + 1) % outline.size()];
        area += (a.x * b.y - b.x * a.y) / 2.0f;
    }
    return std::abs(area);
}

float PiecesArea(const engine::PolygonOutlineCollider& collider) {
    float area = 0.0f;
    for (const std::vector<Vector2>& piece : collider.pieces()) area += Area(piece);
    return area;
}

void Fail(const char* message) {
    std::fprintf(stderr, "%s\n", message);
    std::exit(1);
}

void Check(const Tavo::PolygonCollider& reduced, const Tavo::PolygonCollider& full) {
    for (const Tavo::PolygonCollider* collider : {&reduced, &full}) {
        if (!collider->collider_Polygon || collider->collider_Box)
            Fail("a curve pipe needs a polygon collider");
        if (collider->collider_Polygon->points() != collider->polygon->polygonFast->vertices())
            Fail("the collider does not hold the physics outline");
    }
    if (full.polygon->polygonFast != full.polygon->polygon) Fail("the reference must use the full outline");
    if (reduced.collider_Polygon->points().size() >= full.collider_Polygon->points().size())
        Fail("the reduced outline has no fewer points");
    // Each collider's pieces tile its own outline: no area lost or doubled.
    for (const Tavo::PolygonCollider* collider : {&reduced, &full}) {
        const float pieces = PiecesArea(*collider->collider_Polygon);
        const float outline = Area(collider->collider_Polygon->points());
        if (std::abs(pieces - outline) > 1e-3f * outline) {
            std::fprintf(stderr, "pieces cover %g of an outline of %g\n", pieces, outline);
            Fail("the convex pieces do not tile the outline");
        }
    }
}

void Rebuild(benchmark::State& state, bool reduce) {
    engine::HeadlessDriver driver;
    engine::SceneObject::Create("Flight")->AddComponent<BenchFlightScene>();
    Tavo::PolygonCollider* collider = Follow(bench_parts::MakeCone(reduce));
    {
        Tavo::PolygonCollider* other = Follow(bench_parts::MakeCone(!reduce));
        Check(reduce ? *collider : *other, reduce ? *other : *collider);
    }
    for (auto _ : state) {
        collider->RebuildCollider();
        benchmark::DoNotOptimize(collider->collider_Polygon->pieces().data());
    }
    state.counters["points"] = static_cast<double>(collider->collider_Polygon->points().size());
    state.counters["pieces"] = static_cast<double>(collider->collider_Polygon->pieces().size());
    state.counters["area"] = PiecesArea(*collider->collider_Polygon);
    Tavo::GameManager::main = nullptr;
}

void PolygonColliderFromReducedOutline(benchmark::State& state) {
    Rebuild(state, true);
}
void PolygonColliderFromFullOutline(benchmark::State& state) {
    Rebuild(state, false);
}

}  // namespace

BENCHMARK(PolygonColliderFromReducedOutline)->Unit(benchmark::kMicrosecond);
BENCHMARK(PolygonColliderFromFullOutline)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
