// The staging drawer of a large rocket: one steady frame of the game's drawer showing 50 stages of a
// 500-part rocket (each row sizing itself, the list testing for overflow), and firing a 100-part stage
// (every used part looked up across all stages), each beside plain loops over flat arrays doing the same
// work on the same numbers.
#include "bench/world/CheckedMain.h"
#include "src/world/Rocket.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/StageUI.h"
#include "src/world/staging/Staging.h"
#include "src/world/staging/StagingDrawer.h"
#include "tests/parts/StandInRockets.h"
#include "tests/world/staging/StagingRig.h"

#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"
#include "src/app/TemplateCopy.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutGroup.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tavo;

constexpr int kStages = 50;
constexpr int kPartsPerStage = 10;  // 500 parts
constexpr int kFiredParts = 100;

// The numbers a row's frame works from, flat.
struct FlatRow {
    float iconsWidth, iconsHeight;
    float width, height;  // the row's size
    bool tall;
};

// A stage as plain data: its number, its use mark and its parts by index.
struct FlatStage {
    int id;
    int useMark;
    std::vector<int> parts;
};

struct Scene {
    engine::HeadlessDriver driver{1.0f / 60.0f};
    testing::StandInRockets rockets;
    testing::StageableParts made;
    World::PlayerController* controller = nullptr;
    StagingDrawer* drawer = nullptr;
    Rocket* rocket = nullptr;
    std::vector<Part*> fired;  // the parts of the stage fired, put back after each firing
    std::vector<FlatRow> flatRows;
    float flatSpacing = 0, windowHeight = 0;
    int uses = 0;

    Scene() {
        engine::Log::SetDefaultSinkEnabled(false);
        engine::Display::SetSize(1080, 1920);
        GameLayers::RegisterFields();
        GeneratedAssets::AddResourceRoot();
        rockets.withStaging = true;
        controller = engine::SceneObject::Create("World")->AddComponent<World::PlayerController>();
        controller->hasControl.SetValue(true);
        auto* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* copy = TemplateCopy::Make("Staging Drawer", canvas->transform(), "bench");
        if (!copy) Fail("no drawer template");
        drawer = copy->GetComponent<StagingDrawer>();

        std::vector<Part*> parts;
        for (int i = 0; i < kStages * kPartsPerStage; ++i)
            parts.push_back(made.Make("P" + std::to_string(i)));
        for (int i = 0; i < kFiredParts; ++i) fired.push_back(made.Make("F" + std::to_string(i)));
        std::vector<Part*> all = parts;
        all.insert(all.end(), fired.begin(), fired.end());
        rocket = rockets.MakeRocket(all, {});
        for (int s = 0; s < kStages; ++s) {
            std::vector<Part*> stage(parts.begin() + s * kPartsPerStage,
                                     parts.begin() + (s + 1) * kPartsPerStage);
            rocket->staging->InsertStage(std::make_shared<Stage>(s + 1, stage), false, -1);
        }
        controller->player.SetValue(rocket);
        drawer->Initialize_Game();
        drawer->shown.SetValue(true);
        for (int i = 0; i < 5; ++i) driver.Step();

        windowHeight = engine::RectTransform::Of(*drawer->stagesWindow->sceneObject())->size().y;
        flatSpacing = drawer->stagesGroup->spacing();
        for (const engine::Ref<StageUI>& row : drawer->rows) {
            const engine::Vector2 icons = row->iconsHolder->size();
            flatRows.push_back({icons.x, icons.y, 0, 0, false});
        }
    }

    static void Fail(const char* why) {
        std::fprintf(stderr, "%s\n", why);
        std::exit(1);
    }

    // What a row's frame and the list's overflow test do, on the flat numbers.
    bool FlatFrame() {
        float total = 0;
        for (FlatRow& row : flatRows) {
            const float height = std::max(row.iconsHeight, StageUI::kMinHeight);
            row.tall = height > StageUI::kTallHeight;
            const float dx = row.width - row.iconsWidth, dy = row.height - height;
            if (dx * dx + dy * dy >= 9.9999994e-11f) {
                row.width = row.iconsWidth;
                row.height = height;
            }
            total += row.height;
        }
        total += flatSpacing * static_cast<float>(flatRows.size());
        return windowHeight < total;
    }

    // A 100-part stage at the bottom, ready to fire, with its row laid out; the frame also clears away
    // the row of the stage fired before.
    std::shared_ptr<Stage> LoadStage() {
        auto stage = std::make_shared<Stage>(0, fired);
        rocket->staging->InsertStage(stage, false, 0);
        driver.Step();
        return stage;
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// The flat stages of the scene's staging, with the fired stage first.
std::vector<FlatStage> FlatStages() {
    std::vector<FlatStage> stages;
    stages.push_back({0, 0, {}});
    for (int i = 0; i < kFiredParts; ++i) stages[0].parts.push_back(kStages * kPartsPerStage + i);
    for (int s = 0; s < kStages; ++s) {
        stages.push_back({s + 1, 0, {}});
        for (int i = 0; i < kPartsPerStage; ++i) stages.back().parts.push_back(s * kPartsPerStage + i);
    }
    return stages;
}

// Fires the first flat stage: each part used, then taken from every stage carrying this use's mark.
void FlatFire(std::vector<FlatStage>& stages, int counter, int& uses) {
    stages[0].useMark = counter;
    const std::vector<int> used = stages[0].parts;
    for (int part : used) {
        ++uses;
        for (std::size_t j = stages.size(); j-- > 0;) {
            if (stages[j].useMark != counter) continue;
            std::vector<int>& parts = stages[j].parts;
            parts.erase(std::remove(parts.begin(), parts.end(), part), parts.end());
        }
    }
    if (stages[0].parts.empty()) stages.erase(stages.begin());
}

void CheckSameResults() {
    Scene& scene = TheScene();
    if (scene.drawer->rows.size() != static_cast<std::size_t>(kStages))
        Scene::Fail("the drawer has no row per stage");
    const bool flatOverflow = scene.FlatFrame();
    if (flatOverflow != scene.drawer->overflow.Value()) Scene::Fail("overflow differs");
    if (!scene.drawer->overflow.Value()) Scene::Fail("50 rows should overflow the window");
    for (std::size_t i = 0; i < scene.flatRows.size(); ++i) {
        const engine::Vector2 size =
            engine::RectTransform::Of(*scene.drawer->rows[i]->sceneObject())->sizeDelta();
        if (size.x != scene.flatRows[i].width || size.y != scene.flatRows[i].height)
            Scene::Fail("row sizes differ");
    }

    std::vector<FlatStage> flat = FlatStages();
    int flatUses = 0;
    FlatFire(flat, 1, flatUses);
    const int before = testing::StageableParts::Recorder(*scene.fired[0]).uses;
    scene.drawer->UseStage(scene.LoadStage());
    const std::vector<Staging::StagePtr>& stages = scene.rocket->staging->stages;
    if (stages.size() != flat.size()) Scene::Fail("stage counts differ after firing");
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (stages[i]->stageId != flat[i].id ||
            stages[i]->PartCount() != static_cast<int>(flat[i].parts.size()))
            Scene::Fail("stages differ after firing");
    if (testing::StageableParts::Recorder(*scene.fired[0]).uses != before + 1 || flatUses != kFiredParts)
        Scene::Fail("parts were not used once each");
    scene.driver.Step();
}

void BM_DrawerFrame_50Stages500Parts(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) scene.driver.Step();
    benchmark::DoNotOptimize(scene.drawer->overflow.Value());
}
BENCHMARK(BM_DrawerFrame_50Stages500Parts)->Unit(benchmark::kMicrosecond);

void BM_FlatRowsFrame_50Stages(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(scene.FlatFrame());
}
BENCHMARK(BM_FlatRowsFrame_50Stages)->Unit(benchmark::kMicrosecond);

void BM_FireStage_100Parts(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<Stage> stage = scene.LoadStage();
        state.ResumeTiming();
        scene.drawer->UseStage(stage);
    }
}
BENCHMARK(BM_FireStage_100Parts)->Unit(benchmark::kMicrosecond);

void BM_FlatFire_100Parts(benchmark::State& state) {
    std::vector<FlatStage> stages;
    int counter = 0, uses = 0;
    for (auto _ : state) {
        state.PauseTiming();
        stages = FlatStages();
        state.ResumeTiming();
        FlatFire(stages, ++counter, uses);
    }
    benchmark::DoNotOptimize(uses);
}
BENCHMARK(BM_FlatFire_100Parts)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, &CheckSameResults);
}
