// The flight manager's snapshot of a busy scene: 100 rockets of 50 parts each (a joint chain, five stages
// of ten parts, a few part variables), beside a record built by hand from the same objects: every field
// copied in a plain loop with one index table per rocket.
#include "bench/world/CheckedMain.h"
#include "src/world/Rocket.h"
#include "src/world/saves/WorldSave.h"
#include "src/world/scene/FlightGameManager.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/Staging.h"
#include "tests/parts/StandInRockets.h"

#include "src/app/AppVersion.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace Tavo;

// One scene is built on the first call to TheScene() and shared by the check and both benchmarks,
// which read it without stepping it. Check takes a snapshot from the manager and a record from
// HandBuilt, turns both into JSON and stops the program if they differ. Only then are the two
// timed, over the same 5000 parts, so their times can be set side by side.
constexpr int kRockets = 100;
constexpr int kParts = 50;
// Should divide kParts evenly: the stage size is an integer division, and a remainder would leave
// the last parts in no stage.
constexpr int kStages = 5;

struct Scene {
    // Declared first, so the driver is up before the rockets member and the objects made in the
    // constructor, and is destroyed after the other members.
    engine::HeadlessDriver driver{1.0f / 60.0f};
    testing::StandInRockets rockets;
    World::FlightGameManager* manager = nullptr;

    Scene() {
        engine::Log::SetDefaultSinkEnabled(false);
        // Never stepped: the manager only lists the rockets and takes snapshots.
        manager = engine::SceneObject::Create("Flight")->AddComponent<World::FlightGameManager>();
        // Set before the first MakeRocket, because the loop below inserts stages through
        // rocket->staging.
        rockets.withStaging = true;
        for (int r = 0; r < kRockets; ++r) {
            std::vector<Part*> parts;
            std::vector<std::pair<int, int>> joints;
            for (int p = 0; p < kParts; ++p) {
                Part* part = testing::StandInRockets::MakePart("Part " + std::to_string(p));
                part->transform()->SetLocalPosition({0.5f * p, 1.25f * p, 0});
                // Values vary with the part number, so a record that mixes up parts shows in the
                // comparison: part 10 gets 0.1 and on, part 11 gets 0.11 and off.
                part->variablesModule->doubleVariables.SetValue("fuel_percent", 0.01 * p, {true, true});
                part->variablesModule->boolVariables.SetValue("on", p % 2 == 0, {true, true});
                parts.push_back(part);
                // Part 0 has no predecessor, so 50 parts give 49 joints.
                if (p > 0) joints.emplace_back(p - 1, p);
            }
            Rocket* rocket = rockets.MakeRocket(parts, joints);
            rocket->rocketName = "Rocket " + std::to_string(r);
            rocket->stats->branch = r;
            for (int s = 0; s < kStages; ++s) {
                const int per = kParts / kStages;
                // Stage s takes the half-open range from s * 10 to (s + 1) * 10: s = 1 takes parts
                // 10 to 19 and gets the id 2.
                std::vector<Part*> stage(parts.begin() + s * per, parts.begin() + (s + 1) * per);
                rocket->staging->InsertStage(std::make_shared<Stage>(s + 1, stage), false, -1);
            }
        }
        // HandBuilt walks this same list, so a rocket absent from it would be absent from both
        // records and their comparison alone would not show it.
        if (static_cast<int>(manager->rockets.size()) != kRockets) Fail("the rockets are not listed");
    }

    static void Fail(const char* why) {
        std::fprintf(stderr, "%s\n", why);
        std::exit(1);
    }

    // The same record, field by field, without the manager.
    WorldSave HandBuilt() const {
        // State and astronauts are not filled in below, so they keep what CreateNew gives them,
        // and the comparison covers them too.
        WorldSave save = WorldSave::CreateNew(std::string(kAppVersion));
        auto list = std::make_shared<std::vector<RocketSave>>();
        list->reserve(manager->rockets.size());
        std::unordered_map<const Part*, int> index;
        for (const engine::Ref<Rocket>& ref : manager->rockets) {
            const Rocket& rocket = *ref;
            RocketSave r;
            r.rocketName = rocket.rocketName;
            const std::vector<Part*>& parts = rocket.partHolder->parts;
            // Indexes count from 0 within each rocket, so entries of the previous rocket must go;
            // the map itself is reused from rocket to rocket.
            index.clear();
            r.parts.reserve(parts.size());
            for (std::size_t i = 0; i < parts.size(); ++i) {
                Part& part = *parts[i];
                // Joints and stages point at parts, while the record stores positions in the parts
                // list. The table therefore has to be complete before the joint and stage loops,
                // which look parts up with at() and would throw on a part that is not in this
                // rocket.
                index.emplace(&part, static_cast<int>(i));
                PartSave p;
                p.name = part.sceneObject()->name();
                p.position = part.Position();
                p.temperature = part.temperature;
                p.orientation = part.orientation->orientation.Value();
                p.NUMBER_VARIABLES = part.variablesModule->doubleVariables.GetSaveDictionary();
                p.TOGGLE_VARIABLES = part.variablesModule->boolVariables.GetSaveDictionary();
                p.TEXT_VARIABLES = part.variablesModule->stringVariables.GetSaveDictionary();
                r.parts.push_back(std::move(p));
            }
            for (const JointGroup::Joint& joint : rocket.jointsGroup.joints)
                r.joints.push_back({index.at(joint->a), index.at(joint->b)});
            for (const Staging::StagePtr& stage : rocket.staging->stages) {
                StageSave s{stage->stageId, {}};
                for (const Part* part : stage->parts) s.partIndexes.push_back(index.at(part));
                r.stages.push_back(std::move(s));
            }
            r.staging_EditMode = rocket.staging->editMode.Value();
            r.branch = rocket.stats->branch;
            list->push_back(std::move(r));
        }
        save.rockets = std::move(list);
        // Text dereferences branches, so it must hold a value, here a default-made one.
        save.branches.emplace();
        return save;
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// The comparison sees these four sections and no other field of the save. Rockets and branches are
// dereferenced, so both must be set.
std::string Text(const WorldSave& save) {
    return JsonFiles::ToJson(save.state) + JsonFiles::ToJson(*save.rockets) +
           JsonFiles::ToJson(*save.branches) + JsonFiles::ToJson(save.astronauts);
}

void Check() {
    Scene& scene = TheScene();
    const WorldSave ours = scene.manager->CreateWorldSave();
    const WorldSave reference = scene.HandBuilt();
    // The size test comes first, so back() is reached only on a list of 100 rockets. These counts
    // guard against two records that agree because both lack the same things.
    if (ours.rockets->size() != static_cast<std::size_t>(kRockets) ||
        ours.rockets->back().parts.size() != kParts || ours.rockets->back().stages.size() != kStages)
        Scene::Fail("the snapshot misses rockets, parts or stages");
    if (Text(ours) != Text(reference)) Scene::Fail("the snapshot and the hand-built record differ");
}

void BM_CreateWorldSave(benchmark::State& state) {
    Scene& scene = TheScene();
    // The returned save is a temporary that dies within the iteration, so freeing it is timed as
    // well, here and in the hand-built loop.
    for (auto _ : state) benchmark::DoNotOptimize(scene.manager->CreateWorldSave());
    // An item is one part: each iteration adds 100 * 50 = 5000, and the reported rate reads as
    // parts per second.
    state.SetItemsProcessed(state.iterations() * kRockets * kParts);
}
BENCHMARK(BM_CreateWorldSave)->Unit(benchmark::kMillisecond);

void BM_HandBuiltRecord(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(scene.HandBuilt());
    state.SetItemsProcessed(state.iterations() * kRockets * kParts);
}
BENCHMARK(BM_HandBuiltRecord)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, &Check);
}
