// The hold grid's snapping per pointer move: a held 2 x 1 part with four magnets dragged along the top of
// a 100- and a 1000-part rocket (unit boxes in rows of ten, a magnet at the bottom and the top centre of
// each) and through it. Per move: the magnet offsets sorted by length, the first one free of the rocket,
// else the 0.5 grid with its nudges. The game's SnapPosition rejects rocket outlines by their boxes first;
// the plain version beside it does the same steps testing every obstacle piece. Both give the same place
// for every move, checked once before timing. Most of a move goes to the magnet lookup both share, so the
// overlap test is also timed alone.
#include "bench/world/CheckedMain.h"
#include "src/builds/BuildFields.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/ColliderEntry.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/foundation/util/MathUtility.h"
#include "src/parts/Part.h"
#include "src/parts/PartFields.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "src/parts/geometry/Polygon.h"
#include "src/parts/modules/MagnetModule.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Tavo;
using engine::Vector2;
using Parts = std::vector<Part*>;

constexpr int kColumns = 10;

std::string Number(float v) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

Part* Box(Vector2 position, Vector2 size, const std::vector<Vector2>& magnets) {
    Part* part = testing::StandInRockets::MakePart("Part");
    part->SetPosition(position);
    auto* outline = engine::SceneObject::Create("Outline", part->transform())->AddComponent<CustomPolygon>();
    outline->polygonVertices = {{0, 0}, {size.x, 0}, size, {0, size.y}};
    outline->Output();
    auto* module = part->sceneObject()->AddComponent<MagnetModule>();
    for (Vector2 m : magnets) {
        MagnetPoint& point = module->points.emplace_back();
        point.position.x.input = Number(m.x);
        point.position.y.input = Number(m.y);
    }
    return part;
}

PartGrid* MakeGrid(const char* name) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    auto* grid = object->AddComponent<PartGrid>();
    grid->partsHolder = object->AddComponent<PartHolder>();
    return grid;
}

struct Rocket {
    explicit Rocket(engine::HeadlessDriver& driver, int count) {
        build = engine::SceneObject::Create("Build Grid")->AddComponent<BuildGrid>();
        build->activeGrid = MakeGrid("Active");
        build->inactiveGrid = MakeGrid("Inactive");
        hold = engine::SceneObject::Create("Hold")->AddComponent<HoldGrid>();
        hold->holdGrid = MakeGrid("Hold Grid");
        hold->buildGrid = build;
        driver.Step();  // the build grid starts its collider cache
        Parts parts;
        for (int i = 0; i < count; ++i)
            parts.push_back(Box({static_cast<float>(i % kColumns), static_cast<float>(i / kColumns)}, {1, 1},
                                {{0.5f, 0}, {0.5f, 1}}));
        build->activeGrid->AddParts(parts);
        Part* held = Box({0, 0}, {2, 1}, {{0.5f, 0}, {1.5f, 0}, {0.5f, 1}, {1.5f, 1}});
        hold->holdGrid->AddParts({held});
        held->transform()->SetLocalPosition({0, 0, 0});

        // Along the top within magnet reach, then through the upper rows, where the grid place overlaps.
        const float top = static_cast<float>(count / kColumns);
        for (int i = 0; i < 48; ++i) moves.push_back({-1.0f + 0.23f * static_cast<float>(i), top + 0.3f});
        for (int i = 0; i < 16; ++i) moves.push_back({0.6f * static_cast<float>(i), top - 1.8f});
    }

    BuildGrid* build;
    HoldGrid* hold;
    std::vector<Vector2> moves;
};

// The plain snapping: the same steps, every held piece against every obstacle piece.
bool PlainOverlapsAt(HoldGrid& hold, Vector2 q) {
    engine::Transform& t = *hold.holdGrid->transform();
    const engine::Vector3 before = t.position();
    t.SetPosition({q.x, q.y, before.z});
    const std::vector<ConvexPolygon> held = PartGridUtility::GetAllBuildColliderPieces(hold.HeldParts());
    t.SetPosition(before);
    for (const std::unique_ptr<ColliderEntry>& entry : hold.buildGrid->buildColliders)
        if (entry->convexPieces &&
            Polygon::Intersect(held, *entry->convexPieces, PartGridUtility::kOverlapTolerance))
            return true;
    return false;
}

Vector2 PlainSnap(HoldGrid& hold, Vector2 p) {
    engine::Transform& t = *hold.holdGrid->transform();
    t.SetPosition({p.x, p.y, t.position().z});
    const Vector2 grid = MathUtility::RoundToStep(p, HoldGrid::kGridStep);
    const auto heldMagnets = PartGridUtility::GetModulesOfParts<MagnetModule>(hold.HeldParts());
    if (heldMagnets.size() <= HoldGrid::kMaxMagnetModules) {
        std::vector<Vector2> offsets = MagnetModule::GetAllSnapOffsets(
            heldMagnets,
            PartGridUtility::GetModulesOfParts<MagnetModule>(hold.buildGrid->activeGrid->partsHolder->parts),
            HoldGrid::kMagnetSnapDistance);
        std::stable_sort(offsets.begin(), offsets.end(),
                         [](Vector2 a, Vector2 b) { return a.Magnitude() < b.Magnitude(); });
        for (Vector2 o : offsets)
            if (!PlainOverlapsAt(hold, p + o)) return p + o;
    }
    if (!PlainOverlapsAt(hold, grid)) return grid;
    Vector2 best = grid;
    float bestDistance = -1;
    for (Vector2 nudge : {Vector2{-0.4f, 0}, Vector2{0.4f, 0}, Vector2{0, 0.4f}, Vector2{0, -0.4f}}) {
        const Vector2 c = MathUtility::RoundToStep(p + nudge, HoldGrid::kGridStep);
        const float d = (c - p).SqrMagnitude();
        if ((bestDistance < 0 || d < bestDistance) && !PlainOverlapsAt(hold, c)) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

struct Scene {
    Scene() {
        PartFields::Register();
        BuildFields::Register();
        small = std::make_unique<Rocket>(driver, 100);
        large = std::make_unique<Rocket>(driver, 1000);
    }
    Rocket& Of(int parts) { return parts == 100 ? *small : *large; }

    engine::HeadlessDriver driver;
    std::unique_ptr<Rocket> small;
    std::unique_ptr<Rocket> large;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void Check() {
    for (int count : {100, 1000}) {
        Rocket& rocket = TheScene().Of(count);
        int magnetSnaps = 0;
        for (Vector2 p : rocket.moves) {
            const Vector2 game = rocket.hold->SnapPosition(p);
            const Vector2 plain = PlainSnap(*rocket.hold, p);
            if (game.x != plain.x || game.y != plain.y) {
                std::fprintf(stderr,
                             "HoldGridSnapBench: %d parts: (%g, %g) snaps to (%g, %g), plainly (%g, %g)\n",
                             count, p.x, p.y, game.x, game.y, plain.x, plain.y);
                std::exit(1);
            }
            if (game.y != MathUtility::RoundToStep(p, HoldGrid::kGridStep).y) ++magnetSnaps;
            const Vector2 grid = MathUtility::RoundToStep(p, HoldGrid::kGridStep);
            if (rocket.hold->OverlapsAt(grid, rocket.hold->GetObstacles()) !=
                PlainOverlapsAt(*rocket.hold, grid)) {
                std::fprintf(stderr, "HoldGridSnapBench: %d parts: the overlap at (%g, %g) differs\n", count,
                             grid.x, grid.y);
                std::exit(1);
            }
        }
        if (magnetSnaps < 10) {
            std::fprintf(stderr, "HoldGridSnapBench: %d parts: only %d moves left the grid\n", count,
                         magnetSnaps);
            std::exit(1);
        }
    }
}

void BM_SnapPosition_Game(benchmark::State& state) {
    Rocket& rocket = TheScene().Of(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (Vector2 p : rocket.moves) benchmark::DoNotOptimize(rocket.hold->SnapPosition(p));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rocket.moves.size()));
}
BENCHMARK(BM_SnapPosition_Game)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SnapPosition_Plain(benchmark::State& state) {
    Rocket& rocket = TheScene().Of(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (Vector2 p : rocket.moves) benchmark::DoNotOptimize(PlainSnap(*rocket.hold, p));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rocket.moves.size()));
}
BENCHMARK(BM_SnapPosition_Plain)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The overlap test alone, at each move's grid place: the part of a move that differs between the two.
void BM_OverlapsAt_Game(benchmark::State& state) {
    Rocket& rocket = TheScene().Of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto& obstacles = rocket.hold->GetObstacles();
        for (Vector2 p : rocket.moves)
            benchmark::DoNotOptimize(
                rocket.hold->OverlapsAt(MathUtility::RoundToStep(p, HoldGrid::kGridStep), obstacles));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rocket.moves.size()));
}
BENCHMARK(BM_OverlapsAt_Game)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_OverlapsAt_Plain(benchmark::State& state) {
    Rocket& rocket = TheScene().Of(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (Vector2 p : rocket.moves)
            benchmark::DoNotOptimize(
                PlainOverlapsAt(*rocket.hold, MathUtility::RoundToStep(p, HoldGrid::kGridStep)));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rocket.moves.size()));
}
BENCHMARK(BM_OverlapsAt_Plain)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, Check);
}
