// Surface snapping of one held unit tank, and of a held row of ten, over 100- and 1000-part designs (unit
// tanks side by side in rows of ten): SnapBySurfaces with its cell hash and bounds-first overlap test, beside
// a plain snap that matches every held segment with every rocket segment and tests every obstacle piece. Two
// requests: just above the top row (the first candidate fits) and inside the design (every candidate
// overlaps, so each is tested). The candidate collection alone is timed the same way. Both give the same
// moves and the same place, checked once before timing.
#include "bench/world/CheckedMain.h"
#include "src/builds/BuildFields.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/parts/Part.h"
#include "src/parts/PartFields.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "src/parts/geometry/Polygon.h"
#include "src/parts/geometry/SurfaceData.h"
#include "src/parts/geometry/Surfaces.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace Tavo;
using engine::Vector2;
using Parts = std::vector<Part*>;

constexpr int kColumns = 10;

Part* Tank(Vector2 position) {
    Part* part = testing::StandInRockets::MakePart("Tank");
    part->SetPosition(position);
    auto* outline = engine::SceneObject::Create("Outline", part->transform())->AddComponent<CustomPolygon>();
    outline->polygonVertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    outline->Output();
    return part;
}

PartGrid* MakeGrid() {
    engine::SceneObject* object = engine::SceneObject::Create("Grid");
    auto* grid = object->AddComponent<PartGrid>();
    grid->partsHolder = object->AddComponent<PartHolder>();
    return grid;
}

struct Design {
    Design(int count, int held) : rows(count / kColumns) {
        build = engine::SceneObject::Create("Build Grid")->AddComponent<BuildGrid>();
        build->activeGrid = MakeGrid();
        Parts parts;
        for (int i = 0; i < count; ++i)
            parts.push_back(Tank({static_cast<float>(i % kColumns), static_cast<float>(i / kColumns)}));
        build->activeGrid->AddParts(parts);
        hold = engine::SceneObject::Create("Hold")->AddComponent<HoldGrid>();
        hold->holdGrid = MakeGrid();
        hold->buildGrid = build;
        Parts carried;
        for (int i = 0; i < held; ++i) carried.push_back(Tank({static_cast<float>(i), 0}));
        hold->holdGrid->AddParts(carried);
        x = held == 1 ? 4.3f : 0.3f;
    }
    Vector2 Above() const { return {x, static_cast<float>(rows) + 0.05f}; }
    Vector2 Inside() const { return {x, static_cast<float>(rows / 2) + 0.05f}; }
    const Parts& Active() const { return build->activeGrid->partsHolder->parts; }
    const Parts& Held() const { return hold->holdGrid->partsHolder->parts; }

    int rows;
    float x;
    BuildGrid* build;
    HoldGrid* hold;
};

struct Scene {
    Scene() {
        PartFields::Register();
        BuildFields::Register();
        for (const int parts : {100, 1000})
            for (const int held : {1, kColumns}) designs.push_back(std::make_unique<Design>(parts, held));
    }
    Design& Of(int parts, int held) { return *designs[(parts == 100 ? 0 : 2) + (held == 1 ? 0 : 1)]; }

    engine::HeadlessDriver driver;
    std::vector<std::unique_ptr<Design>> designs;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

std::vector<Line2> AttachmentSegments(const Parts& parts) {
    std::vector<Line2> segments;
    for (SurfaceData* module : PartGridUtility::GetModulesOfParts<SurfaceData>(parts)) {
        if (!module->Attachment()) continue;
        for (const auto& chain : module->surfaces()) {
            const std::vector<Line2> own = chain->GetSurfacesWorld();
            segments.insert(segments.end(), own.begin(), own.end());
        }
    }
    return segments;
}

// Every held segment, reversed, against every rocket segment.
std::vector<HoldMove> PlainMoves(const Design& design) {
    std::vector<HoldMove> moves;
    const std::vector<Line2> build = AttachmentSegments(design.Active());
    for (Line2 held : AttachmentSegments(design.Held())) {
        held.Reverse();
        for (const Line2& segment : build) HoldGrid::MatchSurfacePair(moves, segment, held);
    }
    return moves;
}

bool PlainOverlaps(Design& design, const HoldMove& move, const std::vector<ConvexPolygon>& obstacles) {
    engine::Transform& origin = *design.hold->holdGrid->transform();
    const engine::Vector3 position = origin.localPosition();
    const engine::Quaternion rotation = origin.localRotation();
    design.hold->ApplyMove(move);
    const bool overlaps = Polygon::Intersect(PartGridUtility::GetAllBuildColliderPieces(design.Held()),
                                             obstacles, PartGridUtility::kOverlapTolerance);
    origin.SetLocalPositionAndRotation(position, rotation);
    return overlaps;
}

void PlainSnap(Design& design, Vector2 position) {
    engine::Transform& origin = *design.hold->holdGrid->transform();
    design.hold->ApplyMove(HoldMove(position, origin.position().XY(), 0.0f));
    std::vector<HoldMove> moves = PlainMoves(design);
    std::stable_sort(moves.begin(), moves.end(),
                     [](const HoldMove& a, const HoldMove& b) { return a.distance < b.distance; });
    const std::vector<ConvexPolygon> obstacles = PartGridUtility::GetAllBuildColliderPieces(design.Active());
    for (const HoldMove& move : moves) {
        if (!PlainOverlaps(design, move, obstacles)) {
            design.hold->ApplyMove(move);
            return;
        }
    }
}

void Fail(const char* what, int parts, int held) {
    std::fprintf(stderr, "HoldGridSurfaceSnapBench: %d parts, %d held: %s\n", parts, held, what);
    std::exit(1);
}

auto Key(const HoldMove& m) {
    return std::make_tuple(m.distance, m.target.x, m.target.y, m.source.x, m.source.y, m.angle);
}

std::vector<HoldMove> Sorted(std::vector<HoldMove> moves) {
    std::sort(moves.begin(), moves.end(),
              [](const HoldMove& a, const HoldMove& b) { return Key(a) < Key(b); });
    return moves;
}

struct Place {
    engine::Vector3 position;
    engine::Quaternion rotation;
    bool operator==(const Place& o) const {
        return position.x == o.position.x && position.y == o.position.y && rotation.z == o.rotation.z &&
               rotation.w == o.rotation.w;
    }
};

Place PlaceOf(const Design& design) {
    const engine::Transform& origin = *design.hold->holdGrid->transform();
    return {origin.localPosition(), origin.localRotation()};
}

void Check() {
    for (const auto& [parts, held] :
         {std::pair(100, 1), std::pair(1000, 1), std::pair(100, 10), std::pair(1000, 10)}) {
        Design& design = TheScene().Of(parts, held);
        for (const Vector2 request : {design.Above(), design.Inside()}) {
            design.hold->ApplyMove(HoldMove(request, design.hold->holdGrid->transform()->position().XY(), 0));
            std::vector<HoldMove> hashed;
            design.hold->CollectSurfaceMoves(hashed);
            const std::vector<HoldMove> plain = PlainMoves(design);
            if (hashed.empty()) Fail("no candidates", parts, held);
            const std::vector<HoldMove> a = Sorted(hashed);
            const std::vector<HoldMove> b = Sorted(plain);
            if (a.size() != b.size() ||
                !std::equal(a.begin(), a.end(), b.begin(),
                            [](const HoldMove& x, const HoldMove& y) { return Key(x) == Key(y); }))
                Fail("the hash and all pairs find different moves", parts, held);
            const std::vector<ConvexPolygon> obstacles =
                PartGridUtility::GetAllBuildColliderPieces(design.Active());
            for (const HoldMove& move : hashed)
                if (design.hold->MoveOverlaps(move, obstacles) != PlainOverlaps(design, move, obstacles))
                    Fail("the bounds-first overlap test answers differently", parts, held);

            design.hold->SnapBySurfaces(request);
            const Place game = PlaceOf(design);
            PlainSnap(design, request);
            if (!(game == PlaceOf(design))) Fail("the snaps end in different places", parts, held);
            const bool stayed = game.position.x == request.x && game.position.y == request.y;
            if (stayed != (request.y != design.Above().y))
                Fail("the snap should seat above, not inside", parts, held);
        }
    }
}

// Design parts, held parts.
void Sizes(benchmark::internal::Benchmark* b) {
    for (const int held : {1, kColumns})
        for (const int parts : {100, 1000}) b->Args({parts, held});
}

void BM_CollectSurfaceMoves_Game(benchmark::State& state) {
    Design& design = TheScene().Of(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    design.hold->SnapBySurfaces(design.Above());
    for (auto _ : state) {
        std::vector<HoldMove> moves;
        design.hold->CollectSurfaceMoves(moves);
        benchmark::DoNotOptimize(moves.data());
    }
}
BENCHMARK(BM_CollectSurfaceMoves_Game)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

void BM_CollectSurfaceMoves_Plain(benchmark::State& state) {
    Design& design = TheScene().Of(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    design.hold->SnapBySurfaces(design.Above());
    for (auto _ : state) {
        std::vector<HoldMove> moves = PlainMoves(design);
        benchmark::DoNotOptimize(moves.data());
    }
}
BENCHMARK(BM_CollectSurfaceMoves_Plain)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

template <bool kInside>
void BM_SnapBySurfaces_Game(benchmark::State& state) {
    Design& design = TheScene().Of(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const Vector2 request = kInside ? design.Inside() : design.Above();
    for (auto _ : state) design.hold->SnapBySurfaces(request);
}
BENCHMARK(BM_SnapBySurfaces_Game<false>)
    ->Name("BM_SnapBySurfaces_Game/above")
    ->Apply(Sizes)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapBySurfaces_Game<true>)
    ->Name("BM_SnapBySurfaces_Game/inside")
    ->Apply(Sizes)
    ->Unit(benchmark::kMicrosecond);

template <bool kInside>
void BM_SnapBySurfaces_Plain(benchmark::State& state) {
    Design& design = TheScene().Of(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const Vector2 request = kInside ? design.Inside() : design.Above();
    for (auto _ : state) PlainSnap(design, request);
}
BENCHMARK(BM_SnapBySurfaces_Plain<false>)
    ->Name("BM_SnapBySurfaces_Plain/above")
    ->Apply(Sizes)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapBySurfaces_Plain<true>)
    ->Name("BM_SnapBySurfaces_Plain/inside")
    ->Apply(Sizes)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, Check);
}
