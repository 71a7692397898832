// The research panel's tree of 300 upgrades (each with up to three children, a quarter bought): CreateTrees
// building every node and line, and the layout alone (GetNodePosition of every element, a walk up the
// parents each), beside a plain top-down pass that places each child from its parent's position and counts
// the line segments; and GetProgress beside a plain sum over the flat list of items. Positions and counts
// are checked to agree once before timing.
#include "bench/world/CheckedMain.h"
#include "src/career/CareerManager.h"
#include "src/career/UpgradeAsset.h"
#include "tests/career/CareerWorld.h"
#include "tests/career/hub/TechTreePanel.h"

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

// Compares the game's tree builder with a direct pass over the same elements. One Fixture, made on
// first use, holds the records, the career world and the panel, and Check and all timed functions
// share it. Check builds the tree and compares nodes, lines and progress with PlainPlace and
// PlainProgress. The creation benchmark empties and refills the same panel, so it has to leave a
// complete tree behind for the ones that follow.
constexpr int kElements = 300;
constexpr int kChildren = 3;
// Given to the panel and also used by PlainPlace for its vertical spacing, so both sides work with
// one node size.
const Vector2 kNodeSize{100, 60};  // the panel fixture's parts node, pivot in the middle

std::string Name(int i) {
    return "U" + std::to_string(i);
}
// Numbers the tree level by level: 1, 2 and 3 hang from 0, 4 to 6 from 1, and 299 from 99. A
// parent's index is thus below its child's. Index 0 would yield itself, so callers treat the root
// separately.
int ParentOf(int i) {
    return (i - 1) / kChildren;
}

std::map<std::string, std::string> Records() {
    std::map<std::string, std::string> files{{"Career_PartPacks/Basics.record.json", testing::PackRecord(0)}};
    for (int i = 0; i < kElements; ++i)
        files["Career/" + Name(i) + ".record.json"] = testing::UpgradeRecord(i);
    return files;
}

// Children spread left, centre (default anchor) and right of their parent.
Vector2 Anchor(int i) {
    // The root and every middle child keep the default anchor of -1, -1. Of the root's children, 1
    // gets x = -150, 2 the default and 3 gets x = 150.
    if (i == 0) return {-1, -1};
    const int side = (i - 1) % kChildren;
    return side == 1 ? Vector2{-1, -1} : Vector2{side == 0 ? -150.0f : 150.0f, -1};
}

// Members are built in this order, so the record files are in place before the career world and
// the panel are made.
struct Fixture {
    engine::HeadlessDriver driver;
    testing::ResourceFolder resources{Records()};
    testing::CareerWorld world;
    testing::TechTreePanel panel{kNodeSize};
    std::vector<TT_Element> elements;

    Fixture() {
        for (int i = 0; i < kElements; ++i)
            elements.push_back(testing::Element(Name(i), i == 0 ? "" : Name(ParentOf(i)), Anchor(i)));
        std::vector<std::string> bought;
        // Buys 0, 4, 8 up to 296, which makes 75 of the 300 upgrades.
        for (int i = 0; i < kElements; i += 4) bought.push_back(Name(i));
        world.Bought({}, bought);
        panel.tree->elements = elements;
        panel.view->roots = {{Name(0), {200, -300}}};
    }
    // Destruction has to be immediate: the loop ends when the child count reaches zero, and a
    // deferred destroy would leave the count unchanged.
    void Clear() {
        engine::Transform& holder = panel.Holder();
        while (holder.childCount() > 0)
            engine::DestroyImmediate(holder.GetChild(holder.childCount() - 1)->sceneObject());
    }
    // Empties the holder first, so a rebuild does not add a second set of nodes and lines to the
    // old one.
    void Build() {
        Clear();
        panel.builder->CreateTrees({panel.view});
    }
};

// Built on the first call and kept until the program ends, so changes made by one benchmark are
// seen by the next.
Fixture& The() {
    static Fixture fixture;
    return fixture;
}

// The plain layout: elements come parents first, so one pass places every child from its parent.
struct PlainLayout {
    std::vector<Vector2> positions;
    int segments = 0;
};

// Needs at least one element, with parents ahead of their children in ParentOf's numbering.
PlainLayout PlainPlace(const std::vector<TT_Element>& elements, Vector2 root) {
    PlainLayout out;
    out.positions.resize(elements.size());
    // The root sits half a node height above the given point: 200, -300 becomes 200, -270.
    out.positions[0] = root + Vector2{0, kNodeSize.y * 0.5f};
    for (std::size_t i = 1; i < elements.size(); ++i) {
        const std::size_t parent = static_cast<std::size_t>(ParentOf(static_cast<int>(i)));
        const Vector2 offset = elements[i].GetOffset();
        // The parent's position is already final here. Each child adds its own offset and a full
        // node height of 60.
        out.positions[i] = out.positions[parent] + offset + Vector2{0, kNodeSize.y};
        // A child nearly straight above its parent needs one segment, and one further to the side
        // needs three. The root has no line, so counting begins at index 1.
        out.segments += std::abs(offset.x) <= TechTreeBuilder::kLineWidth ? 1 : 3;
    }
    return out;
}

// Returns the completed value first and the total second, the order in which Check reads
// GetProgress.
std::pair<std::int32_t, std::int32_t> PlainProgress(
    const std::vector<std::shared_ptr<const I_TechTreeData>>& items) {
    std::int32_t complete = 0, total = 0;
    for (const auto& item : items) {
        const std::int32_t value = item->Value();
        total += value;
        if (item->IsComplete()) complete += value;
    }
    return {complete, total};
}

// Looks the items up through the panel's dictionary, where at() throws if a name is absent. The
// returned list spares the plain sum any lookups.
std::vector<std::shared_ptr<const I_TechTreeData>> Items(const Fixture& f) {
    std::vector<std::shared_ptr<const I_TechTreeData>> items;
    for (int i = 0; i < kElements; ++i) items.push_back(f.panel.tree->elements_Dictionary.at(Name(i))->asset);
    return items;
}

// Ends the process, so code after a failed test does not run; Check relies on this when a node is
// null.
void Fail(const char* what) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::exit(1);
}

// Builds the tree before any comparison, with the default log sink off for the build alone.
void Check() {
    engine::Log::SetDefaultSinkEnabled(false);
    Fixture& f = The();
    f.Build();
    engine::Log::SetDefaultSinkEnabled(true);
    const PlainLayout plain = PlainPlace(f.elements, f.panel.view->roots[0].position);
    if (static_cast<int>(f.panel.Lines().size()) != plain.segments) Fail("line segment counts differ");
    for (int i = 0; i < kElements; ++i) {
        const TechTreeNode* node = f.panel.Node(Name(i));
        if (!node) Fail("a node is missing");
        const engine::Vector3 at = node->transform()->localPosition();
        if (std::abs(at.x - plain.positions[i].x) > 1e-2f || std::abs(at.y - plain.positions[i].y) > 1e-2f)
            Fail("node positions differ");
        // GetNodePosition leaves out the root's place in the view, so it is added before comparing
        // with the node.
        const Vector2 walked =
            f.panel.builder->GetNodePosition(*f.panel.tree->elements_Dictionary.at(Name(i)), false) +
            f.panel.view->roots[0].position;
        if (std::abs(walked.x - at.x) > 1e-3f || std::abs(walked.y - at.y) > 1e-3f)
            Fail("layout positions differ");
    }
    const auto game = TechTreeBuilder::GetProgress(*f.panel.view);
    // Fixed numbers are tested as well as agreement, so a mistake common to both sums still fails:
    // the total must be 300 and the completed part 303 / 4 = 75.
    if (game != PlainProgress(Items(f)) || game.second != kElements || game.first != (kElements + 3) / 4)
        Fail("progress counts differ");
}

// Clearing happens with the clock stopped, so only CreateTrees is timed, each time on an empty
// holder.
void BM_CreateTrees_Game(benchmark::State& state) {
    Fixture& f = The();
    for (auto _ : state) {
        state.PauseTiming();
        f.Clear();
        state.ResumeTiming();
        f.panel.builder->CreateTrees({f.panel.view});
    }
    f.Build();  // left whole for the benchmarks below; the timed loop has ended
}

void BM_CreateTrees_Plain(benchmark::State& state) {
    const Fixture& f = The();
    for (auto _ : state) {
        PlainLayout layout = PlainPlace(f.elements, f.panel.view->roots[0].position);
        benchmark::DoNotOptimize(layout);
    }
}

void BM_NodePositions_Game(benchmark::State& state) {
    const Fixture& f = The();
    // Elements are looked up by name before the loop, so the timing covers the walks up the
    // parents and not the dictionary.
    std::vector<const TT_Element*> linked;
    for (int i = 0; i < kElements; ++i) linked.push_back(f.panel.tree->elements_Dictionary.at(Name(i)));
    std::vector<Vector2> positions(kElements);
    for (auto _ : state) {
        for (int i = 0; i < kElements; ++i)
            positions[i] = f.panel.builder->GetNodePosition(*linked[i], false);
        benchmark::DoNotOptimize(positions.data());
    }
}

void BM_GetProgress_Game(benchmark::State& state) {
    const Fixture& f = The();
    for (auto _ : state) benchmark::DoNotOptimize(TechTreeBuilder::GetProgress(*f.panel.view));
}

void BM_GetProgress_Plain(benchmark::State& state) {
    const auto items = Items(The());
    for (auto _ : state) benchmark::DoNotOptimize(PlainProgress(items));
}

// Benchmarks run in the order they are registered, so this one's final Build comes before those
// that read the tree.
BENCHMARK(BM_CreateTrees_Game)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateTrees_Plain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NodePositions_Game)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetProgress_Game)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetProgress_Plain)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Tavo

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, Tavo::Check);
}
