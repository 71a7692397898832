// Making a 200-part design (100 tanks, each with a cone on top) from saves through the parts loader,
// beside cloning the same templates alone (the least any creation path must do); and adapting the whole
// design, beside a plain matcher that compares every adapt point with every trigger point. Before timing,
// both pairs are checked to give the same parts and the same adapted widths.
#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartFields.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/modules/AdaptModule.h"
#include "src/parts/modules/AdaptTriggerModule.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Tavo::Part;
using Tavo::PartSave;

// Each column is a tank and a cone, so 100 columns make 200 parts.
constexpr int kColumns = 100;  // the loading benchmarks and the check; adaptation also runs 800

// Both trigger points offer the tank's width, one at the top (y = 2, facing up) and one at the
// bottom (y = 0, facing down). Only the top one should feed a cone.
constexpr const char* kTank = R"({"components": [
    {"type": "VariablesModule", "fields": {"doubleVariables": {"saves": [{"name": "width", "save": true, "data": 2}]}}},
    {"type": "OrientationModule"},
    {"type": "Part", "fields": {"mass": "width * 0.5", "orientation": "", "variablesModule": ""}},
    {"type": "AdaptTriggerModule", "fields": {"points": [
        {"position": {"x": "0", "y": "2"}, "normal": [0, 1], "output": "width"},
        {"position": {"x": "0", "y": "0"}, "normal": [0, -1], "output": "width"}]}}]})";
// The adapt point sits at the cone's base and faces down. What it finds is written to the cone's
// own width, with 1 as the default. The range 0 to 10 holds every tank width used here, so it does
// not alter a result, and the plain matcher can leave it out.
constexpr const char* kCone = R"({"components": [
    {"type": "VariablesModule", "fields": {"doubleVariables": {"saves": [{"name": "width", "save": true, "data": 1}]}}},
    {"type": "OrientationModule"},
    {"type": "Part", "fields": {"mass": "width * 0.2", "orientation": "", "variablesModule": ""}},
    {"type": "AdaptModule", "fields": {"adaptPoints": [{
        "position": {"x": "0", "y": "0"}, "normal": [0, -1], "adaptRange": {"min": "0", "max": "10"},
        "priority": ["MinDistance"], "defaultOutput": "1", "output": {"variableName": "width"}}]}}]})";

struct Design {
    // The first member, so the engine is running before the constructor creates objects and is the
    // last to be destroyed.
    engine::HeadlessDriver driver;
    Tavo::PartsLoader* loader = nullptr;
    std::vector<PartSave> saves;

    Design() {
        Tavo::PartFields::Register();
        loader = engine::SceneObject::Create("Parts")->AddComponent<Tavo::PartsLoader>();
        // The keys are the names that Saves writes into each PartSave; CloneAlone looks the
        // templates up by them.
        loader->parts["Tank"] = engine::TemplateLoader::LoadText(kTank, "Tank", "Tank")->GetComponent<Part>();
        loader->parts["Cone"] = engine::TemplateLoader::LoadText(kCone, "Cone", "Cone")->GetComponent<Part>();
        saves = Saves(kColumns);
    }

    // A row of `columns` tanks, each with a cone on top.
    static std::vector<PartSave> Saves(int columns) {
        std::vector<PartSave> saves;
        for (int i = 0; i < columns; ++i) {
            PartSave tank;
            tank.name = "Tank";
            tank.position = {3.0f * static_cast<float>(i), 0.0f};
            // Widths repeat every four columns: 1.0, 1.5, 2.0, 2.5. Check uses the same formula to
            // restore them, so the two must stay equal.
            tank.NUMBER_VARIABLES.Set("width", 1.0 + 0.5 * (i % 4));
            PartSave cone;
            cone.name = "Cone";
            // At y = 2 the cone's base meets the tank's upper trigger point exactly. Columns are 3
            // apart, so no other tank's trigger is near.
            cone.position = {3.0f * static_cast<float>(i), 2.0f};
            // Tank first, then cone: column i has its tank at index 2i and its cone at 2i + 1.
            // Check relies on this order.
            saves.push_back(tank);
            saves.push_back(cone);
        }
        return saves;
    }
};

Design& TheDesign() {
    static Design design;
    return design;
}

std::vector<Part*> Create(engine::Transform* grid) {
    Design& design = TheDesign();
    return design.loader->CreateParts(design.saves, grid, "Parts", Tavo::PartCreationMode::Allow).first;
}

// Clones one template per save, in the order of the saves, and applies neither position nor
// variables. The clones therefore match the loader's parts by name and order, not by width.
std::vector<Part*> CloneAlone(engine::Transform* grid) {
    Design& design = TheDesign();
    std::vector<Part*> out;
    out.reserve(design.saves.size());
    for (const PartSave& save : design.saves)
        out.push_back(engine::CloneObject(*design.loader->parts.at(save.name).Get(), grid));
    return out;
}

// Every adapt point against every trigger point, same place and facing each other, nearest first.
void PlainAdaptation(const std::vector<Part*>& parts) {
    // Holds pointers into the modules' own point vectors, which stay valid because nothing here
    // adds or removes points.
    std::vector<Tavo::AdaptTriggerPoint*> triggers;
    for (Part* part : parts)
        for (Tavo::AdaptTriggerModule* module : part->GetModules<Tavo::AdaptTriggerModule>())
            for (Tavo::AdaptTriggerPoint& trigger : module->points) {
                const engine::Vector2 local = trigger.position.Value();
                // World positions are refreshed for all triggers before any matching, since the
                // second pass compares in world space.
                trigger.worldPosition = module->transform()->TransformPoint({local.x, local.y, 0.0f}).XY();
                triggers.push_back(&trigger);
            }
    for (Part* part : parts)
        for (Tavo::AdaptModule* module : part->GetModules<Tavo::AdaptModule>())
            for (Tavo::AdaptPoint& point : module->adaptPoints) {
                const engine::Vector2 local = point.position.Value();
                const engine::Vector2 at = module->transform()->TransformPoint({local.x, local.y, 0.0f}).XY();
                Tavo::AdaptTriggerPoint* best = nullptr;
                // A squared distance: 0.0025 is 0.05 squared, so a trigger 0.05 or more away does
                // not match. As a nearer trigger lowers the limit and the comparison is strict,
                // the first of two equally near ones is kept.
                float bestDistance = 0.0025f;
                for (Tavo::AdaptTriggerPoint* trigger : triggers) {
                    const float distance = (trigger->worldPosition - at).SqrMagnitude();
                    // Adapt points in this design all face down and the parts are upright, so a
                    // trigger that faces up is one that faces the point. The point's own normal is
                    // not read.
                    if (distance < bestDistance && trigger->normal.y > 0.0f) {
                        best = trigger;
                        bestDistance = distance;
                    }
                }
                point.output.SetValue(best ? best->output.Value() : point.defaultOutput.Value());
            }
}

std::vector<double> Widths(const std::vector<Part*>& parts) {
    std::vector<double> out;
    for (Part* part : parts)
        out.push_back(part->variablesModule->doubleVariables.GetVariable("width")->Value());
    return out;
}

// Runs its body once per process, however many benchmarks call it; a mismatch ends the process
// before anything is timed.
void Check() {
    static bool done = false;
    if (done) return;
    done = true;
    TheDesign();  // the engine first
    engine::Transform* grid = engine::SceneObject::Create("Check")->transform();
    const std::vector<Part*> created = Create(grid);
    const std::vector<Part*> cloned = CloneAlone(grid);
    for (std::size_t i = 0; i < created.size(); ++i)
        if (created[i]->sceneObject()->name() != cloned[i]->sceneObject()->name()) {
            std::fprintf(stderr, "part %zu differs between the two ways\n", i);
            std::exit(1);
        }
    Tavo::AdaptModule::UpdateAdaptation(created);
    const std::vector<double> ours = Widths(created);
    // The first adaptation has already written the cones' widths. All widths go back to 1.0 and
    // the tanks, at even indices, get their saved ones again, so the plain matcher cannot pass by
    // finding the other's results. For i = 2, column 1, that is 1.5.
    for (Part* part : created) part->variablesModule->doubleVariables.GetVariable("width")->SetValue(1.0);
    for (std::size_t i = 0; i < created.size(); i += 2)
        created[i]->variablesModule->doubleVariables.GetVariable("width")->SetValue(1.0 +
                                                                                    0.5 * ((i / 2) % 4));
    PlainAdaptation(created);
    // The fixed values catch both ways failing alike: ours[1] is the cone on the 1.0 tank, ours[3]
    // the cone on the 1.5 tank, which would still be 1.0 if nothing had adapted. Exact comparison
    // works, as these widths are exact in binary.
    if (Widths(created) != ours || ours[1] != 1.0 || ours[3] != 1.5) {
        std::fprintf(stderr, "the adapted widths differ from the plain matcher's\n");
        std::exit(1);
    }
    engine::DestroyImmediate(grid->sceneObject());
}

// The way of making parts is a template argument, so both benchmarks share this loop and differ
// only in the function called.
template <std::vector<Part*> (*Make)(engine::Transform*)>
void Making(benchmark::State& state) {
    // Also builds the shared design, and with it the engine, before the grid objects below are
    // created.
    Check();
    for (auto _ : state) {
        engine::Transform* grid = engine::SceneObject::Create("Grid")->transform();
        benchmark::DoNotOptimize(Make(grid));
        // Destruction is kept out of the time but happens in every iteration, so the scene does
        // not grow as the run goes on. Creating the empty grid object is timed in both benchmarks.
        state.PauseTiming();
        engine::DestroyImmediate(grid->sceneObject());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(TheDesign().saves.size()));
}

template <void (*Adapt)(const std::vector<Part*>&)>
void Adapting(benchmark::State& state) {
    Check();
    Design& design = TheDesign();
    engine::Transform* grid = engine::SceneObject::Create("Grid")->transform();
    // The parts are made once, outside the timing, with fresh saves because the column count comes
    // from the benchmark's argument: 800 gives 1600 parts. Every iteration then adapts the same
    // parts again.
    const std::vector<Part*> parts = design.loader
                                         ->CreateParts(Design::Saves(static_cast<int>(state.range(0))), grid,
                                                       "Parts", Tavo::PartCreationMode::Allow)
                                         .first;
    for (auto _ : state) Adapt(parts);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(parts.size()));
    engine::DestroyImmediate(grid->sceneObject());
}

// These wrappers give the template instances plain names for the report.
void BM_CreateParts(benchmark::State& state) {
    Making<&Create>(state);
}
void BM_CloneObjectAlone(benchmark::State& state) {
    Making<&CloneAlone>(state);
}
void BM_UpdateAdaptation(benchmark::State& state) {
    Adapting<&Tavo::AdaptModule::UpdateAdaptation>(state);
}
void BM_PlainAdaptation(benchmark::State& state) {
    Adapting<&PlainAdaptation>(state);
}

BENCHMARK(BM_CreateParts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CloneObjectAlone)->Unit(benchmark::kMicrosecond);
// 800 against 100 columns shows whether the cost grows with the design alone.
BENCHMARK(BM_UpdateAdaptation)->Arg(kColumns)->Arg(800)->Unit(benchmark::kMicrosecond);
// The plain matcher grows with the square of the design: 100 columns mean 100 adapt points against
// 200 triggers, or 20,000 comparisons, and 800 columns mean 1,280,000, 64 times as many for 8
// times the parts.
BENCHMARK(BM_PlainAdaptation)->Arg(kColumns)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
