// The worlds list rebuilt over 300 worlds (WorldsMenu::RebuildList: folders, order, every world's settings
// and persistent state read, a row cloned from the template per world) beside a plain listing that does the
// same reads and builds the same texts into a vector. Both give the same names and info texts, checked once
// before timing. The rows a rebuild leaves for the frame end are cleared outside the timed part.
#include "bench/world/CheckedMain.h"
#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"
#include "src/app/TemplateCopy.h"
#include "src/foundation/util/LocalClock.h"
#include "src/menus/CreateWorldMenu.h"
#include "src/menus/WorldElement.h"
#include "src/menus/WorldsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Tavo;

constexpr int kWorlds = 300;

struct Listed {
    std::string name, info;
    bool resumable;
    friend bool operator==(const Listed&, const Listed&) = default;
};

// The same reads the list makes, without rows.
std::vector<Listed> PlainListing() {
    std::vector<Listed> out;
    const std::int64_t now = LocalClock::NowTicks();
    for (const std::string& name : WorldsMenu::GetOrdered()->GetOrderedNames()) {
        const WorldReference world(name);
        out.push_back({name, WorldElement::InfoText(world.LoadSettings(), now), world.HasPlayer()});
    }
    return out;
}

struct Scene {
    Scene() {
        GameLayers::RegisterFields();
        GeneratedAssets::AddResourceRoot();
        WorldMode challenge;
        challenge.mode = WorldMode::Mode::Challenge;
        for (int i = 0; i < kWorlds; ++i)
            CreateWorldMenu::CreateWorld("World " + std::to_string(i), "", DifficultyLevel::Hard,
                                         i % 2 ? std::optional<WorldMode>(challenge) : std::nullopt, false);
        engine::SceneObject* copy = TemplateCopy::Make("Worlds Menu", nullptr, "bench");
        menu = copy ? copy->GetComponentInChildren<WorldsMenu>(true) : nullptr;
        if (!menu) {
            std::fprintf(stderr, "no worlds menu template\n");
            std::exit(1);
        }
        menu->sceneObject()->SetActive(true);
        driver.StepFrames(2);
    }
    std::vector<Listed> Rows() const {
        std::vector<Listed> out;
        for (const engine::Ref<WorldElement>& row : menu->rows)
            out.push_back(
                {row->worldNameText->Text(), row->infoText->Text(), row->resumeGameButton->isEnabled});
        return out;
    }

    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    WorldsMenu* menu = nullptr;
};

Scene& TheScene() {
    static Scene* scene = new Scene();  // lives to the end of the run
    return *scene;
}

void Check() {
    Scene& scene = TheScene();
    scene.menu->RebuildList(std::nullopt);
    const std::vector<Listed> rows = scene.Rows();
    if (rows.size() != static_cast<size_t>(kWorlds) || rows != PlainListing()) {
        std::fprintf(stderr, "the list and the plain listing differ (%zu rows)\n", rows.size());
        std::exit(1);
    }
    scene.driver.Step();
}

void BM_RebuildList_Game(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.menu->RebuildList(std::nullopt);
        state.PauseTiming();
        scene.driver.Step();  // the old rows go at the frame end
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RebuildList_Game)->Unit(benchmark::kMillisecond);

void BM_RebuildList_Plain(benchmark::State& state) {
    TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(PlainListing());
}
BENCHMARK(BM_RebuildList_Plain)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, Check);
}
