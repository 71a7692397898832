// The launch fuel check of a 99-part design: eleven columns of an engine under eight tanks, the last
// engine under a capsule instead, so it is the unfed one found. Beside it a plain check over the same
// joints: its own flood fill into connected groups, then each engine fed when a joint neighbour holds its
// fuel. Both give the same engine.
#include "bench/world/CheckedMain.h"
#include "src/builds/BuildSceneManager.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/modules/EngineModule.h"
#include "src/parts/modules/Flow.h"
#include "src/parts/modules/FlowModule.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/world/RocketManager.h"

#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace {

using namespace Tavo;

// Each column holds nine parts, 11 * 9 = 99. In the last one the capsule takes the place of one
// tank, which keeps the count.
constexpr int kColumns = 11;
constexpr int kTanksPerColumn = 8;

struct Scene {
    engine::HeadlessDriver driver{1.0f / 60.0f};
    std::vector<Part*> parts;
    // The expected answer, noted while building, so both checks are compared with the layout and
    // not only with each other.
    Part* unfed = nullptr;

    Scene() {
        engine::Log::SetDefaultSinkEnabled(false);
        GameLayers::RegisterFields();
        GeneratedAssets::AddResourceRoot();
        auto* loader = engine::SceneObject::Create("Parts")->AddComponent<PartsLoader>();
        // Each part set on top of the one before, centres lined up.
        float top = 0.0f;
        // Moves the part so that its lower edge lies at top and its centre at x, then raises top
        // by its height. With top 3, a part whose bounds run from -1 to 1 moves up by 4 and top
        // becomes 5. A part without bounds stays where it was created and leaves top alone, but
        // still joins the list.
        const auto stack = [&](const char* variant, float x) {
            Part* part = loader->CreatePart(loader->partVariants.at(variant), false);
            engine::Rect bounds;
            if (PartGridUtility::GetBuildBounds(bounds, false, {part})) {
                PartGridUtility::MoveParts({x - bounds.center().x, top - bounds.yMin()}, false, {part});
                top += bounds.height;
            }
            parts.push_back(part);
            return part;
        };
        for (int column = 0; column < kColumns; ++column) {
            const float x = 6.0f * static_cast<float>(column);
            const bool last = column == kColumns - 1;
            // The lambda holds top by reference, so each column has to start again from the
            // ground.
            top = 0.0f;
            Part* engine = stack("Engine Hawk_0_0", x);
            if (last) {
                // The tanks in this column sit above the capsule, so fuel is in the engine's
                // connected group but not next to it. A check that only asked whether the group
                // holds fuel would miss this engine. Being in the last column, it is reached after
                // the ten fed ones.
                unfed = engine;
                stack("Capsule_0_0", x);
            }
            for (int i = last ? 1 : 0; i < kTanksPerColumn; ++i) stack("Fuel Tank_0_0", x);
        }
        driver.Step();
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Connected groups by a breadth-first flood fill over the joints, in the order of their first part.
Part* PlainFindUnfed(const std::vector<Part*>& parts) {
    const std::vector<JointGroup::Joint> joints = RocketManager::GenerateJoints(parts);
    std::unordered_map<const Part*, std::vector<Part*>> neighbours;
    for (const JointGroup::Joint& joint : joints) {
        neighbours[joint->a].push_back(joint->b);
        neighbours[joint->b].push_back(joint->a);
    }
    // A lookup of an unknown part adds it as false, so parts need no entry beforehand.
    std::unordered_map<const Part*, bool> seen;
    for (Part* first : parts) {
        if (seen[first]) continue;
        std::vector<Part*> group{first};
        seen[first] = true;
        for (std::size_t i = 0; i < group.size(); ++i)
            for (Part* next : neighbours[group[i]])
                if (!seen[next]) {
                    // Marked when queued, not when visited, so a part reached over two joints
                    // enters the group once.
                    seen[next] = true;
                    group.push_back(next);
                }
        // The group only sets the order in which engines are tested; the test itself looks at
        // direct joints.
        for (Part* part : group)
            for (EngineModule* engine : part->GetModules<EngineModule>()) {
                const FlowModule* source = engine->source.Get();
                // An engine with no flow source is passed over, so it is never reported as unfed.
                if (!source) continue;
                for (const Flow& flow : source->sources) {
                    // Flows with another search mode don't depend on a touching tank and are not
                    // tested here.
                    if (flow.sourceSearchMode != SourceSearchMode::Surfaces) continue;
                    // Only the resource type is compared, not the amount, so an empty tank of the
                    // right type still feeds the engine. With no neighbours the flag stays false.
                    bool fed = false;
                    for (Part* next : neighbours[part])
                        for (ResourceModule* tank : next->GetModules<ResourceModule>())
                            fed = fed || tank->resourceType == flow.resourceType;
                    // One unfed flow is enough, even if the engine's other flows are fed.
                    if (!fed) return part;
                }
            }
    }
    // Reached when no tested engine lacks fuel, and also for an empty list.
    return nullptr;
}

void CheckSameResults() {
    Scene& scene = TheScene();
    Part* ours = BuildSceneManager::FindEngineWithoutFuelSource(scene.parts);
    Part* plain = PlainFindUnfed(scene.parts);
    std::printf("parts %zu, ours finds part %p, plain %p, expected %p\n", scene.parts.size(),
                static_cast<void*>(ours), static_cast<void*>(plain), static_cast<void*>(scene.unfed));
    // Both results are held against the known engine, since two null results would agree with each
    // other. The count catches a change to the column layout.
    if (scene.parts.size() != 99 || ours != scene.unfed || plain != scene.unfed) {
        std::fprintf(stderr, "the two checks differ or miss the unfed engine\n");
        std::exit(1);
    }
}

void BM_FuelCheck_99Parts(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildSceneManager::FindEngineWithoutFuelSource(scene.parts));
}
BENCHMARK(BM_FuelCheck_99Parts)->Unit(benchmark::kMicrosecond);

void BM_PlainFloodFill_99Parts(benchmark::State& state) {
    Scene& scene = TheScene();
    // The joints and the neighbour map are built again on each pass, so their cost is part of the
    // measured time.
    for (auto _ : state) benchmark::DoNotOptimize(PlainFindUnfed(scene.parts));
}
BENCHMARK(BM_PlainFloodFill_99Parts)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, &CheckSameResults);
}
