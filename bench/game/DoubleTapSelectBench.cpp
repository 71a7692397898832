// A double tap on a 500-part build, which selects the tapped part's connected group: the build menus'
// way (joints of the whole grid, split into groups) beside a plain flood fill from the tapped part over
// the same joints.
#include "bench/world/CheckedMain.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/PartGrid.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartsLoader.h"
#include "src/world/PartPolygonHit.h"
#include "src/world/RocketManager.h"

#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

using namespace Tavo;

// Ten columns of fifty tanks give the 500 parts. CheckSameResults expects a group of exactly
// kTanksPerColumn, so the two counts can change freely, but the benchmark names and the spacing in
// Scene have to keep up with them.
constexpr int kColumns = 10;  // apart from each other
constexpr int kTanksPerColumn = 50;

// The driver is the first member, so it exists before the constructor body creates any scene
// object. The raw pointers are filled in there and stay the same for the whole run; only the
// selection changes between runs.
struct Scene {
    engine::HeadlessDriver driver{1.0f / 60.0f};
    BuildMenus* menus = nullptr;
    BuildSelector* selector = nullptr;
    PartHolder* active = nullptr;
    Part* tapped = nullptr;

    Scene() {
        engine::Log::SetDefaultSinkEnabled(false);
        GameLayers::RegisterFields();
        GeneratedAssets::AddResourceRoot();
        auto* loader = engine::SceneObject::Create("Parts")->AddComponent<PartsLoader>();
        engine::SceneObject* scene = engine::SceneObject::Create("Build");
        auto* manager = scene->AddComponent<BuildSceneManager>();
        auto* grid = scene->AddComponent<BuildGrid>();
        auto* activeGrid = engine::SceneObject::Create("Active")->AddComponent<PartGrid>();
        active = activeGrid->sceneObject()->AddComponent<PartHolder>();
        // The links are set by hand here: the active grid gets its holder, the build grid its
        // active grid, and the manager and menus the one selector that both ways of selecting
        // write to.
        activeGrid->partsHolder = active;
        grid->activeGrid = activeGrid;
        selector = scene->AddComponent<BuildSelector>();
        menus = scene->AddComponent<BuildMenus>();
        menus->selector = selector;
        manager->buildGrid = grid;
        manager->buildMenus = menus;
        manager->selector = selector;
        for (int column = 0; column < kColumns; ++column)
            for (int i = 0; i < kTanksPerColumn; ++i) {
                Part* part = loader->CreatePart(loader->partVariants.at("Fuel Tank_0_0"), false);
                // Columns stand at x 0, 3, up to 27, tanks at y 0 to 49. One unit apart within a
                // column lets neighbours join, three units between columns keeps the groups
                // separate.
                part->SetPosition({3.0f * static_cast<float>(column), static_cast<float>(i)});
                active->AddParts({part});
                // Column 5, tank 25, at x 15 and y 25: mid-column, so the group has to be followed
                // both up and down.
                if (column == kColumns / 2 && i == kTanksPerColumn / 2) tapped = part;
            }
        driver.Step();
    }

    // Two taps at one instant: the first toggles the part, the second takes (or drops) its group.
    void DoubleTap() {
        // Forgets the tap that ended the previous run. Otherwise the first tap here could pair
        // with it and act on the group at once.
        menus->lastClickedPart = nullptr;
        menus->OnPartClick(PartPolygonHit(tapped, nullptr));
        menus->OnPartClick(PartPolygonHit(tapped, nullptr));
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// The same joints, then a breadth-first walk from the tapped part; the group is selected the same way.
std::vector<Part*> PlainGroup(const std::vector<Part*>& parts, Part* start) {
    // Each joint is entered under both its parts, so the walk can cross it from either side. A
    // part without joints gets an empty list on lookup and forms a group of one.
    std::unordered_map<const Part*, std::vector<Part*>> next;
    for (const JointGroup::Joint& joint : RocketManager::GenerateJoints(parts)) {
        next[joint->a].push_back(joint->b);
        next[joint->b].push_back(joint->a);
    }
    // The group is also the queue: the index moves on while new parts are added at the end. An
    // index is needed because push_back may move the storage and break iterators. The start is
    // marked seen at once, so a neighbour can't add it again.
    std::vector<Part*> group{start};
    std::set<const Part*> seen{start};
    for (std::size_t i = 0; i < group.size(); ++i)
        for (Part* other : next[group[i]])
            if (seen.insert(other).second) group.push_back(other);
    return group;
}

void PlainDoubleTap(Scene& scene) {
    BuildSelector& selector = *scene.selector;
    // The two toggles cancel out, so the test below sees the selection as it was before the call.
    // From an empty selection the first call selects all 50 parts; the next finds them all
    // selected and drops them.
    selector.ToggleSelected(scene.tapped);
    selector.ToggleSelected(scene.tapped);
    const std::vector<Part*> group = PlainGroup(scene.active->parts, scene.tapped);
    if (std::all_of(group.begin(), group.end(), [&](const Part* p) { return selector.IsSelected(p); }))
        selector.Deselect(group);
    else
        selector.Select(group);
}

// A set, so that the comparison ignores the order in which parts were selected.
std::set<Part*> Selected(const Scene& scene) {
    const std::vector<Part*> parts = scene.selector->GetSelectedParts();
    return {parts.begin(), parts.end()};
}

void CheckSameResults() {
    Scene& scene = TheScene();
    scene.selector->DeselectAll();
    scene.DoubleTap();
    const std::set<Part*> ours = Selected(scene);
    // Without this the plain way would find the group already selected and drop it, leaving 0
    // parts to compare with 50.
    scene.selector->DeselectAll();
    PlainDoubleTap(scene);
    const std::set<Part*> plain = Selected(scene);
    scene.selector->DeselectAll();
    std::printf("parts %zu, group ours %zu, plain %zu\n", scene.active->parts.size(), ours.size(),
                plain.size());
    // Equal sets alone would not be enough: both could be empty, or hold all 500 parts if the
    // columns touched. The size test rules these out.
    if (ours != plain || ours.size() != static_cast<std::size_t>(kTanksPerColumn)) {
        std::fprintf(stderr, "the two groups differ or the column is not one group\n");
        std::exit(1);
    }
}

void BM_DoubleTap_500Parts(benchmark::State& state) {
    Scene& scene = TheScene();
    // The selection carries over from one iteration to the next, so runs that take the group
    // alternate with runs that drop it, and the time is an average of both.
    for (auto _ : state) scene.DoubleTap();
}
BENCHMARK(BM_DoubleTap_500Parts)->Unit(benchmark::kMicrosecond);

void BM_PlainFloodFill_500Parts(benchmark::State& state) {
    Scene& scene = TheScene();
    // Joints are generated anew in each iteration, so this time covers GenerateJoints as well as
    // the walk.
    for (auto _ : state) PlainDoubleTap(scene);
}
BENCHMARK(BM_PlainFloodFill_500Parts)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, &CheckSameResults);
}
