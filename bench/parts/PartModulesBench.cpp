// Module lookups of 200 parts of 12 modules each (four each of three types, on the part's object and on two
// children, one of them inactive): the part's cached GetModules and the holder's cached sum over its parts,
// against a fresh GetComponentsInChildren per call doing the same search on the same objects; and the
// holder's lookup right after its parts change, against the same change and the search.
#include "src/parts/PartFields.h"
#include "src/parts/PartHolder.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using engine::SceneObject;
using Tavo::Part;
using Tavo::PartHolder;

constexpr int kParts = 200;

class Thruster : public engine::Component {};
class Tank : public engine::Component {};
class Light : public engine::Component {};

struct Scene {
    engine::HeadlessDriver driver;
    PartHolder* holder = nullptr;
    std::vector<Part*> parts;

    Scene() {
        Tavo::PartFields::Register();
        holder = SceneObject::Create("Grid")->AddComponent<PartHolder>();
        for (int i = 0; i < kParts; ++i) {
            Part* part = Tavo::testing::StandInRockets::MakePart("Part", holder->transform());
            SceneObject* body = SceneObject::Create("Body", part->transform());
            SceneObject* hidden = SceneObject::Create("Hidden", body->transform());
            hidden->SetActive(false);
            for (SceneObject* on : {part->sceneObject(), body, hidden, body}) {
                on->AddComponent<Thruster>();
                on->AddComponent<Tank>();
                on->AddComponent<Light>();
            }
            parts.push_back(part);
        }
        holder->AddParts(parts);
    }
};

std::vector<Tank*> Uncached(const std::vector<Part*>& parts) {
    std::vector<Tank*> out;
    for (Part* part : parts) part->sceneObject()->GetComponentsInChildren(out, true);
    return out;
}

Scene& Shared() {
    static Scene scene;
    static const bool checked = [] {
        std::vector<Tank*> perPart;
        for (Part* part : scene.parts) {
            const std::vector<Tank*>& cached = part->GetModules<Tank>();
            if (cached != part->sceneObject()->GetComponentsInChildren<Tank>(true)) return false;
            perPart.insert(perPart.end(), cached.begin(), cached.end());
        }
        return perPart.size() == kParts * 4 && scene.holder->GetModules<Tank>() == perPart &&
               perPart == Uncached(scene.parts);
    }();
    if (!checked) {
        std::fprintf(stderr, "PartModulesBench: the cached and the uncached lookups disagree\n");
        std::abort();
    }
    return scene;
}

void PartGetModules(benchmark::State& state) {
    Scene& scene = Shared();
    for (auto _ : state)
        for (Part* part : scene.parts) benchmark::DoNotOptimize(part->GetModules<Tank>().data());
    state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(PartGetModules);

void PartGetComponentsInChildren(benchmark::State& state) {
    Scene& scene = Shared();
    for (auto _ : state)
        for (Part* part : scene.parts)
            benchmark::DoNotOptimize(part->sceneObject()->GetComponentsInChildren<Tank>(true).data());
    state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(PartGetComponentsInChildren);

void HolderGetModules(benchmark::State& state) {
    Scene& scene = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(scene.holder->GetModules<Tank>().data());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HolderGetModules);

void HolderGetComponentsInChildren(benchmark::State& state) {
    Scene& scene = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(Uncached(scene.parts).data());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HolderGetComponentsInChildren);

// A lookup right after the holder's parts change, which empties its cache: one part taken off and put
// back, then the lookup; beside the same change followed by the uncached search.
void ChangeParts(Scene& scene) {
    Part* last = scene.parts.back();
    scene.holder->RemovePartAtIndex(scene.holder->parts.size() - 1);
    scene.holder->AddPartAtIndex(scene.holder->parts.size(), last);
}

void HolderGetModulesAfterChange(benchmark::State& state) {
    Scene& scene = Shared();
    ChangeParts(scene);
    if (scene.holder->GetModules<Tank>() != Uncached(scene.parts)) {
        state.SkipWithError("the lookup after a change differs from the uncached search");
        return;
    }
    for (auto _ : state) {
        ChangeParts(scene);
        benchmark::DoNotOptimize(scene.holder->GetModules<Tank>().data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HolderGetModulesAfterChange);

void HolderSearchAfterChange(benchmark::State& state) {
    Scene& scene = Shared();
    for (auto _ : state) {
        ChangeParts(scene);
        benchmark::DoNotOptimize(Uncached(scene.parts).data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HolderSearchAfterChange);

}  // namespace

BENCHMARK_MAIN();
