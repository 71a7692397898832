// The first-build tutorial's frame while its capsule hint waits: the five hints brought level with their
// icons in a 100-icon picker category, and the head step's check of the held parts and the 200 parts on
// the active grid. Beside it a plain frame that finds the five icons by name among all icons every frame,
// places the hints the same way and asks every part for each module kind. Both place the hints at the
// same heights and answer the same, checked once before timing.
#include "bench/world/CheckedMain.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/builds/PickGrid.h"
#include "src/foundation/io/FileLocations.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PickCategory.h"
#include "src/parts/modules/ControlModule.h"
#include "src/parts/modules/DetachModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/parts/modules/ParachuteModule.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/tutorials/BuildTutorial.h"
#include "src/world/scene/CrewModule.h"
#include "tests/builds/BuildSceneRig.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Tavo;

constexpr int kIcons = 100;
constexpr int kParts = 200;
// The first five names go to the first five icons, and the last one fills up the rest of the
// category.
const char* const kNames[] = {"Capsule", "Engine Hawk", "Fuel Tank", "Separator", "Parachute", "Other"};

// The tutorial's frame callbacks, reachable from here.
class FrameTutorial : public BuildTutorial {
public:
    // Calls the two callbacks directly instead of stepping the driver, so the timing holds the
    // tutorial's own work and not a whole engine frame.
    void Frame() {
        Update();
        LateUpdate();
    }
};

// A build scene with just the parts the tutorial reads: the picker with its icons, the hold and
// active grids, and the hint objects. The rig is declared after the driver and the data folder, so
// it is destroyed before both.
struct Scene {
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    std::optional<testing::BuildSceneRig> rig;
    FrameTutorial* tutorial = nullptr;
    PickGrid* picker = nullptr;
    PartHolder* active = nullptr;
    PartHolder* hold = nullptr;
    std::vector<engine::SceneObject*> popups;  // in the order of BuildTutorial::kIconTargets

    Scene() {
        rig.emplace();
        FileLocations::SetMarker(BuildTutorial::kFirstTimeMarker);
        // A grid and its part holder on one object, as used for the active, inactive and hold
        // grids.
        const auto grid = [](const char* name) {
            engine::SceneObject* object = engine::SceneObject::Create(name);
            auto* partGrid = object->AddComponent<PartGrid>();
            partGrid->partsHolder = object->AddComponent<PartHolder>();
            return partGrid;
        };
        auto* build = engine::SceneObject::Create("Build Grid")->AddComponent<BuildGrid>();
        build->activeGrid = grid("Active");
        build->inactiveGrid = grid("Inactive");
        auto* holdGrid = engine::SceneObject::Create("Hold")->AddComponent<HoldGrid>();
        holdGrid->holdGrid = grid("Hold Grid");
        rig->manager->buildGrid = build;
        rig->manager->holdGrid = holdGrid;
        // The holders are looked up once here, so that the plain frame reads their part lists
        // without going through the manager.
        active = build->activeGrid->partsHolder.Get();
        hold = holdGrid->holdGrid->partsHolder.Get();
        std::vector<Part*> parts;
        for (int i = 0; i < kParts; ++i) parts.push_back(testing::StandInRockets::MakePart("Part"));
        // These parts must have none of the six module kinds asked for below. If one did, the wait
        // for a held part could end and the plain search would stop early.
        build->activeGrid->AddParts(parts);

        // A screen-space canvas with the icons in a column and the hints beside it.
        engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({540, 960});
        picker = engine::SceneObject::Create("Picker", canvas->transform())->AddComponent<PickGrid>();
        rig->manager->pickGrid = picker;
        // The picker's current category and the tutorial's basic category are this same object, so
        // the category on show is the one the hints belong to.
        auto category = std::make_shared<PickCategory>();
        picker->current = category;
        for (int i = 0; i < kIcons; ++i) {
            engine::SceneObject* object = engine::SceneObject::Create("Icon", canvas->transform());
            auto* rect = object->AddComponent<engine::RectTransform>();
            rect->SetSizeDelta({80, 40});
            // Each icon is 40 high and stands 50 below the one before, so no two share a height:
            // icon 0 is at 400, icon 2 at 300 and icon 7 at 50. A hint at the wrong icon therefore
            // shows up as a different height.
            rect->SetAnchoredPosition({200, 400 - 50.0f * static_cast<float>(i)});
            const char* name = kNames[i < 5 ? i : (i == 7 ? 2 : 5)];  // the second "Fuel Tank" is icon 7
            picker->icons.emplace_back(testing::StandInRockets::MakePart(name),
                                       object->AddComponent<engine::RawImage>());
        }
        tutorial = engine::SceneObject::Create("Tutorial")->AddComponent<FrameTutorial>();
        tutorial->basicCategory = category;
        // Each target names, through a member pointer, the tutorial field that holds its hint.
        // Filling the fields in this loop keeps popups[i] matched to kIconTargets[i], which the
        // plain frame depends on.
        for (const BuildTutorial::IconTarget& target : BuildTutorial::kIconTargets) {
            engine::SceneObject* popup = engine::SceneObject::Create("Hint", canvas->transform());
            popup->AddComponent<engine::RectTransform>();
            tutorial->*target.popup = popup;
            popups.push_back(popup);
        }
        driver.StepFrames(3);  // started, the capsule hint shown, its wait at the head
        // With no steps left, the benchmark would time a tutorial that is doing nothing, so the
        // set-up stops here instead.
        if (tutorial->steps.empty()) Fail("the tutorial did not start");
    }

    // Static, so that both the constructor and the later check can end the program with it.
    static void Fail(const char* what) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::exit(1);
    }
};

// One scene for the check and both benchmarks. A frame changes only what the next one sets again,
// so nothing is restored between them.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Corners 0 and 2 lie opposite each other, so the mean of their heights is the icon's centre
// wherever its pivot is.
float Middle(const engine::RawImage& icon) {
    const auto corners = engine::RectTransform::Of(*icon.sceneObject())->GetWorldCorners();
    return (corners[0].y + corners[2].y) * 0.5f;
}

// The plain frame: every icon looked at for every hint, every part asked for every module kind.
bool PlainFrame(Scene& scene) {
    for (std::size_t i = 0; i < BuildTutorial::kIconTargets.size(); ++i) {
        const BuildTutorial::IconTarget& target = BuildTutorial::kIconTargets[i];
        int seen = 0;
        for (const auto& [part, image] : scene.picker->icons) {
            // `seen` goes up only when the name matches, because the second test is not reached
            // otherwise. For "Fuel Tank" with occurrence 1, icon 2 matches while `seen` is 0 and
            // is passed over; icon 7 then matches at 1 and is taken.
            if (part->sceneObject()->name() != target.partName || seen++ != target.occurrence) continue;
            engine::Transform* place = scene.popups[i]->transform();
            const engine::Vector3 at = place->position();
            // Only the height is changed; the hint keeps its own x and z.
            place->SetPosition({at.x, Middle(*image), at.z});
            break;
        }
    }
    // Once a module is found, `any` cuts off the remaining questions. Here none is found, so every
    // one of the 200 active parts is asked six times, 1200 questions per frame; nothing was put on
    // the hold grid.
    bool any = false;
    for (PartHolder* holder : {scene.hold, scene.active})
        for (Part* part : holder->parts)
            any = any || part->HasModule<CrewModule>() || part->HasModule<ControlModule>() ||
                  part->HasModule<EngineModule>() || part->HasModule<ResourceModule>() ||
                  part->HasModule<DetachModule>() || part->HasModule<ParachuteModule>();
    return any;
}

// World heights in the order of the targets, so that two snapshots can be compared entry by entry.
std::vector<float> Heights(const Scene& scene) {
    std::vector<float> heights;
    for (engine::SceneObject* popup : scene.popups) heights.push_back(popup->transform()->position().y);
    return heights;
}

void Check() {
    Scene& scene = TheScene();
    // The set-up frames have already placed the hints. Moving them away makes the tutorial's frame
    // place them again, and the same is done before the plain frame so that it cannot pass on
    // heights left by the tutorial.
    for (engine::SceneObject* popup : scene.popups) popup->transform()->SetPosition({0, -1000, 0});
    scene.tutorial->Frame();
    const std::vector<float> game = Heights(scene);
    const std::size_t steps = scene.tutorial->steps.size();
    for (engine::SceneObject* popup : scene.popups) popup->transform()->SetPosition({0, -1000, 0});
    const bool plainAny = PlainFrame(scene);
    // Compared exactly, without a tolerance, so both have to reach the heights by the same
    // arithmetic.
    if (Heights(scene) != game) Scene::Fail("the hints stand at other heights");
    if (game[0] != Middle(*scene.picker->icons[0].second)) Scene::Fail("the capsule hint is not at its icon");
    // Entry 2 is the tank hint. It has to pick icon 7 and not icon 2, which has the same name, and
    // this shows that occurrences are counted.
    if (game[2] != Middle(*scene.picker->icons[7].second))
        Scene::Fail("the tank hint is not at the second tank");
    if (plainAny || steps != scene.tutorial->steps.size()) Scene::Fail("nothing held: the wait goes on");
}

void BM_BuildTutorialFrame_Game(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) scene.tutorial->Frame();
}
BENCHMARK(BM_BuildTutorialFrame_Game)->Unit(benchmark::kMicrosecond);

void BM_BuildTutorialFrame_Plain(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(PlainFrame(scene));
}
BENCHMARK(BM_BuildTutorialFrame_Plain)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunCheckedBenchmarks(argc, argv, Check);
}
