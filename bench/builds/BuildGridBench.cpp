// The build grid's overlap searches on 100- and 1000-part designs (unit boxes side by side in rows of ten,
// touching but not overlapping): DeactivateOverlappedParts after three parts were dropped over the rows,
// ActivateFreeParts of twenty inactive parts (some over the rows, some overlapping each other off them) and
// GetOverlappedInactiveParts of three parts over an inactive design. Each runs beside a plain version that
// tests every pair of parts with Polygon::Intersect and moves the parts it picks the same way. Both pick the
// same parts, checked once before timing. The moving operations are put back outside the timed part.
#include "bench/world/CheckedMain.h"
#include "src/builds/BuildFields.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/PartGrid.h"
#include "src/parts/Part.h"
#include "src/parts/PartFields.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "src/parts/geometry/Polygon.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

using namespace Tavo;
using engine::Vector2;
using Parts = std::vector<Part*>;

// Also the divisor that turns a part count into rows: 100 parts give 10 rows, 1000 give 100.
constexpr int kColumns = 10;

// A part whose outline is one rectangle, with the part's position at its lower left corner. The
// corners run counterclockwise from there, and Output is called only after they are set.
Part* Box(Vector2 position, Vector2 size = {1, 1}) {
    Part* part = testing::StandInRockets::MakePart("Part");
    part->SetPosition(position);
    auto* outline = engine::SceneObject::Create("Outline", part->transform())->AddComponent<CustomPolygon>();
    outline->polygonVertices = {{0, 0}, {size.x, 0}, size, {0, size.y}};
    outline->Output();
    return part;
}

// Unit boxes filled row by row from the origin: box 23 stands at column 3, row 2. Neighbours share
// an edge, which must not count as an overlap.
Parts Rows(int count) {
    Parts parts;
    for (int i = 0; i < count; ++i)
        parts.push_back(Box({static_cast<float>(i % kColumns), static_cast<float>(i / kColumns)}));
    return parts;
}

PartGrid* MakeGrid() {
    engine::SceneObject* object = engine::SceneObject::Create("Grid");
    auto* grid = object->AddComponent<PartGrid>();
    grid->partsHolder = object->AddComponent<PartHolder>();
    return grid;
}

BuildGrid* MakeBuildGrid() {
    auto* build = engine::SceneObject::Create("Build Grid")->AddComponent<BuildGrid>();
    build->activeGrid = MakeGrid();
    build->inactiveGrid = MakeGrid();
    return build;
}

// Hands out the grid's live list, not a copy. Whoever moves parts while using it has to copy it
// first, or the list changes underneath.
const Parts& ActiveOf(const BuildGrid& build) {
    return build.activeGrid->partsHolder->parts;
}
const Parts& InactiveOf(const BuildGrid& build) {
    return build.inactiveGrid->partsHolder->parts;
}

// The plain picks: every part against every piece.
bool PlainOverlap(Part& part, const std::vector<ConvexPolygon>& against) {
    return Polygon::Intersect(part.GetBuildColliderPolygons(false), against,
                              PartGridUtility::kOverlapTolerance);
}

// The pieces of `against` are gathered once, then each part is tested against all of them. The
// result keeps the order of `parts`, which the check relies on when it compares whole lists.
Parts PlainOverlapping(const Parts& parts, const Parts& against, const std::unordered_set<Part*>& skip) {
    const std::vector<ConvexPolygon> pieces = PartGridUtility::GetAllBuildColliderPieces(against);
    Parts found;
    for (Part* part : parts)
        if (!skip.contains(part) && PlainOverlap(*part, pieces)) found.push_back(part);
    return found;
}

// Greedy and dependent on order: a candidate is kept if it overlaps no active piece and none of
// the candidates kept before it. Of two that overlap each other, the earlier one wins.
Parts PlainFree(const Parts& candidates, const Parts& active) {
    const std::vector<ConvexPolygon> pieces = PartGridUtility::GetAllBuildColliderPieces(active);
    Parts kept;
    for (Part* candidate : candidates) {
        if (PlainOverlap(*candidate, pieces)) continue;
        // Only kept candidates block later ones. One that was turned down for lying over the
        // active parts takes no room.
        if (std::any_of(kept.begin(), kept.end(), [candidate](Part* earlier) {
                return PartGridUtility::PartsOverlap(*candidate, *earlier);
            }))
            continue;
        kept.push_back(candidate);
    }
    return kept;
}

// Moves the parts as the build grid does once it picked them.
void Move(BuildGrid& build, const Parts& parts, bool toActive) {
    // With nothing picked, the build grid is not touched at all.
    if (parts.empty()) return;
    build.RemoveParts(false, false, parts);
    build.AddParts(toActive, false, false, parts);
}

// The dropped parts are on the active grid themselves, so they are also passed as the skip set;
// otherwise each would be found overlapping itself. The picks are a list of their own, complete
// before Move changes the active grid.
Parts PlainDeactivate(BuildGrid& build, const Parts& newParts) {
    const Parts picked = PlainOverlapping(ActiveOf(build), newParts, {newParts.begin(), newParts.end()});
    Move(build, picked, false);
    return picked;
}

Parts PlainActivateFree(BuildGrid& build, const Parts& candidates) {
    const Parts picked = PlainFree(candidates, ActiveOf(build));
    Move(build, picked, true);
    return picked;
}

// Puts the parts that left the grid back at its end.
void PutBack(BuildGrid& build, const Parts& parts, bool toActive) {
    // `toActive` names the move being undone: true means the parts had gone to the active grid, so
    // they are taken off it and added to the inactive one. The parts keep their order among
    // themselves, so a second search meets them in the same sequence as the first.
    PartGrid& from = toActive ? *build.activeGrid : *build.inactiveGrid;
    PartGrid& to = toActive ? *build.inactiveGrid : *build.activeGrid;
    from.RemoveParts(parts);
    to.AddParts(parts);
}

// Three separate build grids, one per operation, so that moving parts for one benchmark does not
// change what another one searches.
struct Design {
    explicit Design(int count) {
        const float rows = static_cast<float>(count / kColumns);
        // Half offsets make each box lie across several row boxes. For 100 parts, (0.5, 0.5)
        // covers four, (4.5, 5) covers two because its y falls on a row edge, and (8.5, 8.5)
        // covers four: ten in all. The 1000-part design also gives ten.
        const Vector2 over[] = {{0.5f, 0.5f}, {4.5f, rows / 2.0f}, {8.5f, rows - 1.5f}};

        deactivate = MakeBuildGrid();
        deactivate->activeGrid->AddParts(Rows(count));
        for (Vector2 at : over) dropped.push_back(Box(at));
        // Added after the rows, as parts that have just been dropped on the active grid.
        deactivate->activeGrid->AddParts(dropped);

        activate = MakeBuildGrid();
        activate->activeGrid->AddParts(Rows(count));
        // Ten candidates spread over the height of the design, each shifted 0.3 to the right and
        // so lying over row boxes. None of them can be freed.
        for (int i = 0; i < 10; ++i)
            candidates.push_back(
                Box({static_cast<float>(i % kColumns) + 0.3f, rows * static_cast<float>(i) / 10.0f}));
        // Candidates 0 and 1 stand at x -3 and -3.5 with the same y, so they overlap by half a
        // unit. The next pair is two units higher and clear of them. Five pairs give five parts
        // that can be freed, the first of each.
        for (int i = 0; i < 10; ++i)  // pairs overlapping each other, left of the rows
            candidates.push_back(
                Box({-3.0f - static_cast<float>(i % 2) * 0.5f, static_cast<float>(i / 2) * 2.0f}));
        activate->inactiveGrid->AddParts(candidates);

        // Here the rows are the inactive parts, and the query boxes are put on no grid, so the
        // search has no part of its own to skip.
        inactive = MakeBuildGrid();
        inactive->inactiveGrid->AddParts(Rows(count));
        for (Vector2 at : over) query.push_back(Box(at));
    }

    BuildGrid* deactivate;
    Parts dropped;
    BuildGrid* activate;
    Parts candidates;
    BuildGrid* inactive;
    Parts query;
};

// The driver is declared first, so the engine exists before the constructor body registers fields
// and creates parts, and it is destroyed after the designs.
struct Scene {
    Scene() {
        PartFields::Register();
        BuildFields::Register();
        small = std::make_unique<Design>(100);
        large = std::make_unique<Design>(1000);
    }
    // Anything other than 100 gets the large design, so a new size needs its own design here.
    Design& Of(int parts) { return parts == 100 ? *small : *large; }

    engine::HeadlessDriver driver;
    std::unique_ptr<Design> small;
    std::unique_ptr<Design> large;
};

// Built on the first call and shared by the check and all the benchmarks. Each of them therefore
// has to put back the parts it moved before the next one starts.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Does not return, so the checks after a failed one are not reached.
void Fail(const char* what, int parts) {
    std::fprintf(stderr, "BuildGridBench: %d parts: %s\n", parts, what);
    std::exit(1);
}

// Runs the game's operation, puts the parts back, runs the plain one on the same design and
// compares the picks with their order. Both sizes are checked, and the grids are left ready for
// timing.
void Check() {
    for (int count : {100, 1000}) {
        Design& design = TheScene().Of(count);

        BuildGrid& d = *design.deactivate;
        const Parts before = InactiveOf(d);
        d.DeactivateOverlappedParts(true, false, design.dropped);
        // A copy, since PutBack empties the inactive grid before the plain version runs.
        const Parts game = InactiveOf(d);
        PutBack(d, game, false);
        const Parts plain = PlainDeactivate(d, design.dropped);
        PutBack(d, plain, false);
        // The inactive grid has to start empty, because its whole content is taken as what the
        // call moved.
        if (!before.empty() || game != plain) Fail("DeactivateOverlappedParts picks differ", count);
        // Guards the set-up itself: two searches that both found nothing would agree, yet measure
        // little. The three boxes cover ten parts.
        if (game.size() < 3 || game.size() > 12) Fail("the dropped parts should cover a few", count);

        BuildGrid& a = *design.activate;
        a.ActivateFreeParts(design.candidates, false);
        // ActivateFreeParts is not asked for its picks, so they are collected from the active grid
        // by looking for candidates there.
        Parts freed;
        for (Part* part : ActiveOf(a))
            if (std::find(design.candidates.begin(), design.candidates.end(), part) !=
                design.candidates.end())
                freed.push_back(part);
        PutBack(a, freed, true);
        const Parts plainFreed = PlainActivateFree(a, design.candidates);
        PutBack(a, plainFreed, true);
        if (freed != plainFreed) Fail("ActivateFreeParts picks differ", count);
        // Ten candidates lie over the rows and five lose to their partner, which leaves five of
        // the twenty.
        if (freed.size() != 5) Fail("one of each overlapping pair should be freed", count);

        BuildGrid& i = *design.inactive;
        const Parts overlapped = i.GetOverlappedInactiveParts(design.query);
        if (overlapped != PlainOverlapping(InactiveOf(i), design.query, {}))
            Fail("GetOverlappedInactiveParts picks differ", count);
        if (overlapped.size() < 3 || overlapped.size() > 12) Fail("the query should overlap a few", count);
    }
}

void BM_DeactivateOverlappedParts_Game(benchmark::State& state) {
    Design& design = TheScene().Of(static_cast<int>(state.range(0)));
    BuildGrid& build = *design.deactivate;
    for (auto _ : state) {
        build.DeactivateOverlappedParts(true, false, design.dropped);
        state.PauseTiming();
        // The list is copied before the call, since PutBack removes parts from the very list it
        // would otherwise be reading. Without this step, the next iteration would find the covered
        // parts already gone.
        PutBack(build, Parts(InactiveOf(build)), false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeactivateOverlappedParts_Game)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_DeactivateOverlappedParts_Plain(benchmark::State& state) {
    Design& design = TheScene().Of(static_cast<int>(state.range(0)));
    BuildGrid& build = *design.deactivate;
    for (auto _ : state) {
        PlainDeactivate(build, design.dropped);
        state.PauseTiming();
        PutBack(build, Parts(InactiveOf(build)), false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeactivateOverlappedParts_Plain)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ActivateFreeParts_Game(benchmark::State& state) {
    Design& design = TheScene().Of(static_cast<int>(state.range(0)));
    BuildGrid& build = *design.activate;
    // Built before the loop and used only while the clock is paused, to tell freed candidates from
    // the row parts already on the active grid.
    const std::unordered_set<Part*> candidates(design.candidates.begin(), design.candidates.end());
    for (auto _ : state) {
        build.ActivateFreeParts(design.candidates, false);
        state.PauseTiming();
        Parts freed;
        for (Part* part : ActiveOf(build))
            if (candidates.contains(part)) freed.push_back(part);
        PutBack(build, freed, true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ActivateFreeParts_Game)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ActivateFreeParts_Plain(benchmark::State& state) {
    Design& design = TheScene().Of(static_cast<int>(state.range(0)));
    BuildGrid& build = *design.activate;
    for (auto _ : state) {
        // The plain version returns what it moved, so no search is needed before putting the parts
        // back.
        const Parts freed = PlainActivateFree(build, design.candidates);
        state.PauseTiming();
        PutBack(build, freed, true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ActivateFreeParts_Plain)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_GetOverlappedInactiveParts_Game(benchmark::State& state) {
    Design& design = TheScene().Of(static_cast<int>(state.range(0)));
    // This search moves nothing, so there is nothing to restore and the clock is not paused.
    for (auto _ : state) benchmark::DoNotOptimize(design.inactive->GetOverlappedInactiveParts(design.query));
}
BENCHMARK(BM_GetOverlappedInactiveParts_Game)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_GetOverlappedInactiveParts_Plain(benchmark::State& state) {
    Design& design = TheScene().Of(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainOverlapping(InactiveOf(*design.inactive), design.query, {}));
}
BENCHMARK(BM_GetOverlappedInactiveParts_Plain)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, Check);
}
