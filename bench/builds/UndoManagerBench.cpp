// The undo history on a 500-part design. A slider drag's every pointer move (RecordStatChangeStep on its
// merge path with all parts selected) beside running the same change alone; and the undo of a cleared
// design (re-creating every part at its index) beside PartsLoader.CreateParts of the same saves. Both sides
// are checked once before timing; the parts made are destroyed outside the timed part.
#include "bench/world/CheckedMain.h"
#include "src/app/Base.h"
#include "src/app/services/BuildManager.h"
#include "src/builds/BuildFields.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/PartGrid.h"
#include "src/builds/UndoManager.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartsLoader.h"
#include "src/world/staging/Staging.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace Tavo;
using Parts = std::vector<Part*>;

constexpr int kParts = 500;

class BenchBuildManager final : public BuildManager {
public:
    void ExitToHome() override {}
};

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::exit(1);
}

// A build scene with 500 parts on the active grid, made once.
struct Scene {
    Scene() {
        BuildFields::Register();
        engine::SceneObject* object = engine::SceneObject::Create("Build Scene");
        manager = object->AddComponent<BenchBuildManager>();
        grid = object->AddComponent<BuildGrid>();
        grid->activeGrid = MakeGrid("Active Grid");
        grid->inactiveGrid = MakeGrid("Inactive Grid");
        manager->buildGrid = grid;
        auto* menus = object->AddComponent<BuildMenus>();
        menus->staging = object->AddComponent<Staging>();
        manager->buildMenus = menus;
        undo = object->AddComponent<UndoManager>();
        engine::Log::SetDefaultSinkEnabled(false);
        Base::partsLoader = engine::SceneObject::Create("Parts")->AddComponent<PartsLoader>();
        engine::Log::SetDefaultSinkEnabled(true);
        Base::partsLoader->parts.clear();
        for (int i = 0; i < kParts; ++i) {
            Part* part = testing::StandInRockets::MakePart("Tank");
            part->SetPosition({static_cast<float>(i % 20), static_cast<float>(i / 20)});
            grid->activeGrid->AddParts({part});
        }
        driver.Step();
    }
    static PartGrid* MakeGrid(const char* name) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        auto* partGrid = object->AddComponent<PartGrid>();
        partGrid->partsHolder = object->AddComponent<PartHolder>();
        partGrid->selectedLayer = "Parts";
        return partGrid;
    }
    Parts Active() const { return grid->activeGrid->partsHolder->parts; }
    // Empties the grid as a clear does, inside a "clear" step.
    void ClearDesign() {
        undo->CreateNewStep("clear");
        const Parts parts = Active();
        undo->RecordRemoveParts(parts, false, true);
        grid->activeGrid->DestroyParts();
        driver.Step();
    }

    engine::HeadlessDriver driver;
    BenchBuildManager* manager = nullptr;
    BuildGrid* grid = nullptr;
    UndoManager* undo = nullptr;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

std::function<void()> FuelChange(const Parts& parts, float& value) {
    return [parts, &value] {
        value += 1.0f;
        for (Part* part : parts) part->temperature = value;
    };
}

void BM_StatChangeMerge_Game(benchmark::State& state) {
    Scene& scene = TheScene();
    const Parts parts = scene.Active();
    float value = 0;
    const auto change = FuelChange(parts, value);
    scene.undo->RecordStatChangeStep(parts, change, true);  // the touch start
    for (auto _ : state) scene.undo->RecordStatChangeStep(parts, change, false);
    benchmark::DoNotOptimize(value);
    scene.undo->Clear();
}
BENCHMARK(BM_StatChangeMerge_Game)->Unit(benchmark::kMicrosecond);

void BM_StatChangeMerge_Plain(benchmark::State& state) {
    const Parts parts = TheScene().Active();
    float value = 0;
    const auto change = FuelChange(parts, value);
    for (auto _ : state) change();
    benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_StatChangeMerge_Plain)->Unit(benchmark::kMicrosecond);

void BM_UndoClear_Game(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.ClearDesign();
    for (auto _ : state) {
        scene.undo->UndoStep();
        state.PauseTiming();
        scene.undo->RedoStep();
        scene.driver.Step();
        state.ResumeTiming();
    }
    scene.undo->UndoStep();
    scene.undo->Clear();
}
BENCHMARK(BM_UndoClear_Game)->Unit(benchmark::kMillisecond);

void BM_UndoClear_Plain(benchmark::State& state) {
    Scene& scene = TheScene();
    const std::vector<PartSave> saves = PartSave::CreateSaves(scene.Active());
    for (auto _ : state) {
        const Parts made =
            Base::partsLoader->CreateParts(saves, nullptr, "Parts", PartCreationMode::Allow).first;
        state.PauseTiming();
        for (Part* part : made) part->DestroyPart(false, false, DestructionReason::Intentional);
        scene.driver.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoClear_Plain)->Unit(benchmark::kMillisecond);

void Check() {
    Scene& scene = TheScene();
    const Parts parts = scene.Active();
    float value = 0;
    const auto change = FuelChange(parts, value);
    scene.undo->RecordStatChangeStep(parts, change, true);
    for (int i = 0; i < 3; ++i) scene.undo->RecordStatChangeStep(parts, change, false);
    Require(value == 4.0f && parts.back()->temperature == 4.0f, "every move runs the change");
    Require(scene.undo->steps.size() == 1 && scene.undo->steps[0].actions.size() == 1,
            "the moves merge into the touch's record");
    scene.undo->Clear();

    const std::string before = JsonFiles::ToJson(PartSave::CreateSaves(scene.Active()));
    scene.ClearDesign();
    Require(scene.Active().empty(), "the clear empties the grid");
    scene.undo->UndoStep();
    Require(JsonFiles::ToJson(PartSave::CreateSaves(scene.Active())) == before,
            "the undo restores the design");
    const Parts made =
        Base::partsLoader
            ->CreateParts(PartSave::CreateSaves(scene.Active()), nullptr, "Parts", PartCreationMode::Allow)
            .first;
    Require(JsonFiles::ToJson(PartSave::CreateSaves(made)) == before, "the plain side makes the same parts");
    for (Part* part : made) part->DestroyPart(false, false, DestructionReason::Intentional);
    scene.undo->Clear();
    scene.driver.Step();
}

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, Check);
}
